// The menu box view: frame, entries, separators and the highlight, drawn from the menu data
// each time (so a command enabled or disabled meanwhile shows at the next paint). A box only
// draws and hit-tests; choosing and moving belong to the menu session that opened it.

#include "framework/views/menu_box.h"

#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/core/palette.h"
#include "framework/views/menu_session.h"

namespace atrel {

namespace {
constexpr uint8_t kHorizontal = 196;
constexpr uint8_t kVertical = 179;
constexpr uint8_t kTopLeft = 218;
constexpr uint8_t kTopRight = 191;
constexpr uint8_t kBottomLeft = 192;
constexpr uint8_t kBottomRight = 217;
constexpr uint8_t kTeeLeft = 195;
constexpr uint8_t kTeeRight = 180;
constexpr uint8_t kSubmenuArrow = 16;

// Own palette entries.
constexpr uint8_t kNormal = 1, kDisabled = 2, kShortcut = 3, kSelected = 4, kSelectedDisabled = 5,
                  kShortcutSelected = 6;
}  // namespace

MenuBox::MenuBox(const Rect& bounds, const Menu& menu) : View(bounds), menu_(&menu) {
    eventMask = evt::Broadcast;
    state_ |= state::Shadow;
}

void MenuBox::SetHighlighted(int index) {
    if (index == highlighted_) return;
    highlighted_ = index;
    Invalidate();
}

int MenuBox::EntryAt(Point local) const {
    int index = local.y - 1;
    if (local.x <= 0 || local.x >= Size().x - 1) return -1;
    if (index < 0 || index >= static_cast<int>(menu_->items.size())) return -1;
    return index;
}

void MenuBox::Paint(Canvas& canvas) {
    int w = Size().x;
    int h = Size().y;
    uint8_t frame = Attribute(kNormal);
    canvas.Fill(Extent(), ' ', frame);
    canvas.Put(0, 0, kTopLeft, frame);
    canvas.Put(w - 1, 0, kTopRight, frame);
    canvas.Put(0, h - 1, kBottomLeft, frame);
    canvas.Put(w - 1, h - 1, kBottomRight, frame);
    for (int x = 1; x < w - 1; ++x) {
        canvas.Put(x, 0, kHorizontal, frame);
        canvas.Put(x, h - 1, kHorizontal, frame);
    }
    for (int y = 1; y < h - 1; ++y) {
        canvas.Put(0, y, kVertical, frame);
        canvas.Put(w - 1, y, kVertical, frame);
    }
    for (int i = 0; i < static_cast<int>(menu_->items.size()); ++i) PaintEntry(canvas, i);
}

void MenuBox::PaintEntry(Canvas& canvas, int index) {
    const MenuItem& item = menu_->items[static_cast<size_t>(index)];
    int w = Size().x;
    int y = RowOf(index);
    if (item.kind == MenuItem::Kind::Separator) {
        uint8_t attr = Attribute(kNormal);
        canvas.Put(0, y, kTeeLeft, attr);
        for (int x = 1; x < w - 1; ++x) canvas.Put(x, y, kHorizontal, attr);
        canvas.Put(w - 1, y, kTeeRight, attr);
        return;
    }
    bool highlighted = index == highlighted_;
    bool disabled = item.kind == MenuItem::Kind::Command &&
                    (item.command == 0 || !IsCommandEnabled(item.command));
    uint8_t attr, hot;
    if (disabled) {
        attr = hot = Attribute(highlighted ? kSelectedDisabled : kDisabled);
    } else {
        attr = Attribute(highlighted ? kSelected : kNormal);
        hot = Attribute(highlighted ? kShortcutSelected : kShortcut);
    }
    canvas.Fill(Rect(1, y, w - 1, y + 1), ' ', attr);
    canvas.TildeText(2, y, item.text, attr, hot);
    if (item.kind == MenuItem::Kind::Submenu) {
        canvas.Put(w - 3, y, kSubmenuArrow, attr);
    } else if (!item.keyText.empty()) {
        canvas.Text(w - 2 - static_cast<int>(item.keyText.size()), y, item.keyText, attr);
    }
}

void MenuBox::OnEvent(Event& e) {
    if (e.what == evt::Broadcast && e.command == cmd::CommandSetChanged) Invalidate();
}

uint16_t MenuBox::CurrentHelpContext() const {
    if (session_ != nullptr) return session_->HelpContext();
    if (highlighted_ >= 0 && highlighted_ < static_cast<int>(menu_->items.size()))
        return menu_->items[static_cast<size_t>(highlighted_)].helpContext;
    return helpContext;
}

uint16_t MenuBox::RunLoop() {
    return session_ != nullptr ? session_->Loop() : 0;
}

void MenuBox::FinishModal(uint16_t command) {
    if (session_ != nullptr) {
        session_->Finish(command);
    } else {
        View::FinishModal(command);
    }
}

std::string_view MenuBox::PaletteMap() const {
    return palette::MenuMap();
}

}  // namespace atrel
