// The menu box view: frame, entries, separators and the highlight, drawn from the menu data
// each time (so a command enabled or disabled meanwhile shows at the next paint). A box only
// draws and hit-tests; choosing and moving belong to the menu session that opened it.

#include "framework/views/menu_box.h"

#include <algorithm>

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
constexpr uint8_t kMoreAbove = 24;
constexpr uint8_t kMoreBelow = 25;

// Own palette entries.
constexpr uint8_t kNormal = 1, kDisabled = 2, kShortcut = 3, kSelected = 4, kSelectedDisabled = 5,
                  kShortcutSelected = 6;
}  // namespace

// The box keeps a pointer to the menu, not a copy. It asks for broadcasts alone, because the
// session's loop reads keys and mouse events itself.
MenuBox::MenuBox(const Rect& bounds, const Menu& menu) : View(bounds), menu_(&menu) {
    eventMask = evt::Broadcast;
    state_ |= state::Shadow;
}

// The frame takes two rows. A box less than two rows high gives 0, not a negative count, and
// ScrollToShow then leaves its row arithmetic out.
int MenuBox::Rows() const {
    return std::max(0, Size().y - 2);
}

// Moves the first shown entry only when `index` lies outside the rows. With 10 entries, 4 rows and
// first_ 0, index 6 gives 6 - 4 + 1 = 3, so entries 3 to 6 show. An index of -1 requests no entry,
// but the clamp below still applies.
void MenuBox::ScrollToShow(int index) {
    const int count = static_cast<int>(menu_->items.size());
    const int rows = Rows();
    int first = first_;
    if (index >= 0 && index < count && rows > 0) {
        if (index < first) first = index;
        if (index >= first + rows) first = index - rows + 1;
    }
    // Keeps the box full after it has grown: with 10 entries, 8 rows and first 6, the limit is 2,
    // so the last 8 entries show. When everything fits, the limit is 0.
    first = std::clamp(first, 0, std::max(0, count - rows));
    if (first == first_) return;
    first_ = first;
    Invalidate();
}

void MenuBox::SetBounds(const Rect& bounds) {
    View::SetBounds(bounds);
    ScrollToShow(highlighted_);
}

// Scrolling comes before the equality test, so naming the current entry again still brings it back
// into view.
void MenuBox::SetHighlighted(int index) {
    ScrollToShow(index);
    if (index == highlighted_) return;
    highlighted_ = index;
    Invalidate();
}

// Row 1 is the first shown entry: with first_ at 3, row 2 is entry 4. Separators are returned too,
// so the caller has to filter them out.
int MenuBox::EntryAt(Point local) const {
    if (local.x <= 0 || local.x >= Size().x - 1) return -1;
    if (local.y < 1 || local.y > Rows()) return -1;
    int index = local.y - 1 + first_;
    // A box may have more rows than the menu has entries; the spare rows belong to none.
    if (index >= static_cast<int>(menu_->items.size())) return -1;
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
    // The bounds may have changed since the last highlight (the screen shrank).
    ScrollToShow(highlighted_);
    const int count = static_cast<int>(menu_->items.size());
    // One past the last entry shown; the smaller of the two keeps a tall box from reading beyond
    // the menu.
    const int last = std::min(count, first_ + Rows());
    for (int i = first_; i < last; ++i) PaintEntry(canvas, i);
    // The arrows replace a frame character, so they must be drawn after the frame.
    if (first_ > 0) canvas.Put(w / 2, 0, kMoreAbove, frame);
    if (last < count) canvas.Put(w / 2, h - 1, kMoreBelow, frame);
}

// Expects an entry that is scrolled into view; for another one RowOf would name a frame row or a
// row outside the box.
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
    // Command 0 counts as disabled without asking the command set. A submenu is never greyed, even
    // when its own entries are.
    bool disabled = item.kind == MenuItem::Kind::Command &&
                    (item.command == 0 || !IsCommandEnabled(item.command));
    uint8_t attr, hot;
    if (disabled) {
        attr = hot = Attribute(highlighted ? kSelectedDisabled : kDisabled);
    } else {
        attr = Attribute(highlighted ? kSelected : kNormal);
        hot = Attribute(highlighted ? kShortcutSelected : kShortcut);
    }
    // Columns 1 to w - 2 take the highlight, so the side frames keep their colour.
    canvas.Fill(Rect(1, y, w - 1, y + 1), ' ', attr);
    canvas.TildeText(2, y, item.text, attr, hot);
    if (item.kind == MenuItem::Kind::Submenu) {
        canvas.Put(w - 3, y, kSubmenuArrow, attr);
    } else if (!item.keyText.empty()) {
        // In a box 20 wide, a key text of 3 characters starts at column 15 and ends at 17, leaving
        // 18 blank before the frame at 19. The submenu arrow also stands at 17.
        canvas.Text(w - 2 - static_cast<int>(item.keyText.size()), y, item.keyText, attr);
    }
}

void MenuBox::OnEvent(Event& e) {
    if (e.what == evt::Broadcast && e.command == cmd::CommandSetChanged) Invalidate();
}

// The session is asked first because the highlight that counts may be in a deeper box than this
// one.
uint16_t MenuBox::CurrentHelpContext() const {
    if (session_ != nullptr) return session_->HelpContext();
    if (highlighted_ >= 0 && highlighted_ < static_cast<int>(menu_->items.size()))
        return menu_->items[static_cast<size_t>(highlighted_)].helpContext;
    return helpContext;
}

uint16_t MenuBox::RunLoop() {
    return session_ != nullptr ? session_->Loop() : 0;
}

// With a session this only records the result; the session's loop then ends and its owner closes
// the boxes.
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
