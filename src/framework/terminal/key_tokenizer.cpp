// Terminal bytes to tokens. Invariant: a token is only produced from bytes that are complete;
// an unfinished sequence at the end of a delivery waits (never becomes keys because a read
// ended inside it), and only its deadline turns it into a lone Esc, an Alt key or nothing.

#include "framework/terminal/key_tokenizer.h"

namespace atrel {

namespace {

constexpr char kEsc = 0x1B;
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr size_t kMaxSequence = 256;  // longer unfinished sequences are garbage
constexpr size_t kMaxReply = 4096;

bool IsParam(unsigned char c) {
    return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediate(unsigned char c) {
    return c >= 0x20 && c <= 0x2F;
}
bool IsFinal(unsigned char c) {
    return c >= 0x40 && c <= 0x7E;
}

ScanResult Complete(size_t n) {
    return {ScanStatus::Complete, n};
}
ScanResult NotMine(size_t n) {
    return {ScanStatus::NotMine, n};
}
ScanResult NeedMore() {
    return {ScanStatus::NeedMore, 0};
}

// An 8-bit meta byte (a high byte that cannot be UTF-8): Alt with the byte's low 7 bits.
ScanResult Meta(unsigned char byte, Token& out) {
    out = Token{};
    out.kind = Token::Kind::AltKey;
    out.codePoint = byte & 0x7F;
    return Complete(1);
}

// One UTF-8 character; invalid leading bytes are 8-bit meta keys.
ScanResult ScanUtf8(std::string_view bytes, Token& out) {
    auto b0 = static_cast<unsigned char>(bytes[0]);
    size_t n = 0;
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return Meta(b0, out);
    }
    for (size_t i = 1; i < n; ++i) {
        if (i >= bytes.size()) return NeedMore();
        auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80) return Meta(b0, out);
        cp = (cp << 6) | (b & 0x3F);
    }
    bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Meta(b0, out);
    out = Token{};
    out.kind = Token::Kind::Text;
    out.codePoint = cp;
    return Complete(n);
}

ScanResult AltKey(char32_t cp, size_t length, Token& out) {
    out = Token{};
    out.kind = Token::Kind::AltKey;
    out.codePoint = cp;
    return Complete(length);
}

// CSI sequence starting at bytes[start] (just after Esc [).
ScanResult ScanCsi(std::string_view bytes, size_t start, Token& out) {
    size_t i = start;
    if (i >= bytes.size()) return NeedMore();
    Token t;
    t.kind = Token::Kind::Csi;
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '[') {
        // The Linux console's F1-F5: Esc [ [ A..E.
        if (i + 1 >= bytes.size()) return NeedMore();
        auto f = static_cast<unsigned char>(bytes[i + 1]);
        if (!IsFinal(f)) return NotMine(i + 1);
        t.prefix = '[';
        t.final = static_cast<char>(f);
        out = t;
        return Complete(i + 2);
    }
    if (c == '?' || c == '<' || c == '=' || c == '>') {
        t.prefix = static_cast<char>(c);
        ++i;
    } else if (!IsParam(c) && !IsIntermediate(c) && !IsFinal(c)) {
        return AltKey('[', start, out);  // Alt+[ followed by something else
    }
    while (i < bytes.size() && IsParam(static_cast<unsigned char>(bytes[i]))) {
        t.params.push_back(bytes[i++]);
        if (t.params.size() > kMaxSequence) return NotMine(i);
    }
    while (i < bytes.size() && IsIntermediate(static_cast<unsigned char>(bytes[i]))) {
        t.intermediates.push_back(bytes[i++]);
        if (t.intermediates.size() > 8) return NotMine(i);
    }
    if (i >= bytes.size()) return NeedMore();
    auto f = static_cast<unsigned char>(bytes[i]);
    if (!IsFinal(f)) return NotMine(i);  // the offending byte is scanned afresh
    t.final = static_cast<char>(f);
    if (t.final == 'M' && t.prefix == 0 && t.params.empty() && t.intermediates.empty()) {
        if (bytes.size() < i + 4) return NeedMore();
        t.kind = Token::Kind::X10Mouse;
        for (int k = 0; k < 3; ++k)
            t.mouseBytes[k] =
                static_cast<unsigned char>(bytes[i + 1 + static_cast<size_t>(k)]) - 32;
        out = t;
        return Complete(i + 4);
    }
    if (t.prefix == 0 && t.final == '~' && t.intermediates.empty()) {
        if (t.params == "200") t.kind = Token::Kind::PasteBegin;
        if (t.params == "201") t.kind = Token::Kind::PasteEnd;
    }
    out = t;
    return Complete(i + 1);
}

// SS3 sequence starting at bytes[start] (just after Esc O); old terminals put a modifier
// parameter before the final byte.
ScanResult ScanSs3(std::string_view bytes, size_t start, Token& out) {
    size_t i = start;
    Token t;
    t.kind = Token::Kind::Ss3;
    while (i < bytes.size() && IsParam(static_cast<unsigned char>(bytes[i]))) {
        t.params.push_back(bytes[i++]);
        if (t.params.size() > 16) return NotMine(i);
    }
    if (i >= bytes.size()) return NeedMore();
    auto f = static_cast<unsigned char>(bytes[i]);
    if (!IsFinal(f)) {
        if (t.params.empty()) return AltKey('O', start, out);
        return NotMine(i);
    }
    t.final = static_cast<char>(f);
    out = t;
    return Complete(i + 1);
}

// A reply string (DCS) up to ST or BEL. Replies start with '>', '!' or a digit; anything
// else after Esc P is Alt+P and a key.
ScanResult ScanDcs(std::string_view bytes, size_t start, Token& out) {
    if (start < bytes.size()) {
        char c = bytes[start];
        if (c != '>' && c != '!' && (c < '0' || c > '9')) return AltKey('P', start, out);
    }
    for (size_t i = start; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == 0x07 || (c == kEsc && i + 1 < bytes.size() && bytes[i + 1] == '\\')) {
            out = Token{};
            out.kind = Token::Kind::Dcs;
            out.text.assign(bytes.substr(start, i - start));
            return Complete(i + (c == 0x07 ? 1 : 2));
        }
        if (c == kEsc && i + 1 < bytes.size()) return NotMine(i);  // broken string
    }
    if (bytes.size() > kMaxReply) return NotMine(bytes.size());
    return NeedMore();
}

ScanResult ScanEscape(std::string_view bytes, const ScanContext& context, Token& out) {
    if (bytes.size() < 2) return NeedMore();
    auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b1 == '[') return ScanCsi(bytes, 2, out);
    if (b1 == 'O') return ScanSs3(bytes, 2, out);
    if (b1 == 'P' && context.replies) return ScanDcs(bytes, 2, out);
    if (b1 == kEsc) {
        // Esc Esc: Alt+Esc, or Alt held with a key that sends a sequence (Esc Esc [ A).
        if (bytes.size() < 3) return NeedMore();
        if (bytes[2] == '[' || bytes[2] == 'O') {
            ScanResult inner = ScanToken(bytes.substr(1), context, out);
            if (inner.status == ScanStatus::NeedMore) return inner;
            if (inner.status == ScanStatus::Complete &&
                (out.kind == Token::Kind::Csi || out.kind == Token::Kind::Ss3)) {
                out.altPrefix = true;
                return Complete(inner.length + 1);
            }
        }
        return AltKey(kEsc, 2, out);
    }
    if (b1 < 0x80) return AltKey(b1, 2, out);
    ScanResult inner = ScanUtf8(bytes.substr(1), out);
    if (inner.status == ScanStatus::NeedMore) return inner;
    if (out.kind == Token::Kind::Text) return AltKey(out.codePoint, inner.length + 1, out);
    out = Token{};
    out.kind = Token::Kind::Escape;  // Esc, then a stray high byte scanned afresh
    return Complete(1);
}

// Inside a bracketed paste everything up to the end marker is literal text. Pieces end on
// character boundaries and never inside a possible end marker.
ScanResult ScanPaste(std::string_view bytes, Token& out) {
    size_t end = bytes.find(kPasteEnd);
    if (end == 0) {
        out = Token{};
        out.kind = Token::Kind::PasteEnd;
        return Complete(kPasteEnd.size());
    }
    size_t safe = end == std::string_view::npos ? bytes.size() : end;
    if (end == std::string_view::npos) {
        for (size_t k = std::min(kPasteEnd.size() - 1, bytes.size()); k > 0; --k) {
            if (bytes.substr(bytes.size() - k) == kPasteEnd.substr(0, k)) {
                safe = bytes.size() - k;
                break;
            }
        }
        // Do not cut a UTF-8 character in two.
        size_t back = 0;
        while (back < 3 && back < safe &&
               (static_cast<unsigned char>(bytes[safe - 1 - back]) & 0xC0) == 0x80)
            ++back;
        if (back < safe) {
            auto lead = static_cast<unsigned char>(bytes[safe - 1 - back]);
            size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (need > back + 1) safe -= back + 1;
        }
    }
    if (safe == 0) return NeedMore();
    out = Token{};
    out.kind = Token::Kind::PasteText;
    out.text.assign(bytes.substr(0, safe));
    return Complete(safe);
}

}  // namespace

ScanResult ScanToken(std::string_view bytes, const ScanContext& context, Token& out) {
    if (context.inPaste) return ScanPaste(bytes, out);
    auto b0 = static_cast<unsigned char>(bytes[0]);
    if (b0 == kEsc) {
        ScanResult r = ScanEscape(bytes, context, out);
        if (r.status == ScanStatus::NeedMore && bytes.size() > kMaxSequence)
            return NotMine(bytes.size());
        return r;
    }
    if (b0 < 0x20 || b0 == 0x7F) {
        out = Token{};
        out.kind = Token::Kind::Control;
        out.codePoint = b0;
        return Complete(1);
    }
    if (b0 < 0x80) {
        out = Token{};
        out.kind = Token::Kind::Text;
        out.codePoint = b0;
        return Complete(1);
    }
    return ScanUtf8(bytes, out);
}

ScanResult ScanAtDeadline(std::string_view bytes, const ScanContext& context, Token& out) {
    if (context.inPaste) {
        out = Token{};
        out.kind = Token::Kind::PasteText;
        out.text.assign(bytes);
        return Complete(bytes.size());
    }
    auto b0 = static_cast<unsigned char>(bytes[0]);
    if (b0 != kEsc) return b0 >= 0x80 ? Meta(b0, out) : NotMine(1);
    if (bytes.size() == 1) {
        out = Token{};
        out.kind = Token::Kind::Escape;
        return Complete(1);
    }
    char b1 = bytes[1];
    if (b1 == kEsc) return AltKey(kEsc, 2, out);
    if (bytes.size() == 2 && (b1 == '[' || b1 == 'O' || b1 == 'P'))
        return AltKey(static_cast<unsigned char>(b1), 2, out);
    return NotMine(bytes.size());  // an abandoned sequence
}

std::vector<std::vector<int>> ParseParams(std::string_view params) {
    std::vector<std::vector<int>> fields(1);
    fields.back().push_back(-1);
    for (char c : params) {
        if (c == ';') {
            fields.emplace_back(1, -1);
        } else if (c == ':') {
            fields.back().push_back(-1);
        } else if (c >= '0' && c <= '9') {
            int& v = fields.back().back();
            if (v < 0) v = 0;
            if (v < 10'000'000) v = v * 10 + (c - '0');
        }
    }
    return fields;
}

void KeyTokenizer::Feed(std::string_view bytes, int64_t nowMs, std::vector<Token>& out) {
    Expire(nowMs, out);  // a tail that timed out before these bytes came stays separate
    tail_.append(bytes);
    lastBytesMs_ = nowMs;
    Drain(out);
}

void KeyTokenizer::Drain(std::vector<Token>& out) {
    size_t pos = 0;
    Token token;
    while (pos < tail_.size()) {
        ScanResult r = ScanToken(std::string_view(tail_).substr(pos), context_, token);
        if (r.status == ScanStatus::NeedMore) break;
        if (r.status == ScanStatus::Complete) Accept(token, out);
        pos += r.length;
    }
    tail_.erase(0, pos);
}

void KeyTokenizer::Accept(Token& token, std::vector<Token>& out) {
    if (token.kind == Token::Kind::PasteBegin) {
        if (context_.inPaste) return;
        context_.inPaste = true;
    } else if (token.kind == Token::Kind::PasteEnd) {
        if (!context_.inPaste) return;  // a stray end marker
        context_.inPaste = false;
    }
    out.push_back(std::move(token));
}

void KeyTokenizer::Expire(int64_t nowMs, std::vector<Token>& out) {
    Token token;
    while (!tail_.empty() && nowMs >= Deadline()) {
        ScanResult r = ScanAtDeadline(tail_, context_, token);
        if (r.status == ScanStatus::Complete) Accept(token, out);
        tail_.erase(0, r.length);
        Drain(out);
    }
    if (tail_.empty() && context_.inPaste && nowMs >= lastBytesMs_ + timeouts_.pasteMs) {
        token = Token{};
        token.kind = Token::Kind::PasteEnd;
        Accept(token, out);
    }
}

int64_t KeyTokenizer::Deadline() const {
    if (tail_.empty()) return context_.inPaste ? lastBytesMs_ + timeouts_.pasteMs : -1;
    // Esc, Esc Esc, Esc O and Esc P wait only the short time: they are the Alt keys the
    // program uses (Alt+O opens a menu), and terminals write a whole sequence at once.
    bool escLike =
        !context_.inPaste && tail_[0] == kEsc &&
        (tail_.size() == 1 ||
         (tail_.size() == 2 && (tail_[1] == kEsc || tail_[1] == 'O' || tail_[1] == 'P')));
    return lastBytesMs_ + (escLike ? timeouts_.escMs : timeouts_.sequenceMs);
}

void KeyTokenizer::Reset() {
    tail_.clear();
    context_.inPaste = false;
}

}  // namespace atrel
