#pragma once
// The DOS shell: the terminal is given up, a line tells the user how to come back, the
// command interpreter runs in the launch directory (swapped when the launcher can take an
// area), and afterwards the program is back in its own directory with everything redrawn.

#include <cstdint>
#include <string>

namespace atrel {

class ToolHost;

inline constexpr const char* ShellMessage = "Type Exit to Return to Atrel";

// Said when the swapped image did not read back as written ("%s": where it was held).
inline constexpr const char* SwapCheckFailedMessage =
    "The copy of Atrel's memory in %s did not read back intact. Nothing was lost: Atrel "
    "kept its own memory and carries on.";

// Runs the shell, the application's DosShell operation. The lines before and after it stand
// on lines of their own on the normal screen, so they stay readable there; "Exec status: "
// follows a swapped run. An interpreter that cannot be started gets the DOS error's box (as
// a tool does), and so does an image that failed its check on the way back.
void RunDosShell(ToolHost& host);

// Writes the message on a line of its own.
void WriteShellMessage(int fd);

// The command interpreter, from the environment block: COMSPEC when it is there (even
// empty, which then cannot be started), else SHELL when it is set and not empty, else
// /bin/sh. It is a path and is never searched for.
std::string ComspecPath(const uint8_t* block);

// The swap file's name: "Atrel.swp" in the working directory when that directory exists
// (an empty one means the current directory), else "Atrel.SWP" in the current directory.
std::string SwapFileNameFor(const std::string& workingDirectory);

}  // namespace atrel
