#pragma once
// The viewer for terminals without images: the text itself, wrapped to the terminal's width,
// one screen at a time. Terminals disagree about the width of Tamil letters, so each row is
// written at its own start and cleared to its end (a row never leaves debris behind), and
// lines are wrapped to the widest count any terminal makes of them, so none runs past the
// right edge.

#include <string>
#include <string_view>
#include <vector>

namespace atrel::p {

// Columns a character may take on some terminal: 2 for the wide ones of the locale, 1 for
// every other one, vowel signs and the pulli included (terminals count those as 0 or 1, so
// a line measured this way fits wherever it is shown). Needs a UTF-8 LC_CTYPE.
int SafeWidth(char32_t c);
// The sum of SafeWidth over a UTF-8 text.
int SafeColumns(std::string_view utf8);
// The longest start of `utf8` that takes at most `columns` by SafeColumns, cut between
// letters (never between a consonant and its sign).
std::string FitToColumns(std::string_view utf8, int columns);

// The text's lines wrapped to `columns` by SafeWidth, at the last blank that fits where
// there is one, never between a letter and the marks that follow it (a vowel sign stays with
// its consonant). Tabs are expanded to stops of eight. `starts`, when given, gets the offset
// in `utf8` where each line begins (in increasing order).
std::vector<std::string> WrapForTerminal(std::string_view utf8, int columns,
                                         std::vector<size_t>* starts = nullptr);
// The line of a wrapping that holds the text at `offset`, from the wrapping's `starts`.
size_t LineAt(const std::vector<size_t>& starts, size_t offset);

// One screen: rows 1..rows-1 show `lines` from `top`, the last row `status` (cut to the
// columns) in reverse video; every row is cleared to its end.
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
