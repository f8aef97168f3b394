// The small composition table behind ISO input: base letter plus combining mark to the
// precomposed letter, for exactly the letters of the ISO keys (small and capital) and the
// two-part Tamil vowel signs; and the capitals of those letters to their small letters.
// Text outside the tables passes through byte for byte; one pass each, linear.

#include "romanise/compose.h"

#include <utility>

#include "romanise/utf8.h"

namespace romanise::detail {
namespace {

struct Composition {
    char32_t base;
    char32_t mark;
    char32_t composed;
};

constexpr Composition kCompositions[] = {
    {U'a', 0x0304, U'ā'},     {U'i', 0x0304, U'ī'},     {U'u', 0x0304, U'ū'},
    {U'e', 0x0304, U'ē'},     {U'o', 0x0304, U'ō'},     {U'n', 0x0307, U'ṅ'},
    {U'n', 0x0303, U'ñ'},     {U't', 0x0323, U'ṭ'},     {U'n', 0x0323, U'ṇ'},
    {U'l', 0x0331, U'ḻ'},     {U'l', 0x0323, U'ḷ'},     {U'r', 0x0331, U'ṟ'},
    {U'n', 0x0331, U'ṉ'},     {U's', 0x0323, U'ṣ'},     {U'k', 0x0331, U'ḵ'},
    {U's', 0x0301, U'ś'},     {U'A', 0x0304, U'Ā'},     {U'I', 0x0304, U'Ī'},
    {U'U', 0x0304, U'Ū'},     {U'E', 0x0304, U'Ē'},     {U'O', 0x0304, U'Ō'},
    {U'N', 0x0307, U'Ṅ'},     {U'N', 0x0303, U'Ñ'},     {U'T', 0x0323, U'Ṭ'},
    {U'N', 0x0323, U'Ṇ'},     {U'L', 0x0331, U'Ḻ'},     {U'L', 0x0323, U'Ḷ'},
    {U'R', 0x0331, U'Ṟ'},     {U'N', 0x0331, U'Ṉ'},     {U'S', 0x0323, U'Ṣ'},
    {U'K', 0x0331, U'Ḵ'},     {U'S', 0x0301, U'Ś'},     {0x0BC6, 0x0BBE, 0x0BCA},
    {0x0BC7, 0x0BBE, 0x0BCB}, {0x0BC6, 0x0BD7, 0x0BCC}, {0x0B92, 0x0BD7, 0x0B94},
};

// The capitals of the ISO letters beyond ASCII and their small letters; each pair is
// encoded in the same number of bytes (both in U+0080-07FF, or both in U+1E00-1EFF).
constexpr std::pair<char32_t, char32_t> kCapitals[] = {
    {U'Ā', U'ā'}, {U'Ī', U'ī'}, {U'Ū', U'ū'}, {U'Ē', U'ē'}, {U'Ō', U'ō'}, {U'Ṅ', U'ṅ'},
    {U'Ñ', U'ñ'}, {U'Ṭ', U'ṭ'}, {U'Ṇ', U'ṇ'}, {U'Ḻ', U'ḻ'}, {U'Ḷ', U'ḷ'}, {U'Ṟ', U'ṟ'},
    {U'Ṉ', U'ṉ'}, {U'Ṣ', U'ṣ'}, {U'Ś', U'ś'}, {U'Ḵ', U'ḵ'},
};

bool IsTableMark(char32_t cp) {
    return cp == 0x0301 || cp == 0x0303 || cp == 0x0304 || cp == 0x0307 || cp == 0x0323 ||
           cp == 0x0331 || cp == 0x0BBE || cp == 0x0BD7;
}

char32_t Compose(char32_t base, char32_t mark) {
    for (const Composition& c : kCompositions) {
        if (c.base == base && c.mark == mark) return c.composed;
    }
    return kInvalid;
}

// Every mark of the table is encoded with a lead byte 0xCC (U+0300-033F) or as E0 AE BE /
// E0 AF 97; text without those bytes needs no pass at all.
bool MayHoldMarks(std::string_view text) {
    return text.find('\xCC') != std::string_view::npos ||
           text.find("\xE0\xAE\xBE") != std::string_view::npos ||
           text.find("\xE0\xAF\x97") != std::string_view::npos;
}

}  // namespace

std::string ComposeLetters(std::string_view text) {
    if (!MayHoldMarks(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    // The last code point written and where it starts in `out`, while it may still compose.
    char32_t last = kInvalid;
    size_t last_at = 0;
    while (pos < text.size()) {
        const Decoded d = DecodeAt(text, pos);
        if (last != kInvalid && IsTableMark(d.cp)) {
            const char32_t composed = Compose(last, d.cp);
            if (composed != kInvalid) {
                out.resize(last_at);
                AppendUtf8(out, composed);
                last = composed;
                pos += d.length;
                continue;
            }
        }
        last_at = out.size();
        out.append(text.substr(pos, d.length));
        last = d.cp;
        pos += d.length;
    }
    return out;
}

std::string SmallLetters(std::string_view text) {
    std::string out(text);
    for (size_t pos = 0; pos < out.size();) {
        const Decoded d = DecodeAt(out, pos);
        if (d.cp >= U'A' && d.cp <= U'Z') {
            out[pos] = static_cast<char>(d.cp - U'A' + U'a');
        } else if (d.length > 1) {
            for (const auto& [capital, small] : kCapitals) {
                if (d.cp != capital) continue;
                std::string letter;
                AppendUtf8(letter, small);
                out.replace(pos, d.length, letter);  // the same length (see kCapitals)
                break;
            }
        }
        pos += d.length;
    }
    return out;
}

}  // namespace romanise::detail
