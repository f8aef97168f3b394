// The history button: opening the pop-up over its line and recording the line's text when
// the dialog ends. The line is always focused before the pop-up opens, so the text chosen
// lands in the control the user sees highlighted.

#include "framework/dialogs/history_button.h"

#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/dialogs/history_store.h"
#include "framework/dialogs/history_window.h"
#include "framework/dialogs/input_line.h"
#include "framework/views/group.h"

namespace atrel {

namespace {
// A click on the button, or Down in its line, runs a modal pop-up and puts the entry chosen there
// into the line. Both ways lead to OpenList, which focuses the line, takes the rectangle from
// PopupBounds, runs the pop-up in the owner and copies the choice out before destroying it.
// Recording is separate: it happens only on the cmd::RecordHistory broadcast, so picking an entry
// does not reorder the stored list.
constexpr int PopupRowsBelow = 7;
constexpr int MinPopupWidth = 5;
constexpr int MinPopupHeight = 3;
}  // namespace

HistoryButton::HistoryButton(const Rect& bounds, InputLine* link, uint8_t list)
    : View(bounds), link_(link), list_(list) {
    // Down is pressed while the line, not the button, has the focus, so the button has to see keys
    // the focused view left unhandled.
    options |= opt::PostProcess;
}

Rect HistoryButton::PopupBounds() const {
    if (link_ == nullptr || Owner() == nullptr) return {};
    Rect r = link_->Bounds();
    // A line at columns 10 to 30 and rows 5 to 6 (ends exclusive) gives columns 9 to 31 and rows 4
    // to 13; in an owner 12 rows high the intersection cuts the bottom to 11.
    r = Rect(r.a.x - 1, r.a.y - 1, r.b.x + 1, r.b.y + PopupRowsBelow);
    const Point size = Owner()->Size();
    return r.Intersection(Rect(0, 1, size.x, size.y - 1));
}

bool HistoryButton::OpenList() {
    Group* owner = Owner();
    if (owner == nullptr || link_ == nullptr || link_->Owner() != owner) return false;
    link_->Select();
    // Select may not succeed, and a pop-up over an unfocused line would put its text where the
    // user is not looking.
    if (owner->Current() != link_) return false;
    const Rect r = PopupBounds();
    // At 5 by 3 the frame still leaves the list an interior of 3 columns and one row.
    if (r.Width() < MinPopupWidth || r.Height() < MinPopupHeight) return false;
    auto* popup = new HistoryWindow(r, list_, link_->Text());
    const uint16_t result = owner->RunModal(popup);
    // Copied by value because the list holding the text goes away with the pop-up.
    const std::string chosen = popup->Chosen();
    DestroyView(popup);
    if (result != cmd::Ok || chosen.empty()) return false;
    link_->SetText(chosen);
    link_->SelectAll(true);
    return true;
}

void HistoryButton::Paint(Canvas& canvas) {
    const uint8_t arrow = Attribute(1);
    const uint8_t sides = Attribute(2);
    const int width = Size().x;
    canvas.Fill(Extent(), ' ', sides);
    canvas.Put(0, 0, SideLeftGlyph, sides);
    canvas.Put(width / 2, 0, ArrowGlyph, arrow);
    if (width > 2) canvas.Put(width - 1, 0, SideRightGlyph, sides);
}

void HistoryButton::OnEvent(Event& e) {
    View::OnEvent(e);
    switch (e.what) {
        case evt::MouseDown:
            OpenList();
            Consume(e);
            break;
        case evt::KeyDown:
            if (e.keyCode == key::Down && link_ != nullptr && link_->Focused()) {
                OpenList();
                Consume(e);
            }
            break;
        case evt::Broadcast:
            if (e.command == cmd::RecordHistory && link_ != nullptr)
                SharedHistory().Add(list_, link_->Text());
            break;
        default:
            break;
    }
}

std::string_view HistoryButton::PaletteMap() const {
    using namespace palette;
    static constexpr char map[] = {dlg::HistoryArrow, dlg::HistorySides};
    return {map, sizeof map};
}

}  // namespace atrel
