// Cleaning of the bytes read from a transliterated file. Invariant: the output is valid
// UTF-8 whatever the input, every well-formed character of the input survives in order, and
// no CR is left.

#include "typeset/text_source.h"

#include <cstdint>

namespace atrel::typeset {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at `s[i]`, or 0 when it is not one (overlong
// forms, surrogates and values above U+10FFFF included).
size_t SequenceLength(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[i + k]); };
    const uint8_t lead = b(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // the range allowed for the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    if (b(1) < low || b(1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// U+FDD0-U+FDEF and the last two code points of every plane, from a well-formed sequence.
bool IsNoncharacter(std::string_view seq) {
    uint32_t c = static_cast<uint8_t>(seq[0]);
    if (seq.size() == 1) return false;
    c &= 0x7Fu >> seq.size();
    for (size_t k = 1; k < seq.size(); ++k) c = (c << 6) | (static_cast<uint8_t>(seq[k]) & 0x3F);
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string CleanText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '\r') {
            out += '\n';
            i += (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        const auto u = static_cast<uint8_t>(c);
        if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F) {
            out += kReplacement;
            ++i;
            continue;
        }
        const size_t length = SequenceLength(bytes, i);
        if (length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // C1 controls (U+0080-U+009F) would act as escape sequences on a terminal, and
        // Cairo refuses a text holding a noncharacter (U+FDD0-U+FDEF, U+xxFFFE/F).
        if ((length == 2 && u == 0xC2 && static_cast<uint8_t>(bytes[i + 1]) < 0xA0) ||
            IsNoncharacter(bytes.substr(i, length))) {
            out += kReplacement;
            i += length;
            continue;
        }
        out.append(bytes.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace atrel::typeset
