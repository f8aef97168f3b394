// Buttons: the face-and-shadow painting (pressed: shifted right, no shadow), the keys and
// clicks that press, and the default role. A press never acts on a disabled command: the
// enabled set is tested at the moment of pressing, not only when it was last drawn.

#include "framework/dialogs/button.h"

#include <algorithm>

#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/dialogs/label.h"
#include "framework/views/group.h"

namespace atrel {

namespace {
// Keys, clicks and broadcasts all end in Press, which posts the button's command as an event.
// OnEvent sorts the input and hands a mouse press to TrackMouse, which holds control until the
// drag ends. The Disabled flag mirrors the command set: the constructor sets it first and
// FollowCommandSet updates it on a CommandSetChanged broadcast. The default role moves by
// broadcasts that SetStateFlag sends through the owner, and the default button remembers the
// holder in grabbedBy_.
constexpr uint8_t LowerHalfBlock = 220;
constexpr uint8_t UpperHalfBlock = 223;
constexpr uint8_t FullBlock = 219;
}  // namespace

Button::Button(const Rect& bounds, std::string text, uint16_t command, bool isDefault)
    : View(bounds), text_(std::move(text)), command_(command), isDefault_(isDefault) {
    options |= opt::Selectable | opt::FirstClick | opt::PostProcess;
    // Default, GrabDefault, ReleaseDefault and CommandSetChanged arrive as broadcasts, so the mask
    // must let them in.
    eventMask |= evt::Broadcast;
    if (!CommandEnabled()) View::SetStateFlag(state::Disabled, true);
}

bool Button::CommandEnabled() const {
    return IsCommandEnabled(command_);
}

void Button::Press() {
    if (!CommandEnabled()) return;
    PostEvent(Event::MakeCommand(command_, this));
}

void Button::Paint(Canvas& canvas) {
    // The command set is asked as well as the flag, so the button is greyed even if the flag has
    // not caught up yet.
    const bool disabled = Has(state::Disabled) || !CommandEnabled();
    uint8_t face = disabled           ? Attribute(4)
                   : Focused()        ? Attribute(3)
                   : ShowsAsDefault() ? Attribute(2)
                                      : Attribute(1);
    uint8_t hot = disabled ? face : Attribute(5);
    uint8_t shadow = Attribute(6);

    const int width = Size().x;
    const int height = Size().y;
    // A 10-by-2 button gets a 9-by-1 face: columns 0 to 8 when raised, 1 to 9 when pressed, where
    // it covers the shadow column.
    const int faceWidth = std::max(1, width - 1);
    const int faceRows = std::max(1, height - 1);
    const int shift = pressed_ ? 1 : 0;

    canvas.Fill(Extent(), ' ', shadow);
    canvas.Fill(Rect(shift, 0, shift + faceWidth, faceRows), ' ', face);
    int textWidth = TildeWidth(text_);
    // Centring rounds down: "O~K~" is 2 cells wide, so in a 9-column face it starts at (9 - 2) / 2
    // = 3. A text wider than the face starts at its left edge and is cut by the clip of the inner
    // canvas.
    int x = shift + std::max(0, (faceWidth - textWidth) / 2);
    Canvas inside = canvas.Sub(Rect(shift, 0, shift + faceWidth, faceRows), this);
    // The inner canvas already starts at the shift, so it is taken off x again.
    inside.TildeText(x - shift, (faceRows - 1) / 2, text_, face, hot);

    // The bottom shadow starts at column 1, which leaves column 0 blank and makes the shadow look
    // offset from the face.
    if (!pressed_ && height > 1) {
        for (int y = 0; y < faceRows; ++y)
            canvas.Put(width - 1, y, y == 0 ? LowerHalfBlock : FullBlock, shadow);
        for (int col = 1; col < width; ++col) canvas.Put(col, height - 1, UpperHalfBlock, shadow);
    }
}

void Button::TrackMouse(Event& e) {
    pressed_ = true;
    Invalidate();
    bool inside = true;
    while (WaitMouse(e, evt::MouseMove | evt::MouseAuto)) {
        // The button is redrawn only when the pointer crosses its edge, not on each move.
        bool now = Extent().Contains(ToLocal(e.mouse.where));
        if (now != inside) {
            inside = now;
            pressed_ = inside;
            Invalidate();
        }
    }
    // The release point decides, since it may differ from the last move seen; a cancelled drag
    // then overrides it.
    if (e.what == evt::MouseUp) inside = Extent().Contains(ToLocal(e.mouse.where));
    if (DragCancelled(e)) inside = false;
    pressed_ = false;
    Invalidate();
    if (inside) Press();
}

void Button::FollowCommandSet() {
    bool disabled = !CommandEnabled();
    // Nothing is redrawn when the flag already agrees, as one command set change may not concern
    // this button.
    if (disabled != Has(state::Disabled)) {
        SetStateFlag(state::Disabled, disabled);
        Invalidate();
    }
}

void Button::OnEvent(Event& e) {
    View::OnEvent(e);
    switch (e.what) {
        case evt::MouseDown:
            // A click on a disabled button is still consumed, so it goes no further.
            if (!CommandEnabled()) {
                Consume(e);
                break;
            }
            if (!Focused()) Select();
            TrackMouse(e);
            Consume(e);
            break;
        case evt::KeyDown:
            // With the focus, the key is consumed even if Press posts nothing. The hot key branch
            // below instead leaves the key alone when the command is disabled.
            if (Focused() && (e.keyCode == key::Enter || key::CharOf(e.keyCode) == ' ')) {
                Press();
                Consume(e);
            } else if (IsHotKey(text_, e.keyCode, true) && CommandEnabled()) {
                Press();
                Consume(e);
            }
            break;
        case evt::Broadcast:
            switch (e.command) {
                case cmd::Default:
                    // The broadcast is consumed only when the button acts on it; otherwise it
                    // stays available to other views.
                    if (ShowsAsDefault() && CommandEnabled()) {
                        Press();
                        Consume(e);
                    }
                    break;
                case cmd::GrabDefault:
                    if (isDefault_ && e.info != this) {
                        grabbedBy_ = e.info;
                        Invalidate();
                    }
                    break;
                case cmd::ReleaseDefault:
                    // Only the current holder can give the role back. If B grabs it before A's
                    // release arrives, grabbedBy_ is already B and A's release is ignored.
                    if (isDefault_ && e.info == grabbedBy_) {
                        grabbedBy_ = nullptr;
                        Invalidate();
                    }
                    break;
                case cmd::CommandSetChanged:
                    FollowCommandSet();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Button::SetStateFlag(uint16_t flag, bool on) {
    bool wasFocused = Focused();
    View::SetStateFlag(flag, on);
    // Comparing the focus before and after the base call keeps a repeated set or clear from
    // sending a second broadcast.
    if ((flag & state::Focused) == 0 || Focused() == wasFocused) return;
    Invalidate();
    // The default button needs no grab, since it shows as default unless another button holds the
    // role. Without an owner there is nobody to tell.
    if (isDefault_ || Owner() == nullptr) return;
    Event b = Event::MakeBroadcast(on ? cmd::GrabDefault : cmd::ReleaseDefault, this);
    Owner()->OnEvent(b);
}

std::string_view Button::PaletteMap() const {
    using namespace palette;
    // The order is fixed by Paint: Attribute(1) is the first entry, and Attribute(6), the shadow,
    // the last.
    static constexpr char map[] = {dlg::ButtonNormal,   dlg::ButtonDefault,  dlg::ButtonSelected,
                                   dlg::ButtonDisabled, dlg::ButtonShortcut, dlg::ButtonShadow};
    return {map, sizeof map};
}

}  // namespace atrel
