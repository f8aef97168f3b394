#pragma once
// The calendar utility window: a cyan, unnumbered 24-by-10 window around a CalendarView. It
// can be moved and closed but neither resized nor zoomed, and keeps its place and size when
// the desktop changes size. Its help context stays 0 until the program gives it one.

#include "framework/gadgets/calendar_view.h"
#include "framework/views/window.h"

namespace atrel {

class CalendarWindow : public Window {
  public:
    // The window's top-left corner in its owner's coordinates.
    explicit CalendarWindow(Point origin = {1, 1});
    // An empty window for an object stream to fill.
    explicit CalendarWindow(StreamLoad);

    CalendarView* Calendar() const { return calendar_; }
    int Year() const { return calendar_->Year(); }
    int Month() const { return calendar_->Month(); }

    // The window's part, then the month view (as a subview reference).
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

    static constexpr int Width = CalendarView::Width + 2;
    static constexpr int Height = CalendarView::Height + 2;

  private:
    CalendarView* calendar_;
};

}  // namespace atrel
