#pragma once
// The border of a window. It covers the whole window (its interior drawn blank in the frame
// colour), asks the window for its title at every paint, and turns clicks on its icons and
// drags of its top line or bottom-right corner into window commands and moves.
//
// Top line of an active window with every flag:  ╔═[■]══ Title ══1═[↕]═╗
//   close icon [■] at columns 2-4, zoom icon [↑] (or [↕] when zoomed) at W-5..W-3, number
//   1-9 at W-7 (W-3 without a zoom icon), title centred with a blank on each side and at
//   most W-10 wide, never touching the icons or the number; a longer title shows its end
//   behind "...". Icons and the resize corner ─┘ show only while the window is active.
// Lines: double when active, single when inactive, single in the icon colour while dragging.

#include "framework/views/view.h"

namespace atrel {

class Window;

class Frame : public View {
  public:
    explicit Frame(const Rect& bounds);

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;

  private:
    Window* OwnerWindow() const;
    bool IconsShown() const;
    // numberAt: the number's column, or -1 when no number is shown.
    void PaintTitle(Canvas& canvas, Window& w, int numberAt, uint8_t attr);
};

}  // namespace atrel
