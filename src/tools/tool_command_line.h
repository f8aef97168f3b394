#pragma once
// The command lines of the three tools: for each tool command, the program to run, the
// exact argument string it is given (every blank counts), and the argument words the process
// really receives. Also the name of the transliterated file and the display, printer and
// port words taken from the options.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace atrel {

inline constexpr size_t ArgumentsCapacity = 255;

// The working record of one tool command.
struct ToolRun {
    std::string SourceFile;          // the focused window's file, or the picked disk file
    std::string TransliteratedFile;  // the file the tool writes (101) or reads (102-105)
    std::string Arguments;           // the argument string; at most 255 bytes
    std::string ProgramName;         // "t.exe", "p.exe" or "Learn.exe", no directory
    std::string Verb;                // "View" or "Print", for the disk-file dialog's title
    std::string SavedDirectory;      // the current directory before the run
};

// The words the tools expect, indexed by the option value (DisplayNames by the detected
// adapter when Display is Auto).
inline constexpr std::string_view DisplayNames[] = {"vga", "ega", "hga", "cga", "tga"};
inline constexpr std::string_view PrinterNames[] = {"hplaser", "epson", "color"};
inline constexpr std::string_view PortNames[] = {"lpt1", "lpt2", "", "com1", "com2"};

// Fills the record for a tool command (told apart by the low byte of its code):
// 101-103 set ProgramName and derive TransliteratedFile from SourceFile; 104-105 take the
// picked file from Arguments into TransliteratedFile; 106 sets ProgramName "Learn.exe".
// Then Arguments gets the command's argument string, cut to 255 bytes.
void BuildToolCommandLine(uint16_t command, ToolRun& run);

// The transliterated file for a source file: the transliteration extension (or "tam"), the
// base name "Temp" in Temporary mode, the working directory when one is set; the directory
// is kept only when it exists and the whole name fits 255 bytes, else the user's cache
// folder (~/.cache/atrel/, made when missing) takes its place; only when that cannot be
// had either is the name bare.
std::string TransliteratedFileName(std::string_view name);

// The display word: DisplayNames at Display, or at DetectDisplay when Display is Auto.
std::string DisplayArgument();
// The DisplayNames index for the adapter the detection reports; 0 for one outside the table.
size_t DetectDisplay();
// One space, the printer word, one space, the port word.
std::string PrinterArgument();

// The words the tool's process receives, built from the same fields without cutting:
// the program name, then for 101 SourceFile, TransliteratedFile and "P"; for 102 and 104
// the file and the display word; for 103 the file, printer word and port word; for 105
// those and "P"; for 106 the display word. An empty field gives no word.
std::vector<std::string> ToolArgumentWords(uint16_t command, const ToolRun& run);

}  // namespace atrel
