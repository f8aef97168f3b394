#pragma once
// The DOS shell: the terminal is given up, a line tells the user how to come back, the
// command interpreter runs in the launch directory (swapped when the launcher can take an
// area), and afterwards the program is back in its own directory with everything redrawn.

#include <cstdint>
#include <string>

namespace atrel {

class ToolHost;

inline constexpr const char* ShellMessage = "Type Exit to Return to Atrel";

// Runs the shell, the application's DosShell operation. Nothing is reported in a box: a
// failure shows only in the "Exec status: " line, or not at all when the shell ran unswapped.
void RunDosShell(ToolHost& host);

// Writes the message followed by a carriage return alone, so the next line is written over
// it.
void WriteShellMessage(int fd);

// The command interpreter, from the environment block: COMSPEC when it is there (even
// empty, which then cannot be started), else SHELL when it is set and not empty, else
// /bin/sh. It is a path and is never searched for.
std::string ComspecPath(const uint8_t* block);

// The swap file's name: "Atrel.swp" in the working directory when that directory exists
// (an empty one means the current directory), else "Atrel.SWP" in the current directory.
std::string SwapFileNameFor(const std::string& workingDirectory);

}  // namespace atrel
