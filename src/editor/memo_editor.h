#pragma once
// MemoEditor: an editor with a fixed buffer whose text travels as dialog data. Its value is
// Capacity + 2 bytes: the 16-bit text length (low byte first), the text without the gap,
// then zero bytes up to Capacity. Tab is left to the dialog, which moves the focus with it;
// the editor takes every other event. It draws in the dialog's list colours.

#include <cstdint>
#include <string>

#include "editor/editor_view.h"
#include "framework/dialogs/data_control.h"

namespace atrel {

class MemoEditor : public EditorView, public DataControl {
  public:
    MemoEditor(const Rect& bounds, ScrollBar* horizontalBar, ScrollBar* verticalBar,
               PositionDisplay* indicator, uint16_t capacity);
    // An empty editor for an object stream to fill.
    explicit MemoEditor(StreamLoad);

    size_t DataSize() const { return static_cast<size_t>(Capacity) + 2; }

    // The data block for a text: length, text and zeros to `capacity` (the text is cut to it).
    static std::string EncodeData(std::string_view text, uint16_t capacity);

    ControlValue Value() const override;
    // Takes a data block: the length (cut to Capacity and to the bytes present) and the text
    // become the editor's text. A value that is not a block leaves the editor as it is.
    void SetValue(const ControlValue& value) override;

    void OnEvent(Event& e) override;
    std::string_view PaletteMap() const override;
    // The editor's part, then TextLength and the text.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;
};

}  // namespace atrel
