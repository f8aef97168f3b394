#pragma once
// A scroll bar: vertical when it is one column wide, horizontal otherwise. It shows two
// arrows, the page areas and a thumb for its value within a range, and lets the user change
// the value with the arrows (repeating while the button is held), the page areas, by
// dragging the thumb, with the mouse wheel and, when asked, with the keyboard.
//
// A change made by the user is announced with the broadcast cmd::ScrollBarChanged (info =
// the bar) to the bar's owner; a mouse press on the bar first broadcasts
// cmd::ScrollBarClicked. Values set from code announce nothing. A range whose maximum is
// below its minimum is taken as the single value of the minimum.
//
// Palette: entry 1 the page areas, 2 the arrows, 3 the thumb; they map to entries 4 (page)
// and 5 (icons) of the owning window's or dialog's palette.

#include <cstdint>
#include <string_view>

#include "framework/views/view.h"

namespace atrel {

class ScrollBar : public View {
  public:
    explicit ScrollBar(const Rect& bounds);

    bool Vertical() const { return Size().x == 1; }

    int Value() const { return value_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int PageStep() const { return pageStep_; }
    int ArrowStep() const { return arrowStep_; }

    // All setters clamp the value into the range and announce nothing.
    void SetValue(int value);
    void SetRange(int minimum, int maximum);
    void SetSteps(int pageStep, int arrowStep);
    void SetParams(int value, int minimum, int maximum, int pageStep, int arrowStep);

    // Handles the cursor keys for the user when the bar sees a key-down (it is focused or
    // post-processes): Up/Down (Left/Right) by an arrow step, PgUp/PgDn (Ctrl+Left/Right) by
    // a page, Ctrl+PgUp/Ctrl+PgDn (Home/End) to the ends.
    bool keyboard = false;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    std::string_view PaletteMap() const override;
    // The view's part, then value, range, steps and the keyboard flag.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

    // The parts of the bar, by position along it.
    enum class Part { None, ArrowBack, ArrowForward, PageBack, PageForward, Thumb };
    Part PartAt(Point local) const;
    // Position of the thumb along the bar (1 .. length - 2), or -1 when there is no room.
    int ThumbPosition() const;

  private:
    int Length() const { return Vertical() ? Size().y : Size().x; }
    int Along(Point local) const { return Vertical() ? local.y : local.x; }
    int ValueAtPosition(int position) const;
    int StepFor(Part part) const;
    // Sets the value for the user: clamps and, when it changed, announces it.
    void ChangeByUser(int value);
    void Announce(uint16_t command);
    void TrackThumb(Event& e);
    void TrackStep(Event& e, Part part);
    bool HandleKey(uint16_t keyCode);

    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
    int pageStep_ = 1;
    int arrowStep_ = 1;
};

}  // namespace atrel
