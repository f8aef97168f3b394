#pragma once
// How SOURCE's bytes are read as text. Atrel's editor writes code page 437, while files made
// elsewhere (and t.exe's own --reverse output) are UTF-8: the schemes typed in ASCII take
// UTF-8 where the bytes are plainly UTF-8 and code page 437 otherwise, unless
// --input-encoding says which.

#include <optional>
#include <string>
#include <string_view>

#include "programs/t/command_line.h"

namespace t_exe {

// --input-encoding's names: "cp437", "utf-8" (also "utf8"); empty for any other.
std::optional<InputEncoding> InputEncodingFromName(std::string_view name);

// The input-encoding rule of every reading. --input-encoding when given; else UTF-8 for ISO
// 15919 and the reverse reading, whose letters code page 437 does not have; else (the
// schemes typed in ASCII) Detect: see ReadsAsUtf8.
InputEncoding EncodingToRead(const Invocation& run);

// Detect's answer for a whole text: UTF-8 when the bytes are well-formed UTF-8 and hold at
// least one character of more than one byte; code page 437 otherwise (ASCII reads the same
// either way).
bool ReadsAsUtf8(std::string_view bytes);

// `bytes` as UTF-8 text in a decided encoding (Cp437 or Utf8; kept in `storage` where it
// differs): code page 437 bytes above 127 become the characters they show; in UTF-8 a byte
// that starts no character becomes U+FFFD, so the output is UTF-8 whatever came in.
std::string_view DecodeAs(InputEncoding encoding, std::string_view bytes, std::string& storage);

// Bytes fed a piece at a time (each piece whole lines, or the end of the text), handed on as
// text once the encoding is known. Under Detect, ASCII goes on at once; from the first byte
// above 127 on, the pieces wait until a byte that is not UTF-8 settles it as code page 437 or
// the end settles it as UTF-8. The output is the same as for the whole text at once.
class SourceDecoder {
  public:
    explicit SourceDecoder(InputEncoding encoding) : encoding_(encoding) {}
    // Calls `take(text, at_start, encoding)` for each stretch of text that can be handed on:
    // `at_start` is true for the one that opens the text, `encoding` is how it was read
    // (Detect for ASCII handed on before the encoding is known).
    template <typename Take>
    void Feed(std::string_view piece, Take&& take) {
        if (encoding_ == InputEncoding::Detect && waiting_.empty() && IsAscii(piece)) {
            Hand(piece, take);
            return;
        }
        if (encoding_ == InputEncoding::Detect) {
            waiting_.append(piece);
            if (IsWellFormedUtf8(piece)) return;
            encoding_ = InputEncoding::Cp437;
            const std::string waited = std::move(waiting_);
            waiting_.clear();
            Hand(waited, take);
            return;
        }
        Hand(piece, take);
    }
    template <typename Take>
    void Finish(Take&& take) {
        if (encoding_ != InputEncoding::Detect || waiting_.empty()) return;
        encoding_ = InputEncoding::Utf8;  // everything after the first byte above 127 was UTF-8
        const std::string waited = std::move(waiting_);
        waiting_.clear();
        Hand(waited, take);
    }

    static bool IsAscii(std::string_view bytes);
    static bool IsWellFormedUtf8(std::string_view bytes);

  private:
    template <typename Take>
    void Hand(std::string_view bytes, Take& take) {
        std::string storage;
        const bool at_start = at_start_;
        at_start_ = false;
        // Before the encoding is known only ASCII is handed on, which reads alike in both.
        take(encoding_ == InputEncoding::Detect ? bytes : DecodeAs(encoding_, bytes, storage),
             at_start, encoding_);
    }

    InputEncoding encoding_;
    std::string waiting_;  // raw pieces since the first byte above 127, while undecided
    bool at_start_ = true;
};

}  // namespace t_exe
