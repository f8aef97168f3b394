#pragma once
// A label names another control. Its hot letter (the one between tildes) focuses that
// control: with Alt from anywhere in the dialog, alone when the focused control lets the
// letter pass (an input line keeps its letters). A click on the label does the same. The
// label is highlighted while its control has the focus.

#include <string>

#include "framework/views/view.h"

namespace atrel {

class Label : public View {
  public:
    // `link` is a sibling in the same dialog; it must outlive the label or be nullptr.
    Label(const Rect& bounds, std::string text, View* link);

    View* Link() const { return link_; }
    const std::string& Text() const { return text_; }

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    std::string_view PaletteMap() const override;

  private:
    // Focuses the linked control when it can take the focus; false when it cannot.
    bool FocusLink();
    bool Highlighted() const;

    std::string text_;
    View* link_;
};

// True when `keyCode` is the hot key of a tilde text: Alt with its hot letter, or (when
// `plainLetters` is set) the hot letter itself in either case.
bool IsHotKey(std::string_view text, uint16_t keyCode, bool plainLetters);

}  // namespace atrel
