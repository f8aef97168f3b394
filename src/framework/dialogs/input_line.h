#pragma once
// A one-row text field. It holds at most `capacity` bytes and scrolls sideways when the text
// is wider than the view: the text shows from column 1 to width-2, and column 0 and the
// last column carry arrow marks while text lies beyond that side. Gaining the focus selects
// the whole text, so typing replaces it.
//
// Keys: characters insert (or overwrite, after Ins) and replace a selection; Left, Right,
// Home and End move the caret (with Shift they extend the selection); Backspace and Del
// delete the selection or one character. A paste inserts its first line. A click places the
// caret, a drag selects, a double click selects everything, a click on an arrow mark
// scrolls. An optional validator refuses characters as they are typed and, for every ending
// command but Cancel, the whole text.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/dialogs/data_control.h"
#include "framework/dialogs/validator.h"
#include "framework/views/view.h"

namespace atrel {

class InputLine : public View, public DataControl {
  public:
    InputLine(const Rect& bounds, size_t capacity, std::unique_ptr<Validator> validator = {});

    const std::string& Text() const { return text_; }
    // Replaces the text (cut to the capacity); the caret goes to the end, nothing selected.
    void SetText(std::string text);
    size_t Capacity() const { return capacity_; }
    void SetValidator(std::unique_ptr<Validator> validator) { validator_ = std::move(validator); }
    const Validator* GetValidator() const { return validator_.get(); }

    size_t Caret() const { return caret_; }
    size_t SelectionStart() const { return selStart_; }
    size_t SelectionEnd() const { return selEnd_; }
    size_t FirstShown() const { return first_; }
    bool InsertMode() const { return insert_; }
    // Selects the whole text (caret at its end), or clears the selection.
    void SelectAll(bool on);
    // Sets caret and selection directly (clamped), as a test or an owner may need.
    void SetCaret(size_t caret, size_t selStart, size_t selEnd);

    // A line for file names: it shows them in code page 437 (ShownName) while its value is
    // the file system's bytes of its text (RealPath against the current directory).
    void SetHoldsFileNames(bool on) { fileNames_ = on; }
    bool HoldsFileNames() const { return fileNames_; }

    ControlValue Value() const override;
    void SetValue(const ControlValue& value) override;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    void SetStateFlag(uint16_t flag, bool on) override;
    bool IsValid(uint16_t command) override;
    std::string_view PaletteMap() const override;

    static constexpr uint8_t LeftArrow = 17;
    static constexpr uint8_t RightArrow = 16;

  private:
    bool HandleKey(uint16_t keyCode, uint16_t shiftState);
    void HandleMouse(Event& e);
    void TypeChar(uint8_t c);
    void InsertPaste(std::string_view text);
    void DeleteSelection();
    bool HasSelection() const { return selStart_ < selEnd_; }
    // Moves the caret; with `extend` the selection grows from its anchor, else it clears.
    void MoveCaret(size_t to, bool extend);
    int VisibleWidth() const;
    void ScrollToCaret();
    size_t PositionAt(int localX) const;
    void Changed();

    std::string text_;
    size_t capacity_;
    std::unique_ptr<Validator> validator_;
    bool fileNames_ = false;
    size_t caret_ = 0;
    size_t selStart_ = 0;
    size_t selEnd_ = 0;
    size_t anchor_ = 0;  // the fixed end of a selection being extended
    size_t first_ = 0;   // first byte shown
    bool insert_ = true;
};

}  // namespace atrel
