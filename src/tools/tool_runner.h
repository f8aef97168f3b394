#pragma once
// Running one of the six tool commands: the file to work on is saved and named, the command
// line built, printing confirmed, the program found, the terminal handed to the tool and
// taken back, and the outcome reported. Commands 101-103 close the focused editor window
// before the tool runs and open the file again in a new window afterwards.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/child_process.h"
#include "tools/tool_command_line.h"

namespace atrel {

class ToolHost;

// Carries out command 101-106; any other command does nothing. View File and Print File
// run t.exe first (with the Transliterate command line) unless the transliterated file is
// what it last made from the file as it is now (TransliterationRecord); every run of t.exe
// is recorded there.
void RunTool(uint16_t command, ToolHost& host);

// The print question for the file and Printer option, with Yes and No; returns the command
// that closed it (12 for Yes).
uint16_t ConfirmPrint(ToolHost& host, const std::string& fileName, uint16_t printer);

// Shows at most one message box for a run's outcome (see ToolResultMessage), as an error
// with OK and Help and the outcome's help context.
void ReportToolResult(ToolHost& host, uint16_t command, const ToolRun& run, uint16_t dosError,
                      uint16_t exitWord);

// Where the program is: the executable's directory when it holds the program, else the
// tools' folder of an installation (InstalledToolDirectory), else the program directory;
// nothing when none does. The directories are joined to the name as they stand, so one
// without its final '/' fails the test.
std::optional<std::string> FindToolDirectory(std::string_view exeDirectory,
                                             std::string_view programDirectory,
                                             std::string_view programName);

// Runs `directory` + the program name (an empty directory: the bare name, in the current
// directory) for the command with the run's argument words and the environment block's
// variables, the terminal handed over around it: 101, 103 and 105 keep the screen (with the
// progress window when it could be made), the others leave it.
ChildResult HandOverToTool(uint16_t command, const ToolRun& run, const std::string& directory,
                           ToolHost& host);

}  // namespace atrel
