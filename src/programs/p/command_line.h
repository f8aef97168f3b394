#pragma once
// The words p.exe is started with: `FILE DISPLAY` to view, `FILE PRINTER [PORT] [P]` to
// print (no port word: a PDF beside FILE). The exit codes are the environment's table.

#include <string>
#include <vector>

namespace atrel::p {

inline constexpr int kExitDone = 0;
inline constexpr int kExitIncomplete = 2;
inline constexpr int kExitNoInput = 3;
inline constexpr int kExitNoMemory = 4;
inline constexpr int kExitWriteError = 5;
inline constexpr int kExitNoFont = 7;
inline constexpr int kExitNoGraphics = 8;

enum class Action { View, Print, Help, Version, Incomplete };
enum class Printer { HpLaser, Epson, Colour };
enum class Port { DiskFile, Lpt1, Lpt2, Com1, Com2 };

struct Command {
    Action action = Action::Incomplete;
    std::string file;
    std::string display;  // vga, ega, hga, cga or tga (View)
    Printer printer = Printer::HpLaser;
    Port port = Port::DiskFile;
    bool quiet = false;   // P: started from the environment, report by exit code only
    std::string problem;  // for Incomplete: what is wrong, in words
};

// `args` without argv[0]. Words are matched without regard to case.
Command ParseCommandLine(const std::vector<std::string>& args);

// The port's word as typed (lpt1...) and the variable that names its queue (ATREL_LPT1...).
const char* PortWord(Port port);
const char* PortQueueVariable(Port port);

const char* Usage();

}  // namespace atrel::p
