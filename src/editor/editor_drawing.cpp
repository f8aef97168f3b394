// What the editor shows: scrolling within its limits, the batched updates that bring the
// cursor, the screen, the scroll bars, the position display and the edit commands up to date
// in one place, and the drawing of the visible rows (tabs expanded, the selection in its own
// colour, shown from the scroll column on).
// Invariants: while LockDepth is above 0 requests only gather in PendingRedraw; drawing reads
// the text only and moves just the anchor cache, to the top visible line.

#include <algorithm>
#include <array>

#include "editor/editor_view.h"
#include "editor/position_display.h"
#include "framework/views/scroll_bar.h"

namespace atrel {

namespace {

constexpr uint8_t CR = 13;
constexpr uint8_t Tab = 9;

// Entries of the editor's palette.
constexpr uint8_t NormalEntry = 1;
constexpr uint8_t SelectedEntry = 2;

}  // namespace

void EditorView::ScrollToCell(int column, int line) {
    column = std::clamp(column, 0, std::max(0, MaxLineWidth - ViewWidth()));
    line = std::clamp(line, 0, std::max(0, TextExtent.y - ViewHeight()));
    if (column == ScrollOffset.x && line == ScrollOffset.y) return;
    ScrollOffset = {column, line};
    RequestRedraw(redrawAll);
}

void EditorView::TrackCaret(bool centre) {
    int width = ViewWidth();
    int height = ViewHeight();
    Point caret = CaretPosition;
    if (centre) {
        ScrollToCell(caret.x - width + 1, caret.y - height / 2);
        return;
    }
    ScrollToCell(std::max(caret.x - width + 1, std::min(ScrollOffset.x, caret.x)),
                 std::max(caret.y - height + 1, std::min(ScrollOffset.y, caret.y)));
}

bool EditorView::CaretLineVisible() const {
    return ScrollOffset.y <= CaretPosition.y && CaretPosition.y < ScrollOffset.y + ViewHeight();
}

void EditorView::LockUpdates() {
    if (LockDepth < UINT8_MAX) ++LockDepth;
}

void EditorView::UnlockUpdates() {
    if (LockDepth > 0) --LockDepth;
    if (LockDepth == 0) ApplyUpdates();
}

void EditorView::RequestRedraw(uint8_t set) {
    PendingRedraw |= set;
    if (LockDepth == 0) ApplyUpdates();
}

void EditorView::ApplyUpdates() {
    if (PendingRedraw == 0) return;
    PlaceCursor(CaretPosition.x - ScrollOffset.x, CaretPosition.y - ScrollOffset.y);
    // The screen is repainted as a whole from Paint, so a changed line and a changed view
    // both come down to asking for a repaint; the caret alone needs none.
    if (PendingRedraw & (redrawAll | redrawLine)) Invalidate();
    int width = ViewWidth();
    int height = ViewHeight();
    if (HorizontalBar != nullptr)
        HorizontalBar->SetParams(ScrollOffset.x, 0, MaxLineWidth - width, width / 2, 1);
    if (VerticalBar != nullptr)
        VerticalBar->SetParams(ScrollOffset.y, 0, TextExtent.y - height, height - 1, 1);
    if (IndicatorView != nullptr) IndicatorView->ShowPosition(CaretPosition, IsModified);
    if (Has(state::Active)) UpdateEditCommands();
    PendingRedraw = 0;
}

void EditorView::FollowScrollBars() {
    // Both values are read first: applying the first change sets both bars from the
    // scroll offset, which would undo a pending change of the other bar.
    Point wanted = ScrollOffset;
    if (HorizontalBar != nullptr) wanted.x = HorizontalBar->Value();
    if (VerticalBar != nullptr) wanted.y = VerticalBar->Value();
    LockUpdates();
    if (wanted.x != ScrollOffset.x) {
        ScrollOffset.x = wanted.x;
        RequestRedraw(redrawAll);
    }
    if (wanted.y != ScrollOffset.y) {
        ScrollOffset.y = wanted.y;
        RequestRedraw(redrawAll);
    }
    UnlockUpdates();
}

// --- drawing ---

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
            Cell cell =
                column < width ? cells[static_cast<size_t>(column)] : Cell{' ', colours.normal};
            canvas.Put(x, row + i, cell.ch, cell.attr);
        }
        lineOffset = NextLineOffset(lineOffset);
    }
}

// The line is read byte by byte from its offset; a byte is in the selected colour when it
// lies inside the selection. The cells after the line's end take the colour of that end: a
// selected line break paints the rest of the row selected, the end of the text does not.
void EditorView::FormatRow(Cell* cells, uint16_t lineOffset, int width, ColourPair colours) const {
    width = std::min(width, MaxLineWidth);
    int count = 0;
    uint16_t p = lineOffset;
    uint8_t fill = colours.normal;
    const uint8_t* buffer = TextBuffer();
    while (count < width) {
        if (p >= TextLength) break;
        uint8_t attr = p >= SelectionStart && p < SelectionEnd ? colours.selected : colours.normal;
        uint8_t byte = buffer[BufferPlace(p)];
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
