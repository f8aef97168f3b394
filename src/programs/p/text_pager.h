#pragma once
// The viewer for terminals without images: the text itself, wrapped to the terminal's width,
// one screen at a time. Terminals disagree about the width of Tamil letters, so each row is
// written at its own start and cleared to its end: a row never leaves debris behind.

#include <string>
#include <string_view>
#include <vector>

namespace atrel::p {

// Display width of one character as the terminal's locale reports it (0 for combining
// marks; 1 where the locale does not know it). Needs a UTF-8 LC_CTYPE to be meaningful.
int CharacterWidth(char32_t c);

// The text's lines wrapped to `columns`, at the last blank that fits where there is one,
// never before a zero-width character (a vowel sign stays with its consonant). Tabs are
// expanded to stops of eight.
std::vector<std::string> WrapForTerminal(std::string_view utf8, int columns);

// One screen: rows 1..rows-1 show `lines` from `top`, the last row `status` in reverse
// video; every row is cleared to its end.
std::string PagerFrame(const std::vector<std::string>& lines, size_t top, int rows, int columns,
                       std::string_view status);

// Where a screen of `body` rows starts for each key of the viewer.
struct PagerPosition {
    size_t top = 0;
    size_t lines = 0;
    size_t body = 1;

    size_t LastTop() const { return lines == 0 ? 0 : (lines - 1) / body * body; }
    int Page() const { return static_cast<int>(top / body) + 1; }
    int Pages() const { return static_cast<int>(LastTop() / body) + 1; }
};

}  // namespace atrel::p
