// What the editor shows: scrolling within its limits (256 columns, or the caret's line when
// it is wider), the batched updates that bring the cursor, the screen, the scroll bars, the
// position display and the edit commands up to date in one place, and the drawing of the
// visible rows (tabs expanded, the selection in its own colour, shown from the scroll column
// on).
// Invariants: while LockDepth is above 0 requests only gather in PendingRedraw; drawing reads
// the text only and moves just the anchor cache, to the top visible line.

#include <algorithm>
#include <vector>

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
    column = std::clamp(column, 0, std::max(0, HorizontalExtent() - ViewWidth()));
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
    int width = ViewWidth();
    int height = ViewHeight();
    // The caret may have left a line wider than the rest without the view following it.
    int extent = HorizontalExtent();
    if (ScrollOffset.x > std::max(0, extent - width)) {
        ScrollOffset.x = std::max(0, extent - width);
        PendingRedraw |= redrawAll;
    }
    PlaceCursor(CaretPosition.x - ScrollOffset.x, CaretPosition.y - ScrollOffset.y);
    // The screen is repainted as a whole from Paint, so a changed line and a changed view
    // both come down to asking for a repaint; the caret alone needs none.
    if (PendingRedraw & (redrawAll | redrawLine)) Invalidate();
    if (HorizontalBar != nullptr)
        HorizontalBar->SetParams(ScrollOffset.x, 0, extent - width, width / 2, 1);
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
    int viewWidth = ViewWidth();
    std::vector<Cell> cells(static_cast<size_t>(std::max(0, viewWidth)));
    for (int i = 0; i < count; ++i) {
        FormatRow(cells.data(), lineOffset, ScrollOffset.x, viewWidth, colours);
        for (int x = 0; x < viewWidth; ++x)
            canvas.Put(x, row + i, cells[static_cast<size_t>(x)].ch,
                       cells[static_cast<size_t>(x)].attr);
        lineOffset = NextLineOffset(lineOffset);
    }
}

// The line is read byte by byte from its offset; a byte is in the selected colour when it
// lies inside the selection. Columns left of firstColumn are counted, not written. The
// cells after the line's end take the colour of that end: a selected line break paints the
// rest of the row selected, the end of the text does not.
void EditorView::FormatRow(Cell* cells, uint16_t lineOffset, int firstColumn, int count,
                           ColourPair colours) const {
    const int end = firstColumn + count;
    int column = 0;
    auto put = [&](uint8_t ch, uint8_t attr) {
        if (column >= firstColumn) cells[column - firstColumn] = Cell{ch, attr};
        ++column;
    };
    uint16_t p = lineOffset;
    uint8_t fill = colours.normal;
    const uint8_t* buffer = TextBuffer();
    while (column < end && p < TextLength) {
        uint8_t attr = p >= SelectionStart && p < SelectionEnd ? colours.selected : colours.normal;
        uint8_t byte = buffer[BufferPlace(p)];
        if (byte == CR) {
            fill = attr;
            break;
        }
        if (byte == Tab) {
            do {
                put(' ', attr);
            } while (column < end && column % 8 != 0);
        } else {
            put(byte, attr);
        }
        ++p;
    }
    column = std::max(column, firstColumn);
    while (column < end) put(' ', fill);
}

}  // namespace atrel
