// Drawing the visible part of the text: rows formatted into a 256-cell line with tabs
// expanded and the selection in its own colour, shown from the scroll column on.
// Invariant: drawing reads the text only; the one thing it changes is the anchor cache,
// which it moves to the top visible line so that the next draw starts close by.

#include <algorithm>
#include <array>

#include "editor/editor_view.h"

namespace atrel {

namespace {

constexpr uint8_t CR = 13;
constexpr uint8_t Tab = 9;

// Entries of the editor's palette.
constexpr uint8_t NormalEntry = 1;
constexpr uint8_t SelectedEntry = 2;

}  // namespace

void EditorView::Paint(Canvas& canvas) {
    if (AnchorLine != ScrollOffset.y) {
        AnchorOffset = MoveByLines(AnchorOffset, ScrollOffset.y - AnchorLine);
        AnchorLine = ScrollOffset.y;
    }
    DrawRows(canvas, 0, ViewHeight(), AnchorOffset);
}

void EditorView::DrawRows(Canvas& canvas, int row, int count, uint16_t lineOffset) {
    ColourPair colours{Attribute(NormalEntry), Attribute(SelectedEntry)};
    std::array<Cell, MaxLineWidth> cells;
    int viewWidth = ViewWidth();
    int width = std::min(MaxLineWidth, ScrollOffset.x + viewWidth);
    for (int i = 0; i < count; ++i) {
        FormatRow(cells.data(), lineOffset, width, colours);
        for (int x = 0; x < viewWidth; ++x) {
            int column = ScrollOffset.x + x;
            // A view wider than a line can be shows blanks beyond column 256.
            Cell cell = column < width ? cells[static_cast<size_t>(column)]
                                       : Cell{' ', colours.normal};
            canvas.Put(x, row + i, cell.ch, cell.attr);
        }
        lineOffset = NextLineOffset(lineOffset);
    }
}

// The line is read byte by byte from its offset; a byte is in the selected colour when it
// lies inside the selection. The cells after the line's end take the colour of that end: a
// selected line break paints the rest of the row selected, the end of the text does not.
void EditorView::FormatRow(Cell* cells, uint16_t lineOffset, int width,
                           ColourPair colours) const {
    width = std::min(width, MaxLineWidth);
    int count = 0;
    uint16_t p = lineOffset;
    uint8_t fill = colours.normal;
    while (count < width) {
        if (p >= TextLength) break;
        uint8_t attr =
            p >= SelectionStart && p < SelectionEnd ? colours.selected : colours.normal;
        uint8_t byte = CharAt(p);
        if (byte == CR) {
            fill = attr;
            break;
        }
        if (byte == Tab) {
            do {
                cells[count++] = Cell{' ', attr};
            } while (count < width && count % 8 != 0);
        } else {
            cells[count++] = Cell{byte, attr};
        }
        ++p;
    }
    while (count < width) cells[count++] = Cell{' ', fill};
}

}  // namespace atrel
