#pragma once
// The colour dialog's own controls.
//
// ColourPicker: 16 (foreground) or 8 (background) colours in rows of four, each a swatch of
// three full blocks in its colour; the chosen one has the mark 0x08 in its middle cell, where
// the cursor also sits while the picker has the focus. The arrows move the choice (Left and
// Right by one, Up and Down by a row, wrapping), a click or a drag chooses the swatch under
// the mouse. Every choice the user makes is reported through onChange; SetColour from code
// reports nothing.
//
// MonoSelector: radio buttons "Normal", "Highlight", "Underline", "Inverse" for the
// renditions of a screen without colours (attributes 07, 0F, 01 and 70 hex); an attribute
// that is none of them shows no choice. The user's choices are reported through onChange.
//
// ColourSample: rows of "Text " in the attribute being edited.

#include <array>
#include <cstdint>
#include <functional>

#include "framework/dialogs/radio_buttons.h"
#include "framework/views/view.h"

namespace atrel {

class ColourPicker : public View {
  public:
    static constexpr int PerRow = 4;
    static constexpr int SwatchWidth = 3;
    static constexpr uint8_t MarkGlyph = 0x08;
    static constexpr uint8_t SwatchGlyph = 0xDB;

    // `count` is 16 or 8.
    ColourPicker(const Rect& bounds, int count);

    int Count() const { return count_; }
    // The chosen colour, -1 for none.
    int Colour() const { return colour_; }
    void SetColour(int colour);
    // The colour of the swatch at a local point, or -1.
    int ColourAt(Point local) const;

    std::function<void(int)> onChange;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;

  private:
    void Choose(int colour);
    bool HandleKey(uint16_t keyCode);

    int count_;
    int colour_ = -1;
};

class MonoSelector : public RadioButtons {
  public:
    static constexpr std::array<uint8_t, 4> Renditions = {0x07, 0x0F, 0x01, 0x70};

    explicit MonoSelector(const Rect& bounds);

    void SetAttribute(uint8_t attr);
    void PressItem(int index) override;

    std::function<void(uint8_t)> onChange;
};

class ColourSample : public View {
  public:
    explicit ColourSample(const Rect& bounds);

    uint8_t Shown() const { return attr_; }
    void SetAttribute(uint8_t attr);

    void Paint(Canvas& canvas) override;

  private:
    uint8_t attr_ = 0x07;
};

}  // namespace atrel
