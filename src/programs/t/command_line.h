#pragma once
// The words t.exe is started with, read into what to do: options first (--scheme, --reverse,
// --input-encoding, --suggest, --help, --version), then SOURCE DEST and the environment's
// optional P.

#include <span>
#include <string>
#include <string_view>

#include "romanise/romanise.h"

namespace t_exe {

// How SOURCE's bytes are read (source_encoding.h has the rule): Detect is the rule's own
// choice, the others what --input-encoding forces.
enum class InputEncoding { Detect, Cp437, Utf8 };

struct Invocation {
    romanise::Scheme scheme = romanise::Scheme::Default;
    // The informal scheme: words read by the informal reader; everything else, the input's
    // encoding and --reverse as in the default scheme (`scheme` stays Default).
    bool informal = false;
    InputEncoding input_encoding = InputEncoding::Detect;
    bool reverse = false;
    bool suggest = false;  // point out words the word list does not know (stderr only)
    bool quiet = false;    // P: started by the environment, report through the exit code only
    std::string source;    // "-": standard input
    std::string dest;      // "-": standard output
};

enum class Action { Run, Help, Version, Refuse };

struct CommandLine {
    Action action = Action::Refuse;
    Invocation invocation;
    std::string problem;  // why the words were refused (Action::Refuse)
};

// `args` without the program name; `scheme_setting` is ATREL_SCHEME (nullptr when unset).
CommandLine ReadCommandLine(std::span<const std::string_view> args, const char* scheme_setting);

std::string_view HelpText();
std::string_view VersionText();

}  // namespace t_exe
