#pragma once
// Finding what moved between what the terminal shows and the next frame, so the renderer can
// let the terminal move it: rows that moved up or down together (a scroll region), and text
// that moved sideways within a row (insert and delete character). Pure functions over cells.

#include <cstdint>
#include <vector>

#include "framework/core/screen_buffer.h"

namespace atrel {

// A cell of the terminal as the renderer knows it; unknown after a terminal-side move left it
// blank in a colour we cannot vouch for.
struct ShownCell {
    Cell cell;
    bool known = false;
    bool Shows(Cell c) const { return known && cell == c; }
};

// Rows top..bottom-1 scroll by `amount`: positive moves the content up (new row y shows old
// row y + amount), negative down.
struct RowScroll {
    int top = 0;
    int bottom = 0;
    int amount = 0;
};

// The scroll that saves the most cells over sending them, when it saves at least
// `minimumGain` cells. `shown` and the frame are width x height.
bool FindRowScroll(const std::vector<ShownCell>& shown, const ScreenBuffer& frame, int width,
                   int height, int minimumGain, RowScroll& out);

// Within one row: the cells from `from` up to `end` (exclusive) moved `amount` columns (right
// when positive). The renderer deletes and inserts characters so that nothing at or beyond
// `end` moves: for a move right it deletes `amount` cells just before `end` and inserts at
// `from`; for a move left it deletes at `from` and inserts just before `end`.
struct RowShift {
    int from = 0;
    int end = 0;
    int amount = 0;
};

bool FindRowShift(const ShownCell* shown, const Cell* next, int width, int maxAmount,
                  int minimumGain, RowShift& out);

// Applies the terminal's own behaviour to the model: delete `n` cells at x (the rest of the
// row up to its right margin moves left, `fill` cells come in at the margin), insert `n` at x
// (the row moves right, `fill` cells at x), and scrolling a band of rows; `width` is the row
// up to and including the right margin, and for the scroll only the first `columns` columns
// of rows `width` wide move. An unknown `fill` says the terminal's blanks cannot be vouched for.
void DeleteCells(ShownCell* row, int width, int x, int n, ShownCell fill = {});
void InsertCells(ShownCell* row, int width, int x, int n, ShownCell fill = {});
void ScrollRows(std::vector<ShownCell>& shown, int width, const RowScroll& s, int columns);

}  // namespace atrel
