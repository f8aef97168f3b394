// The calculator's display view. Invariant: the number always fits: the engine never makes
// a text wider than DisplayWidth, and the window gives the display at least MinWidth columns.

#include "framework/gadgets/calculator_display.h"

#include "framework/core/palette.h"

namespace atrel {

CalculatorDisplay::CalculatorDisplay(const Rect& bounds) : View(bounds) {
    eventMask = 0;  // the window hands it the keys and button commands
}

bool CalculatorDisplay::Press(char key) {
    if (!engine_.Press(key)) return false;
    Invalidate();
    return true;
}

void CalculatorDisplay::Paint(Canvas& canvas) {
    const uint8_t attr = Attribute(1);
    canvas.Fill(Extent(), ' ', attr);
    const std::string& text = engine_.display;
    canvas.Text(Size().x - 1 - static_cast<int>(text.size()), 0, text, attr);
}

std::string_view CalculatorDisplay::PaletteMap() const {
    static constexpr char map[] = {palette::dlg::InputNormal};
    return {map, sizeof map};
}

}  // namespace atrel
