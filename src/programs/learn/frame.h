#pragma once
// One screen of the tutorial as rows of text cells placed at columns, and the bytes that put
// it on a UTF-8 terminal. Tamil takes a different number of columns on different terminals,
// so every row is cleared whole and every cell, and any text that follows Tamil inside a
// cell, is placed with its own cursor move: a cluster drawn wider or narrower than expected
// never shifts what comes after it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace atrel::learn {

enum class Style : uint8_t {
    Plain,
    Bar,       // the title and key bars
    Heading,   // a heading in the body
    Tamil,     // Tamil letters and words
    Key,       // keys the learner types
    Selected,  // the chosen line of a list
    Right,     // a right answer
    Wrong,     // a wrong answer
    Dim,       // secondary text
};

struct Cell {
    int column = 0;
    std::string text;
    Style style = Style::Plain;

    bool operator==(const Cell&) const = default;
};

struct Row {
    std::vector<Cell> cells;    // in increasing column order
    Style fill = Style::Plain;  // the style the rest of the row is cleared in

    bool operator==(const Row&) const = default;
};

struct Frame {
    Frame(int width, int height);

    int width;
    int height;
    std::vector<Row> rows;
    int cursorRow = -1;  // -1: the cursor is hidden
    int cursorColumn = 0;

    // Adds a cell; cells outside the frame are dropped, a row keeps its cells sorted.
    void Put(int row, int column, std::string_view text, Style style = Style::Plain);
    void Fill(int row, Style style);
    // The row as plain text, each cell at its column counting one column per code point
    // (what tests compare; the terminal may draw Tamil narrower).
    std::string Text(int row) const;
};

// Writes cells one after another along a row, each at the column where the text before it
// is assumed to end, so a sentence can mix styles and Tamil without shifting.
class LineWriter {
  public:
    LineWriter(Frame& frame, int row, int column) : frame_(frame), row_(row), column_(column) {}
    LineWriter& Add(std::string_view text, Style style = Style::Plain);
    int Column() const { return column_; }

  private:
    Frame& frame_;
    int row_;
    int column_;
};

// Columns a text is assumed to take: one per code point. Tamil vowel signs and the pulli
// take none on most terminals, so this never underestimates and wrapped text never
// runs past the right edge.
int TextColumns(std::string_view utf8);

// Breaks text into lines of at most `width` columns at blanks; "\n" forces a break.
std::vector<std::string> WrapText(std::string_view text, int width);

struct RenderOptions {
    bool colour = true;
};

// The bytes that change the terminal from showing `shown` to showing `next`: only rows that
// differ are written (all of them when the sizes differ), each cleared whole, each cell and
// each piece after Tamil at its own column; then the cursor is placed or hidden.
std::string RenderFrame(const Frame* shown, const Frame& next, const RenderOptions& options);

}  // namespace atrel::learn
