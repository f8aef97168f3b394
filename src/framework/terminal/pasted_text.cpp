// Turns the UTF-8 of a bracketed paste into the code page 437 bytes the editor holds. The
// result holds only printable bytes, tabs and CR LF pairs; what has no form here shows as
// '?'.

#include "framework/terminal/pasted_text.h"

#include <cstdint>

#include "framework/terminal/cp437.h"

namespace atrel {
namespace {

constexpr int32_t kNotUtf8 = -1;

// One UTF-8 character of s at i (advancing i past it); kNotUtf8 for a byte that starts none
// (which is then passed over alone).
int32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    const int more = b0 >= 0xF0 && b0 <= 0xF4   ? 3
                     : b0 >= 0xE0               ? 2
                     : b0 >= 0xC2 && b0 <= 0xDF ? 1
                                                : -1;
    if (more < 0) return kNotUtf8;
    int32_t cp = b0 & (0x3F >> more);
    size_t j = i;
    for (int k = 0; k < more; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) return kNotUtf8;
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    return cp;
}

}  // namespace

std::string PastedText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 32);
    bool afterCr = false;
    size_t i = 0;
    while (i < utf8.size()) {
        const int32_t cp = NextCodePoint(utf8, i);
        if (cp == '\r' || (cp == '\n' && !afterCr)) {
            out += "\r\n";
        } else if (cp == '\t') {
            out += '\t';
        } else if (cp == kNotUtf8) {
            out += '?';
        } else if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
            const int b = cp <= 0x7E ? cp : cp437::FromUnicode(static_cast<char32_t>(cp));
            out += b >= 0x20 ? static_cast<char>(b) : '?';
        }
        afterCr = cp == '\r';
    }
    return out;
}

}  // namespace atrel
