#pragma once
// One run of t.exe: read SOURCE, convert it, write DEST safely, and say how it went in the
// environment's exit codes.

#include <string>
#include <string_view>
#include <vector>

#include "programs/t/command_line.h"

namespace t_exe {

// The environment's table of tool exit codes (what Atrel says for each).
enum ExitCode : int {
    kDone = 0,
    kIncompleteCommandLine = 2,
    kInputNotFound = 3,
    kNotEnoughMemory = 4,
    kOutputWriteError = 5,
};

struct Outcome {
    int exit_code = kDone;
    std::string problem;             // one line naming the file and the cause, when it failed
    std::vector<std::string> notes;  // --suggest's remarks, for standard error
};

// SOURCE's bytes as text for the reading: code page 437 decoded for the default scheme's
// forward reading, UTF-8 otherwise; a leading UTF-8 byte order mark goes to `mark`.
std::string ReadableText(std::string_view input, const Invocation& run, std::string& mark);

// The bytes DEST receives for `input` (SOURCE's bytes).
std::string Convert(std::string_view input, const Invocation& run);

Outcome Transliterate(const Invocation& run);

}  // namespace t_exe
