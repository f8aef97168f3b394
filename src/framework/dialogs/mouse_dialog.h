#pragma once
// The standard mouse dialog, titled "Mouse options": the double-click speed bar labelled
// "~M~ouse double click" over the scale "Fast       Medium      Slow", the check box
// "~R~everse mouse buttons", and "O~K~" (the default button) and "Cancel".
//
// The bar holds the application's double-click delay (Application::doubleClickTicks, 1 to 20
// ticks of 55 ms, fast on the left) and changes it at once, so a test with the new speed
// can follow straight away; a run that ends with Cancel puts back the delay in force when
// it began. The bar is also the test area: a double click on its track (anywhere but the
// arrows and the thumb) is answered by the track turning to inverted colours, and the next
// one turns it back, while single clicks there leave the speed alone. The arrows, the
// thumb, Left, Right, Ctrl+Left, Ctrl+Right (by 5), Home and End move it.
//
// The data record is the check box: bit 0 set for reversed buttons. The caller stores it
// into Application::reverseButtons and sets the help context.
//
// Layout, 34 by 11, centred: the label at (2,2), the bar at (3,3)-(30,4), the scale at
// (3,4)-(30,5), the check box at (2,6)-(30,7), "O~K~" at (6,8)-(16,10) and "Cancel" at
// (18,8)-(28,10).

#include <cstdint>

#include "framework/dialogs/dialog.h"
#include "framework/views/scroll_bar.h"

namespace atrel {

class CheckBoxes;

class MouseSpeedBar : public ScrollBar {
  public:
    static constexpr int Fastest = 1;
    static constexpr int Slowest = 20;

    MouseSpeedBar(const Rect& bounds, int ticks);

    // True after an odd number of double clicks on the track.
    bool ShowsDoubleClick() const { return recognised_; }
    // Puts the cursor on the thumb.
    void FollowThumb();

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;

  private:
    bool recognised_ = false;
};

class MouseDialog : public Dialog {
  public:
    static constexpr int Width = 34;
    static constexpr int Height = 11;
    static constexpr const char* Scale = "Fast       Medium      Slow";

    // Starts from the current application's double-click delay.
    MouseDialog();

    MouseSpeedBar* SpeedBar() const { return speedBar_; }
    CheckBoxes* ReverseBox() const { return reverse_; }
    // The delay in force when the dialog was made.
    int InitialTicks() const { return initialTicks_; }

    void OnEvent(Event& e) override;
    // Runs the dialog; Cancel puts the initial delay back.
    uint16_t RunLoop() override;

  private:
    MouseSpeedBar* speedBar_ = nullptr;
    CheckBoxes* reverse_ = nullptr;
    int initialTicks_ = 8;
};

}  // namespace atrel
