// The colour pickers, the monochrome selector and the sample. Invariant: a picker's colour
// is -1 or below its count, and only a choice by the user reaches onChange, so setting the
// pickers from the palette never writes the palette back.

#include "framework/dialogs/colour_controls.h"

#include <algorithm>

#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/core/screen_buffer.h"

namespace atrel {

// --- colour picker ---

ColourPicker::ColourPicker(const Rect& bounds, int count)
    : View(bounds), count_(std::clamp(count, 1, 16)) {
    options |= opt::Selectable | opt::FirstClick;
    SetCursorVisible(true);
}

// Any colour outside 0 to count_ - 1 becomes -1, and the cursor then rests on swatch 0. Colour 6
// puts it at column 6 % 4 * 3 + 1 = 7 in row 1, the middle cell of its swatch.
void ColourPicker::SetColour(int colour) {
    colour_ = colour >= 0 && colour < count_ ? colour : -1;
    const int at = std::max(0, colour_);
    PlaceCursor(at % PerRow * SwatchWidth + 1, at / PerRow);
    Invalidate();
}

int ColourPicker::ColourAt(Point local) const {
    // The right edge needs its own test: x = 12 in row 0 would otherwise give index 4, the first
    // swatch of the next row. Rows below the last are caught by the count test.
    if (local.x < 0 || local.y < 0 || local.x >= PerRow * SwatchWidth) return -1;
    const int colour = local.y * PerRow + local.x / SwatchWidth;
    return colour < count_ ? colour : -1;
}

// Mouse and arrow choices both end here. The colour is set before onChange runs, so the callback
// already sees the new state, and choosing the current colour again reports nothing.
void ColourPicker::Choose(int colour) {
    if (colour < 0 || colour >= count_ || colour == colour_) return;
    SetColour(colour);
    if (onChange) onChange(colour);
}

void ColourPicker::Paint(Canvas& canvas) {
    canvas.Fill(Extent(), ' ', Attribute(palette::dlg::FrameActive));
    for (int c = 0; c < count_; ++c) {
        const int x = c % PerRow * SwatchWidth;
        const int y = c / PerRow;
        const auto swatch = static_cast<uint8_t>(c);
        for (int k = 0; k < SwatchWidth; ++k) canvas.Put(x + k, y, SwatchGlyph, swatch);
        // The mark's hole shows black, or gray on the black swatch.
        if (c == colour_)
            canvas.Put(x + 1, y, MarkGlyph, static_cast<uint8_t>(c == 0 ? 0x70 : swatch));
    }
}

bool ColourPicker::HandleKey(uint16_t keyCode) {
    // With no colour chosen the arrows count from swatch 0, so Right chooses colour 1.
    const int from = std::max(0, colour_);
    // The remainder of a negative number is negative in C++, hence the added count_: Left from 0
    // of 16 gives -1 + 16 = 15, and Up from 1 of 8 gives -3 + 8 = 5.
    auto wrap = [&](int c) { return (c % count_ + count_) % count_; };
    switch (keyCode) {
        case key::Left:
            Choose(wrap(from - 1));
            return true;
        case key::Right:
            Choose(wrap(from + 1));
            return true;
        case key::Up:
            Choose(wrap(from - PerRow));
            return true;
        case key::Down:
            Choose(wrap(from + PerRow));
            return true;
        default:
            return false;
    }
}

void ColourPicker::OnEvent(Event& e) {
    View::OnEvent(e);
    if (e.what == evt::MouseDown) {
        if (!Focused()) Select();
        do {
            // Dragging off the swatches yields -1, which Choose ignores, so the last colour
            // touched stays chosen.
            Choose(ColourAt(ToLocal(e.mouse.where)));
        } while (WaitMouse(e, evt::MouseMove | evt::MouseAuto));
        Consume(e);
    } else if (e.what == evt::KeyDown && Focused() && HandleKey(e.keyCode)) {
        Consume(e);
    }
}

// --- monochrome selector ---

MonoSelector::MonoSelector(const Rect& bounds)
    : RadioButtons(bounds, {"Normal", "Highlight", "Underline", "Inverse"}) {}

// The position in Renditions is the button index: 0x01 gives 2, while 0xFF is not found and gives
// 4, one past the last button.
void MonoSelector::SetAttribute(uint8_t attr) {
    auto at = std::find(Renditions.begin(), Renditions.end(), attr);
    const auto index = static_cast<uint16_t>(at - Renditions.begin());
    SetValue(index);  // Renditions.size() for none: no item shows as chosen
}

void MonoSelector::PressItem(int index) {
    // The old value must be read before the base class handles the press. onChange then runs only
    // if the value really moved to this index, not when the chosen button is pressed again.
    const bool changed = RawValue() != index;
    RadioButtons::PressItem(index);
    if (changed && RawValue() == index && onChange)
        onChange(Renditions[static_cast<size_t>(index)]);
}

// --- sample ---

ColourSample::ColourSample(const Rect& bounds) : View(bounds) {
    eventMask = 0;
}

void ColourSample::SetAttribute(uint8_t attr) {
    if (attr == attr_) return;
    attr_ = attr;
    Invalidate();
}

void ColourSample::Paint(Canvas& canvas) {
    static constexpr std::string_view kWord = "Text ";
    for (int y = 0; y < Size().y; ++y)
        for (int x = 0; x < Size().x; ++x)
            canvas.Put(x, y, static_cast<uint8_t>(kWord[static_cast<size_t>(x) % kWord.size()]),
                       attr_);
}

}  // namespace atrel
