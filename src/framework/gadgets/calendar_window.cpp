// The calendar window: frame, colours and flags around the month view. Invariant: the view
// fills the interior exactly, so the window's fixed size is the view's size plus the frame.

#include "framework/gadgets/calendar_window.h"

namespace atrel {

CalendarWindow::CalendarWindow(Point origin)
    : Window(Rect(origin, origin + Point{Width, Height}), "Calendar", 0) {
    colours = WindowColours::Cyan;
    flags = wf::Move | wf::Close;
    growMode = 0;
    calendar_ = new CalendarView(Interior());
    Add(calendar_);
}

}  // namespace atrel
