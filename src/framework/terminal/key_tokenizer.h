#pragma once
// First stage of input decoding: terminal bytes to tokens (text, control bytes, Esc-prefixed
// keys, CSI/SS3/DCS sequences, X10 mouse reports, bracketed paste). Pure: it is fed bytes and
// the time they arrived and told when time has passed; it never reads or looks at a clock.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace atrel {

struct Token {
    enum class Kind {
        Text,        // codePoint: a decoded UTF-8 character (printable)
        Control,     // codePoint: a C0 byte (0x00-0x1F except Esc) or 0x7F
        Escape,      // a lone Esc: nothing followed within the Esc timeout
        AltKey,      // Esc followed by one byte or character (codePoint), or an 8-bit meta byte
        Csi,         // prefix, params, intermediates, final
        Ss3,         // params (tolerated), final
        Dcs,         // body (a reply string up to ST or BEL)
        X10Mouse,    // mouseBytes: the three bytes after CSI M, each minus 32
        PasteBegin,  // CSI 200 ~
        PasteText,   // text: raw bytes inside a bracketed paste
        PasteEnd,    // CSI 201 ~
    };
    Kind kind = Kind::Text;
    char32_t codePoint = 0;
    bool altPrefix = false;  // Csi/Ss3 came as Esc Esc [ ...: Alt held with the key
    char prefix = 0;         // Csi private marker ? < = >, or '[' for the console's Esc [ [ x
    std::string params;      // parameter bytes, unparsed ("1;5", "57441;2:3")
    std::string intermediates;
    char final = 0;
    std::string text;  // Dcs body, PasteText bytes
    int mouseBytes[3] = {0, 0, 0};
};

enum class ScanStatus {
    Complete,  // a token of `length` bytes
    NotMine,   // `length` bytes that form nothing usable: drop them
    NeedMore,  // a prefix of something longer: wait for more bytes (or the deadline)
};

struct ScanResult {
    ScanStatus status = ScanStatus::NeedMore;
    size_t length = 0;
};

struct ScanContext {
    bool inPaste = false;
    bool replies = false;  // queries are outstanding: Esc P opens a reply string
};

// Scans one token from the start of `bytes` (not empty).
ScanResult ScanToken(std::string_view bytes, const ScanContext& context, Token& out);
// Scans the start of `bytes` after its deadline passed, when ScanToken asked for more: a
// lone Esc becomes the Esc key, Esc [ and Esc O become Alt+[ and Alt+O, an unfinished
// sequence is dropped. Never answers NeedMore.
ScanResult ScanAtDeadline(std::string_view bytes, const ScanContext& context, Token& out);

// Parameters of a CSI or SS3 sequence: fields split at ';', sub-fields at ':'; an empty
// field is -1.
std::vector<std::vector<int>> ParseParams(std::string_view params);

// The incremental tokenizer: keeps an unfinished tail across deliveries, tracks bracketed
// paste, and knows the deadline at which the tail must be resolved.
class KeyTokenizer {
  public:
    struct Timeouts {
        int escMs = 30;        // a lone Esc waits this long for a following byte
        int sequenceMs = 500;  // a started sequence waits this long for its end
        int pasteMs = 1000;    // silence inside a paste that ends it (a lost end marker)
    };

    void SetTimeouts(Timeouts t) { timeouts_ = t; }
    void SetRepliesExpected(bool on) { context_.replies = on; }
    bool RepliesExpected() const { return context_.replies; }

    // Tokens for every complete item in the tail plus `bytes`, received at `nowMs`.
    void Feed(std::string_view bytes, int64_t nowMs, std::vector<Token>& out);
    // Resolves the tail when its deadline has passed (no-op before it).
    void Expire(int64_t nowMs, std::vector<Token>& out);
    // When Expire has work to do, or -1.
    int64_t Deadline() const;
    bool InPaste() const { return context_.inPaste; }
    // Drops the tail and leaves paste mode (terminal taken back from a child).
    void Reset();

  private:
    void Drain(std::vector<Token>& out);
    void Accept(Token& token, std::vector<Token>& out);

    Timeouts timeouts_;
    ScanContext context_;
    std::string tail_;
    int64_t lastBytesMs_ = 0;
};

}  // namespace atrel
