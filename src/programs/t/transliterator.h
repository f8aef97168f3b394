#pragma once
// One run of t.exe: read SOURCE, convert it, write DEST safely, and say how it went in the
// environment's exit codes.

#include <string>
#include <string_view>
#include <vector>

#include "programs/t/command_line.h"
#include "programs/t/source_encoding.h"
#include "romanise/informal.h"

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

// The informal reader of this process, its model file read on first use (FindDataFile);
// nullptr, with `problem` naming the file and the cause, when it cannot be read.
romanise::InformalReader* InformalReaderOf(std::string& problem);

// SOURCE's whole bytes as text for the reading, in the encoding the rule of
// source_encoding.h gives them or in `encoding` (kept in `storage` where it differs); a
// leading UTF-8 byte order mark is left out of it and goes to `mark`.
std::string_view ReadableText(std::string_view input, const Invocation& run, std::string& storage,
                              std::string_view& mark);
std::string_view ReadableText(std::string_view input, InputEncoding encoding, std::string& storage,
                              std::string_view& mark);

// Converts SOURCE's bytes a piece at a time: Feed hands over the complete lines it holds
// (no reading crosses a line end, so pieces convert as the whole text would) once their
// encoding is known, Finish the rest.
class PieceConverter {
  public:
    explicit PieceConverter(const Invocation& run) : run_(run), decoder_(EncodingToRead(run)) {}
    void Feed(std::string_view bytes, std::string& out);
    void Finish(std::string& out);

  private:
    void ConvertPiece(std::string_view piece, std::string& out);
    void ConvertText(std::string_view text, bool at_start, InputEncoding encoding,
                     std::string& out);

    const Invocation& run_;
    SourceDecoder decoder_;
    std::string held_;  // the bytes after the last line end fed
    bool first_ = true;
};

// The bytes DEST receives for `input` (SOURCE's bytes).
std::string Convert(std::string_view input, const Invocation& run);

Outcome Transliterate(const Invocation& run);

}  // namespace t_exe
