// The calculator window: the button grid (kept as a table of key characters) and the
// translation of keys and button commands into calculator keys. Invariant: a button's
// command carries its key, so the window needs no list of its buttons to know what was
// pressed, and a key the calculator does not know passes on to the dialog untouched.

#include "framework/gadgets/calculator_window.h"

#include <array>

#include "framework/core/keys.h"
#include "framework/dialogs/button.h"

namespace atrel {

namespace {

struct Key {
    char key;
    const char* face;
};

constexpr int kColumns = 4;
// The table is laid out as the buttons are.
// clang-format off
constexpr std::array<Key, 20> kButtons = {{
    {calc_key::Clear, "C"}, {calc_key::Backspace, "\x1B"},  {'%', "%"}, {calc_key::Sign, "\xF1"},
    {'7', "7"},             {'8', "8"},                     {'9', "9"}, {'/', "/"},
    {'4', "4"},             {'5', "5"},                     {'6', "6"}, {'*', "*"},
    {'1', "1"},             {'2', "2"},                     {'3', "3"}, {'-', "-"},
    {'0', "0"},             {'.', "."},                     {'=', "="}, {'+', "+"},
}};
// clang-format on

// Each button is 6 by 2 (a 5-column face and its shadow); the grid starts at (2, 4).
constexpr int kButtonWidth = 6;
constexpr int kButtonHeight = 2;
constexpr Point kGridOrigin = {2, 4};

uint16_t CommandOf(char key) {
    return static_cast<uint16_t>(gadget_cmd::CalculatorKeyBase + static_cast<uint8_t>(key));
}

}  // namespace

CalculatorWindow::CalculatorWindow(Point origin)
    : Dialog(Rect(origin, origin + Point{Width, Height}), "Calculator") {
    display_ = new CalculatorDisplay(Rect(2, 2, Width - 3, 3));
    Add(display_);
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const Point at = kGridOrigin + Point{column * kButtonWidth, row * kButtonHeight};
        auto* button = new Button(Rect(at, at + Point{kButtonWidth, kButtonHeight}),
                                  kButtons[i].face, CommandOf(kButtons[i].key));
        button->options &= static_cast<uint16_t>(~opt::Selectable);
        Add(button);
    }
}

void CalculatorWindow::OnEvent(Event& e) {
    if (e.what == evt::KeyDown) {
        const char key = CalculatorEngine::KeyFor(e.keyCode);
        if (key != 0 && display_->Press(key)) {
            Consume(e);
            return;
        }
    }
    if (e.what == evt::Command && (e.command & 0xFF00) == gadget_cmd::CalculatorKeyBase) {
        display_->Press(static_cast<char>(e.command & 0xFF));
        Consume(e);
        return;
    }
    Dialog::OnEvent(e);
}

}  // namespace atrel
