// Wrapping and drawing of the text pager. Invariants: wrapping never splits a UTF-8
// sequence or separates a zero-width mark from the character before it, and no wrapped
// line is wider than the columns unless a single character is.

#include "programs/p/text_pager.h"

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

void WrapLine(std::string_view line, int columns, std::vector<std::string>& out) {
    std::string current;
    int width = 0;
    size_t breakAt = std::string::npos;  // in `current`, just after the last blank
    int widthAtBreak = 0;
    for (size_t i = 0; i < line.size();) {
        char32_t c = 0;
        const size_t n = Decode(line, i, c);
        std::string piece(line.substr(i, n));
        int w = CharacterWidth(c);
        if (c == '\t') {
            w = 8 - width % 8;
            piece.assign(static_cast<size_t>(w), ' ');
        }
        i += n;
        if (w > 0 && width + w > columns && width > 0) {
            if (breakAt != std::string::npos && breakAt > 0) {
                out.push_back(current.substr(0, breakAt));
                current.erase(0, breakAt);
                width -= widthAtBreak;
            } else {
                out.push_back(current);
                current.clear();
                width = 0;
            }
            breakAt = std::string::npos;
        }
        current += piece;
        width += w;
        if (c == ' ' || c == '\t') {
            breakAt = current.size();
            widthAtBreak = width;
        }
    }
    out.push_back(current);
}

}  // namespace

int CharacterWidth(char32_t c) {
    const int w = wcwidth(static_cast<wchar_t>(c));
    return w < 0 ? 1 : w;
}

std::vector<std::string> WrapForTerminal(std::string_view utf8, int columns) {
    if (columns < 1) columns = 1;
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        // The text's final line end closes its last line; it does not open an empty one.
        if (end == utf8.size() && start == utf8.size() && start > 0) break;
        WrapLine(utf8.substr(start, end - start), columns, out);
        start = end + 1;
    }
    return out;
}

std::string PagerFrame(const std::vector<std::string>& lines, size_t top, int rows, int columns,
                       std::string_view status) {
    std::string out = "\x1b[0m";
    for (int row = 0; row + 1 < rows; ++row) {
        out += "\x1b[" + std::to_string(row + 1) + ";1H";
        const size_t index = top + static_cast<size_t>(row);
        if (index < lines.size()) out += lines[index];
        out += "\x1b[0m\x1b[K";
    }
    out += "\x1b[" + std::to_string(rows) + ";1H\x1b[7m";
    const std::vector<std::string> fitted = WrapForTerminal(status, std::max(1, columns - 1));
    if (!fitted.empty()) out += fitted.front();
    out += "\x1b[K\x1b[0m";
    return out;
}

}  // namespace atrel::p
