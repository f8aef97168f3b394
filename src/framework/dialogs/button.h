#pragma once
// A push button: a face of width-1 columns with its text centred, a shadow to the right and
// along the bottom row, so a 10-by-2 button has a 9-column face. Pressing it (Space or Enter
// while focused, its hot letter, a click released on it, or Enter anywhere in the dialog for
// the default button) posts its command as a command event, which its dialog then reads.
// A button whose command is disabled is drawn greyed and does nothing.
//
// The default role: the button built as default shows as default and answers cmd::Default
// while no other button has the focus; a button that gains the focus takes the role with a
// GrabDefault broadcast and gives it back with ReleaseDefault when it loses the focus.

#include <cstdint>
#include <string>

#include "framework/core/commands.h"
#include "framework/views/view.h"

namespace atrel {

class Button : public View {
  public:
    Button(const Rect& bounds, std::string text, uint16_t command, bool isDefault = false);

    const std::string& Text() const { return text_; }
    uint16_t Command() const { return command_; }
    bool IsDefault() const { return isDefault_; }
    // True while this button answers Enter for the dialog (drawn in the default colour).
    bool ShowsAsDefault() const { return isDefault_ && grabbedBy_ == nullptr; }
    bool CommandEnabled() const;

    // Acts as if clicked: posts the command when it is enabled.
    virtual void Press();

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    void SetStateFlag(uint16_t flag, bool on) override;
    std::string_view PaletteMap() const override;
    // The view's part, then the text, the command and whether it is the default button.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

  private:
    void TrackMouse(Event& e);
    void FollowCommandSet();

    std::string text_;
    uint16_t command_;
    bool isDefault_;
    bool pressed_ = false;             // drawn pressed while the mouse holds it
    const void* grabbedBy_ = nullptr;  // the focused button that took the default role
};

}  // namespace atrel
