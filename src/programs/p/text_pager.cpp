// Wrapping and drawing of the text pager. Invariants: wrapping never splits a UTF-8
// sequence or separates a mark from the letter before it, and no wrapped line takes more
// columns than it was given on any terminal unless a single letter does.

#include "programs/p/text_pager.h"

#include <glib.h>

#include <algorithm>
#include <cwchar>

namespace atrel::p {

namespace {

// Decodes the (valid) UTF-8 sequence at s[i]; returns its length.
size_t Decode(std::string_view s, size_t i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t n = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    if (i + n > s.size()) n = 1;
    c = n == 1 ? b0 : b0 & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return n;
}

// Vowel signs, the pulli and the joiners belong to the letter before them.
bool JoinsPrevious(char32_t c) {
    return g_unichar_ismark(static_cast<gunichar>(c)) || (c >= 0x200B && c <= 0x200D);
}

// One letter with its marks at `at`; returns its end.
size_t LetterEnd(std::string_view s, size_t at) {
    char32_t c = 0;
    at += Decode(s, at, c);
    while (at < s.size()) {
        const size_t n = Decode(s, at, c);
        if (!JoinsPrevious(c)) break;
        at += n;
    }
    return at;
}

// Wraps one line that starts at `offset` in the text; `starts` gets the offset of each line.
void WrapLine(std::string_view line, size_t offset, int columns, std::vector<std::string>& out,
              std::vector<size_t>& starts) {
    std::string current;
    size_t currentStart = offset;
    int width = 0;
    size_t breakAt = std::string::npos;  // in `current`, just after the last blank
    size_t breakSource = 0;              // the same place in the text
    int widthAtBreak = 0;
    for (size_t i = 0; i < line.size();) {
        const size_t end = LetterEnd(line, i);
        std::string piece(line.substr(i, end - i));
        int w = SafeColumns(piece);
        const bool blank = piece == " " || piece == "\t";
        if (piece == "\t") {
            w = 8 - width % 8;
            piece.assign(static_cast<size_t>(w), ' ');
        }
        if (width + w > columns && width > 0) {
            out.push_back(current);
            starts.push_back(currentStart);
            if (breakAt != std::string::npos && breakAt > 0) {
                out.back().resize(breakAt);
                current.erase(0, breakAt);
                currentStart = breakSource;
                width -= widthAtBreak;
            } else {
                current.clear();
                currentStart = offset + i;
                width = 0;
            }
            breakAt = std::string::npos;
        }
        i = end;
        current += piece;
        width += w;
        if (blank) {
            breakAt = current.size();
            breakSource = offset + i;
            widthAtBreak = width;
        }
    }
    out.push_back(current);
    starts.push_back(currentStart);
}

}  // namespace

int SafeWidth(char32_t c) {
    return wcwidth(static_cast<wchar_t>(c)) == 2 ? 2 : 1;
}

int SafeColumns(std::string_view utf8) {
    int n = 0;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        i += Decode(utf8, i, c);
        n += SafeWidth(c);
    }
    return n;
}

std::string FitToColumns(std::string_view utf8, int columns) {
    size_t end = 0;
    int used = 0;
    while (end < utf8.size()) {
        const size_t next = LetterEnd(utf8, end);
        used += SafeColumns(utf8.substr(end, next - end));
        if (used > columns) break;
        end = next;
    }
    return std::string(utf8.substr(0, end));
}

std::vector<std::string> WrapForTerminal(std::string_view utf8, int columns,
                                         std::vector<size_t>* starts) {
    if (columns < 1) columns = 1;
    std::vector<std::string> out;
    std::vector<size_t> offsets;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        // The text's final line end closes its last line; it does not open an empty one.
        if (end == utf8.size() && start == utf8.size() && start > 0) break;
        WrapLine(utf8.substr(start, end - start), start, columns, out, offsets);
        start = end + 1;
    }
    if (starts) *starts = std::move(offsets);
    return out;
}

size_t LineAt(const std::vector<size_t>& starts, size_t offset) {
    auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    return after == starts.begin() ? 0 : static_cast<size_t>(after - starts.begin()) - 1;
}

std::string PagerFrame(const std::vector<std::string>& lines, size_t top, int rows, int columns,
                       std::string_view status) {
    // Each row is cleared before it is written, not after: with autowrap off the cursor stays
    // on the last column once a line fills the row, and an erase there would take the line's
    // last letter with it.
    std::string out = "\x1b[0m";
    for (int row = 0; row + 1 < rows; ++row) {
        out += "\x1b[" + std::to_string(row + 1) + ";1H\x1b[K";
        const size_t index = top + static_cast<size_t>(row);
        if (index < lines.size()) out += lines[index] + "\x1b[0m";
    }
    out += "\x1b[" + std::to_string(rows) + ";1H\x1b[K\x1b[7m";
    out += FitToColumns(status, columns);
    out += "\x1b[0m";
    return out;
}

}  // namespace atrel::p
