// The modal loop of an open menu. Levels run from the bar (or a pop-up's first box) to the
// deepest open box; every box above level 0 belongs to the session and exists exactly while
// its level is on the stack. Keys act on the deepest level, mouse events on the topmost
// level under the mouse. Every event read while open is consumed here.

#include "framework/views/menu_session.h"

#include "framework/core/keys.h"
#include "framework/views/application.h"
#include "framework/views/group.h"

namespace atrel {

MenuSession::MenuSession(Group& host, MenuBar* bar, const Menu& root)
    : host_(host), bar_(bar), root_(root) {}

// After a normal run the levels are already gone and this does nothing; it closes the boxes when a
// run is left early, for example by an exception.
MenuSession::~MenuSession() {
    CloseAll();
}

// Runs the menu from the bar. An index out of range falls back to the first title that is not a
// separator, and a menu without one returns 0 before anything is opened.
uint16_t MenuSession::RunBar(int index, bool open, bool pressed) {
    int count = static_cast<int>(root_.items.size());
    if (index < 0 || index >= count) index = NextEntry(root_, -1, 1);
    if (index < 0) return 0;
    // The bar's level has no box. It must be on the stack before SetCurrent, which writes to
    // levels_[0].
    levels_.push_back(Level{&root_, -1, nullptr});
    SetCurrent(0, index);
    pressed_ = pressed;
    if (open) OpenCurrent(0, false);
    // RunModal reaches Loop through MenuBar::RunLoop, so the bar's session pointer has to be set
    // before this call.
    uint16_t result = host_.RunModal(bar_);
    CloseAll();
    return result;
}

uint16_t MenuSession::RunPopup(const Rect& area) {
    // Placement works in the host's coordinates, so the screen area is converted before
    // PlaceLevel(0) reads it.
    popupArea_ = Rect(host_.ToLocal(area.a), host_.ToLocal(area.b));
    levels_.push_back(Level{&root_, -1, nullptr});
    // The level goes on the stack first because PlaceLevel measures the menu stored there.
    // SetCurrent in turn needs the box, so it comes last.
    MenuBox* box = AddBox(PlaceLevel(0), root_);
    levels_.back().box = box;
    SetCurrent(0, NextEntry(root_, -1, 1));
    // The box is already a child of the host, so RunModal leaves it in place and CloseAll destroys
    // it.
    uint16_t result = host_.RunModal(box);
    CloseAll();
    return result;
}

// Finish sets done_, which is tested between events, so the handler that called it runs to its end
// first. Without an application there is nothing to read from and the result is 0.
uint16_t MenuSession::Loop() {
    Application* app = Application::Current();
    if (app == nullptr) return 0;
    while (!done_) {
        Event e;
        app->NextEvent(e);
        if (e.what == evt::KeyDown) {
            OnKey(e.keyCode);
        } else if (e.what & evt::Mouse) {
            OnMouse(e);
        }
        // Commands and broadcasts read while the menu is open are dropped: nothing leaks
        // to the views behind it.
    }
    return result_;
}

View* MenuSession::ViewOf(size_t level) const {
    if (IsBarLevel(level)) return bar_;
    return levels_[level].box;
}

// Searches from the deepest level because nested boxes are added in front of their parents and may
// cover them.
int MenuSession::LevelAt(Point where) const {
    for (size_t k = levels_.size(); k-- > 0;) {
        View* v = ViewOf(k);
        if (v != nullptr && v->ContainsGlobal(where)) return static_cast<int>(k);
    }
    return -1;
}

int MenuSession::TitleWithAltKey(uint16_t code) const {
    // AltKeyOfTitle gives 0 for a title without an Alt key, so a code of 0 would match such a
    // title if it were let through.
    if (bar_ == nullptr || code == 0) return -1;
    for (size_t i = 0; i < root_.items.size(); ++i) {
        const MenuItem& item = root_.items[i];
        if (item.kind != MenuItem::Kind::Separator && AltKeyOfTitle(item.text) == code)
            return static_cast<int>(i);
    }
    return -1;
}

// Order matters: the movement keys come first, then the Alt keys of titles, then item keys from
// the whole tree, and last the hot letters of the deepest menu alone.
void MenuSession::OnKey(uint16_t code) {
    size_t top = Top();
    const Menu& menu = *levels_[top].menu;
    switch (code) {
        case key::Esc:
            if (top == 0) {
                Finish(0);
            } else {
                // CloseAbove keeps the level it is given, so top - 1 removes just the deepest box.
                // From a box directly under the bar this leaves the title highlighted.
                CloseAbove(top - 1);
            }
            return;
        case key::Left:
        case key::Right: {
            int step = code == key::Right ? 1 : -1;
            if (bar_ != nullptr) {
                // Must be read before CloseAbove, which removes the boxes that tell whether the
                // next title should open too.
                bool wasOpen = top > 0;
                CloseAbove(0);
                SetCurrent(0, NextEntry(root_, levels_[0].current, step));
                if (wasOpen) OpenCurrent(0, false);
            } else if (code == key::Left) {
                if (top > 0) CloseAbove(top - 1);
            } else {
                OpenCurrent(top, false);
            }
            return;
        }
        case key::Up:
        case key::Down:
            if (IsBarLevel(top)) {
                // Up opens the box with its last entry highlighted, Down with its first.
                OpenCurrent(0, code == key::Up);
            } else {
                SetCurrent(top, NextEntry(menu, levels_[top].current, code == key::Down ? 1 : -1));
            }
            return;
        case key::Home:
        case key::End:
            if (IsBarLevel(top)) CloseAbove(0);
            // Starting from -1, a step of 1 finds the first entry and a step of -1 wraps to the
            // last, separators skipped in both cases.
            SetCurrent(top, NextEntry(menu, -1, code == key::Home ? 1 : -1));
            return;
        case key::Enter:
            ChooseCurrent(top);
            return;
        default:
            break;
    }
    if (int title = TitleWithAltKey(code); title >= 0) {
        CloseAbove(0);
        SetCurrent(0, title);
        ChooseCurrent(0);
        return;
    }
    // Searches from the root, so a key works even when its item is in a submenu that is not open.
    // The key of a disabled item goes on to the hot letter test.
    if (uint16_t command = FindEnabledCommandByKey(root_, code)) {
        Finish(command);
        return;
    }
    if (int hot = FindHotLetter(menu, key::CharOf(code)); hot >= 0) {
        CloseAbove(top);
        SetCurrent(top, hot);
        ChooseCurrent(top);
    }
}

void MenuSession::OnMouse(const Event& e) {
    int level = LevelAt(e.mouse.where);
    switch (e.what) {
        case evt::MouseDown:
            if (level < 0) {
                Finish(0);
                return;
            }
            pressed_ = true;
            Track(static_cast<size_t>(level), e.mouse.where);
            return;
        case evt::MouseMove:
        case evt::MouseAuto:
            // Plain movement without a button changes nothing. Repeated MouseAuto events reach
            // Track here, which keeps a box scrolling while the button is held on its frame.
            if (pressed_ && e.mouse.buttons != 0 && level >= 0)
                Track(static_cast<size_t>(level), e.mouse.where);
            return;
        case evt::MouseUp:
            // Only a press made inside the menu chooses on release: the button that opened
            // a pop-up (say the middle button over an editor) must not pick an entry.
            if (pressed_ && level >= 0) Release(static_cast<size_t>(level), e.mouse.where);
            pressed_ = false;
            return;
        default:
            return;
    }
}

// `level` must come from LevelAt, which returns only levels that have a view.
void MenuSession::Track(size_t level, Point where) {
    View* view = ViewOf(level);
    Point local = view->ToLocal(where);
    if (IsBarLevel(level)) {
        int title = bar_->TitleAt(local.x);
        if (title < 0) return;
        // The second test opens the box of a title that is highlighted but closed. When the box is
        // already open, the same title is left alone instead of being rebuilt.
        if (title != levels_[0].current || levels_.size() == 1) {
            CloseAbove(0);
            SetCurrent(0, title);
            OpenCurrent(0, false);
        }
        return;
    }
    MenuBox* box = levels_[level].box;
    int entry = box->EntryAt(local);
    if (entry < 0) {
        // Held on the top or bottom frame of a box that scrolls: the next entry beyond it.
        if (local.x > 0 && local.x < box->Size().x - 1 &&
            (local.y == 0 || local.y == box->Size().y - 1))
            ScrollPast(level, local.y == 0 ? -1 : 1);
        return;
    }
    const MenuItem& item = levels_[level].menu->items[static_cast<size_t>(entry)];
    if (item.kind == MenuItem::Kind::Separator) return;
    // Staying on the same entry keeps its submenu open; only a different entry closes the deeper
    // boxes.
    if (entry != levels_[level].current) {
        CloseAbove(level);
        SetCurrent(level, entry);
    }
    // Top() == level means the submenu is not open yet; otherwise each movement over its entry
    // would destroy and recreate the box.
    if (item.kind == MenuItem::Kind::Submenu && Top() == level) OpenCurrent(level, false);
}

void MenuSession::ScrollPast(size_t level, int step) {
    MenuBox* box = levels_[level].box;
    const Menu& menu = *levels_[level].menu;
    const int count = static_cast<int>(menu.items.size());
    // The entry just outside the visible rows: with First() at 3 and 4 rows, 2 going up and 7
    // going down.
    int index = step < 0 ? box->First() - 1 : box->First() + box->Rows();
    while (index >= 0 && index < count &&
           menu.items[static_cast<size_t>(index)].kind == MenuItem::Kind::Separator)
        index += step;
    // When only separators or nothing lie beyond the edge, the box stays where it is.
    if (index < 0 || index >= count) return;
    CloseAbove(level);
    SetCurrent(level, index);
}

// Releasing on a submenu entry or a separator chooses nothing and leaves the menu open. So does a
// disabled item, though the highlight moves to it.
void MenuSession::Release(size_t level, Point where) {
    if (IsBarLevel(level)) return;  // a click on a title leaves its box open
    Point local = levels_[level].box->ToLocal(where);
    int entry = levels_[level].box->EntryAt(local);
    if (entry < 0) return;
    const MenuItem& item = levels_[level].menu->items[static_cast<size_t>(entry)];
    if (item.kind != MenuItem::Kind::Command) return;
    if (entry != levels_[level].current) {
        CloseAbove(level);
        SetCurrent(level, entry);
    }
    if (IsChoosable(item)) Finish(item.command);
}

// A box with only separators has no current entry, so the search goes on to its parent.
uint16_t MenuSession::HelpContext() const {
    for (size_t k = levels_.size(); k-- > 0;) {
        int current = levels_[k].current;
        if (current >= 0) return levels_[k].menu->items[static_cast<size_t>(current)].helpContext;
    }
    return 0;
}

// Keeps the level's current entry and its view's highlight equal. Deeper boxes are not closed
// here, so a caller changing the entry must call CloseAbove first.
void MenuSession::SetCurrent(size_t level, int index) {
    levels_[level].current = index;
    if (IsBarLevel(level)) {
        bar_->SetHighlight(index, true);
    } else {
        levels_[level].box->SetHighlighted(index);
    }
}

// Opens the submenu of the level's current entry as a new deepest level; false when there is no
// such entry or it has no submenu.
bool MenuSession::OpenCurrent(size_t level, bool fromEnd) {
    int current = levels_[level].current;
    if (current < 0) return false;
    const MenuItem& item = levels_[level].menu->items[static_cast<size_t>(current)];
    if (item.kind != MenuItem::Kind::Submenu || !item.submenu) return false;
    CloseAbove(level);
    // This refers to the menu data, not to the level stack, so it stays valid when levels_ grows
    // below.
    const Menu& sub = *item.submenu;
    levels_.push_back(Level{&sub, -1, nullptr});
    levels_.back().box = AddBox(PlaceLevel(Top()), sub);
    SetCurrent(Top(), NextEntry(sub, -1, fromEnd ? -1 : 1));
    return true;
}

// Works in the host's coordinates and needs the parent's current entry to be set. Level 0 is
// placed here only for a pop-up, since the bar has no box.
Rect MenuSession::PlaceLevel(size_t level) const {
    const Rect screen = host_.Extent();
    const Point size = MenuBoxSize(*levels_[level].menu);
    if (level == 0) return FitBoxIn(size, popupArea_, screen);
    const int current = levels_[level - 1].current;
    if (IsBarLevel(level - 1)) {
        Rect title = bar_->TitleRect(current);
        Point a = host_.ToLocal(bar_->ToGlobal(title.a));
        Point below = host_.ToLocal(bar_->ToGlobal({0, bar_->Size().y}));
        return PlaceBoxUnder(size, a.x, below.y, screen);
    }
    const MenuBox* parent = levels_[level - 1].box;
    // RowOf takes the parent's scroll into account: with its top at 5, its first shown entry 2 and
    // the current entry 4, the row is 5 + 3 = 8.
    return PlaceBoxBeside(size, parent->Bounds(),
                          parent->Bounds().a.y + parent->RowOf(current), screen);
}

void MenuSession::Relayout() {
    // Parents first: a submenu stands beside its parent's entry where the parent is now.
    for (size_t k = 0; k < levels_.size(); ++k) {
        MenuBox* box = levels_[k].box;
        if (box == nullptr) continue;
        // The size is worked out from the menu again, not from the present bounds, so a box that
        // was cut to a small screen can grow back.
        Rect bounds = FitMenuBoxHeight(PlaceLevel(k), host_.Extent());
        if (bounds != box->Bounds()) box->SetBounds(bounds);
        // The highlighted entry in view again; the rows below it follow the parent's scroll.
        box->ScrollToShow(levels_[k].current);
    }
}

// Shared by Enter, hot letters and the Alt keys of titles. A disabled item does nothing and the
// menu stays open.
void MenuSession::ChooseCurrent(size_t level) {
    int current = levels_[level].current;
    if (current < 0) return;
    const MenuItem& item = levels_[level].menu->items[static_cast<size_t>(current)];
    if (item.kind == MenuItem::Kind::Submenu) {
        OpenCurrent(level, false);
    } else if (IsChoosable(item)) {
        Finish(item.command);
    }
}

MenuBox* MenuSession::AddBox(const Rect& bounds, const Menu& menu) {
    auto* box = new MenuBox(FitMenuBoxHeight(bounds, host_.Extent()), menu);
    // Set before the box is inserted, so that it answers through the session from the moment it is
    // in the group.
    box->session_ = this;
    // The host now owns the box; the session keeps a plain pointer and must take the level off the
    // stack when it destroys the box.
    host_.Add(box);
    return box;
}

void MenuSession::CloseAbove(size_t level) {
    while (levels_.size() > level + 1) {
        MenuBox* box = levels_.back().box;
        // The level goes before its view, so that anything asking the session during the
        // destruction never meets a deleted box.
        levels_.pop_back();
        if (box != nullptr) DestroyView(box);
    }
    if (Application* app = Application::Current()) app->MarkDirty();
}

void MenuSession::CloseAll() {
    // Makes a second call harmless: RunBar and RunPopup close the levels, and the destructor calls
    // this again.
    if (levels_.empty()) return;
    CloseAbove(0);
    // CloseAbove(0) keeps level 0, so a pop-up's first box is destroyed here. For the bar the
    // pointer is null and the bar itself survives.
    if (MenuBox* box = levels_[0].box) DestroyView(box);
    levels_.clear();
    if (bar_ != nullptr) bar_->SetHighlight(-1, false);
    if (Application* app = Application::Current()) app->MarkDirty();
}

// Closes nothing, so callers may go on using their level and item. The boxes go in CloseAll once
// the modal run has returned.
void MenuSession::Finish(uint16_t command) {
    done_ = true;
    result_ = command;
}

}  // namespace atrel
