// Scrolling and the batched screen updates: the scroll limits, keeping the caret in view,
// the update lock and the one place (ApplyUpdates) where the cursor, the text on screen, the
// scroll bars, the position display and the edit commands are brought up to date.
// Invariant: while LockDepth is above 0 nothing is applied; requests gather in PendingRedraw.

#include <algorithm>

#include "editor/editor_view.h"
#include "editor/position_display.h"
#include "framework/views/scroll_bar.h"

namespace atrel {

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

}  // namespace atrel
