#pragma once
// The calculator utility window: a gray, unnumbered dialog-like window, 28 by 15, that is
// never run modally. Under the display stand twenty buttons in five rows of four:
//
//     C   ←   %   ±
//     7   8   9   /
//     4   5   6   *
//     1   2   3   -
//     0   .   =   +
//
// (← takes back the last typed character.) A button posts the command
// gadget_cmd::CalculatorKeyBase + its key character, which the window turns back into the
// key; the keyboard gives the same keys (see CalculatorEngine::KeyFor: Enter is =, Esc and C
// clear). The buttons never take the focus, so Enter always means =. The window can be moved
// and closed but neither resized nor zoomed, and keeps its place and size when the desktop
// changes size. Its help context stays 0 until the program gives it one.

#include <cstdint>
#include <string>

#include "framework/dialogs/dialog.h"
#include "framework/gadgets/calculator_display.h"

namespace atrel {

namespace gadget_cmd {
// 0xEC00 to 0xECFF: a calculator button, its key character in the low byte.
inline constexpr uint16_t CalculatorKeyBase = 0xEC00;
}  // namespace gadget_cmd

class CalculatorWindow : public Dialog {
  public:
    // The window's top-left corner in its owner's coordinates.
    explicit CalculatorWindow(Point origin = {5, 3});
    // An empty window for an object stream to fill.
    explicit CalculatorWindow(StreamLoad);

    CalculatorDisplay* Display() const { return display_; }
    // The text on the display.
    const std::string& Shown() const { return display_->Text(); }
    // Applies a calculator key as a button would.
    bool Press(char key) { return display_->Press(key); }

    void OnEvent(Event& e) override;
    // The dialog's part (the buttons among its subviews), then the display (as a subview
    // reference).
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

    static constexpr int Width = 28;
    static constexpr int Height = 15;

  private:
    CalculatorDisplay* display_;
};

}  // namespace atrel
