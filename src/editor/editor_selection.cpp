// The selection and the caret: setting both (which moves the gap), moving the caret with or
// without extending the selection and by whole lines, the sticky block mode, and the mouse.
// Invariant: a caret move that is not an edit ends the undo record and gives the undo
// bytes back; an edit never goes through here with a caret move.

#include <algorithm>

#include "editor/editor_view.h"

namespace atrel {

void EditorView::SetSelection(uint16_t start, uint16_t end, bool caretAtStart) {
    end = std::min(end, TextLength);
    start = std::min(start, TextLength);
    if (start > end) std::swap(start, end);
    uint16_t target = caretAtStart ? start : end;

    uint8_t update = redrawCaret;
    bool same = start == SelectionStart && end == SelectionEnd;
    bool bothEmpty = start == end && SelectionStart == SelectionEnd;
    if (!same && !bothEmpty) update = redrawAll;

    if (target != CaretOffset) {
        MoveGapTo(target);
        AnchorLine = CaretPosition.y;
        AnchorOffset = LineStartOf(target);
        CaretPosition.x = ColumnOf(AnchorOffset, target);
        UndoDeleted = UndoInserted = 0;
        SetCapacity(TextLength);
    }
    SelectionStart = start;
    SelectionEnd = end;
    RequestRedraw(update);
}

void EditorView::MoveCaret(uint16_t p, uint8_t mode) {
    p = std::min(p, TextLength);
    uint16_t anchor = p;
    if (mode & extendSelection)
        anchor = CaretOffset == SelectionStart ? SelectionEnd : SelectionStart;
    if (p < anchor) {
        if (mode & wholeLines) {
            p = PrevLineOffset(NextLineOffset(p));
            anchor = NextLineOffset(PrevLineOffset(anchor));
        }
        SetSelection(p, anchor, true);
    } else {
        if (mode & wholeLines) {
            p = NextLineOffset(p);
            anchor = PrevLineOffset(NextLineOffset(anchor));
        }
        SetSelection(anchor, p, false);
    }
}

void EditorView::HideBlock() {
    BlockMarking = false;
    SetSelection(CaretOffset, CaretOffset, false);
}

void EditorView::StartBlockMarking() {
    HideBlock();
    BlockMarking = true;
}

uint16_t EditorView::MouseOffset(Point screen) {
    Point local = ToLocal(screen);
    int column = std::clamp(local.x, 0, std::max(0, ViewWidth() - 1));
    int row = std::clamp(local.y, 0, std::max(0, ViewHeight() - 1));
    uint16_t line = MoveByLines(AnchorOffset, row + ScrollOffset.y - AnchorLine);
    return OffsetOfColumn(line, column + ScrollOffset.x);
}

// A press places the caret (or extends the selection), dragging extends it and, with the
// mouse outside the view, the repeat events scroll one column or line at a time.
void EditorView::TrackMouse(Event& e, uint8_t mode) {
    if (e.mouse.doubleClick) mode |= wholeLines;
    do {
        LockUpdates();
        if (e.what == evt::MouseAuto) {
            Point local = ToLocal(e.mouse.where);
            int dx = local.x < 0 ? -1 : local.x >= ViewWidth() ? 1 : 0;
            int dy = local.y < 0 ? -1 : local.y >= ViewHeight() ? 1 : 0;
            if (dx != 0 || dy != 0) ScrollToCell(ScrollOffset.x + dx, ScrollOffset.y + dy);
        }
        MoveCaret(MouseOffset(e.mouse.where), mode);
        mode |= extendSelection;
        UnlockUpdates();
    } while (WaitMouse(e, evt::MouseMove | evt::MouseAuto));
}

}  // namespace atrel
