// Labels: painting with the highlight that follows the linked control's focus, and the hot
// letter and click that move the focus there. A label never takes the focus itself.

#include "framework/dialogs/label.h"

#include <cctype>

#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/core/screen_buffer.h"
#include "framework/views/group.h"

namespace atrel {

// A label's marked letter, or a click on the label, passes the focus to a linked control. IsHotKey
// matches the Alt combination, or the bare letter when the caller allows it; the typed letter is
// raised to upper case and compared with HotLetter's result as it stands. OnEvent then calls
// FocusLink, whose answer decides whether a key is consumed. Focus broadcasts trigger the repaint,
// and Paint reads the link's state afresh.
bool IsHotKey(std::string_view text, uint16_t keyCode, bool plainLetters) {
    char hot = HotLetter(text);
    if (hot == 0) return false;
    if (keyCode == key::AltCodeOf(hot)) return true;
    char c = key::CharOf(keyCode);
    if (!plainLetters || c == 0) return false;
    return std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(hot);
}

Label::Label(const Rect& bounds, std::string text, View* link)
    : View(bounds), text_(std::move(text)), link_(link) {
    options |= opt::PostProcess;
    // Without broadcasts the label would not learn that its link gained or lost the focus.
    eventMask |= evt::Broadcast;
}

bool Label::Highlighted() const {
    return link_ != nullptr && link_->Focused();
}

void Label::Paint(Canvas& canvas) {
    uint8_t attr = Attribute(Highlighted() ? 2 : 1);
    canvas.Fill(Extent(), ' ', attr);
    canvas.TildeText(1, 0, text_, attr, Attribute(3));
}

bool Label::FocusLink() {
    if (link_ == nullptr || link_->Owner() == nullptr) return false;
    // Refusing here leaves the hot key unconsumed, so another view can still use it.
    if ((link_->options & opt::Selectable) == 0 || link_->Has(state::Disabled)) return false;
    link_->Select();
    return true;
}

void Label::OnEvent(Event& e) {
    View::OnEvent(e);
    switch (e.what) {
        case evt::MouseDown:
            FocusLink();
            Consume(e);
            break;
        case evt::KeyDown:
            // Bare letters count as well; a focused input line consumes the letters it handles.
            if (IsHotKey(text_, e.keyCode, true) && FocusLink()) Consume(e);
            break;
        case evt::Broadcast:
            // Focus changes of other controls do not alter the highlight, so they cause no
            // repaint.
            if ((e.command == cmd::ReceivedFocus || e.command == cmd::ReleasedFocus) &&
                e.info == link_)
                Invalidate();
            break;
        default:
            break;
    }
}

std::string_view Label::PaletteMap() const {
    using namespace palette;
    static constexpr char map[] = {dlg::LabelNormal, dlg::LabelSelected, dlg::LabelShortcut};
    return {map, sizeof map};
}

}  // namespace atrel
