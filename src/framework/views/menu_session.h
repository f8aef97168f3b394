#pragma once
// The modal run of an open menu: the bar (or a pop-up's first box) and the stack of boxes
// opened from it. One session drives every level from a single event loop, so nested
// submenus need no nested loops and a click anywhere is judged against all open levels.
// The session inserts its boxes into the host group (the application) and destroys them as
// levels close; nothing is left open when Run returns, even if the loop is left by an
// exception.

#include <cstdint>
#include <vector>

#include "framework/views/menu.h"
#include "framework/views/menu_box.h"

namespace atrel {

class Group;

class MenuSession {
  public:
    // `bar` nullptr makes a pop-up session over `root`; otherwise `root` is the bar's menu.
    MenuSession(Group& host, MenuBar* bar, const Menu& root);
    ~MenuSession();
    MenuSession(const MenuSession&) = delete;
    MenuSession& operator=(const MenuSession&) = delete;

    // Bar session: highlights title `index` (-1: the first) and opens its box when `open`;
    // `pressed` tells that a mouse button went down on the bar to start it.
    uint16_t RunBar(int index, bool open, bool pressed);
    // Pop-up session: the first box is placed in `area` (FitBoxIn) on the host.
    uint16_t RunPopup(const Rect& area);

    // Places every open box again as it would be placed if opened now (after a resize):
    // under its title, beside its parent's entry or in the pop-up's area, whole where the
    // host has room for it.
    void Relayout();

    // The help context of the deepest level with a highlighted entry; 0 when none.
    uint16_t HelpContext() const;

    // The event loop, run as the modal view's RunLoop (the bar, or the pop-up's first box)
    // inside Group::RunModal, which makes that view the host's focus meanwhile; returns
    // the chosen command or 0.
    uint16_t Loop();
    // Ends the loop with `command` as the choice.
    void Finish(uint16_t command);

  private:
    struct Level {
        const Menu* menu = nullptr;
        int current = -1;
        MenuBox* box = nullptr;  // nullptr for the bar's level
    };

    void OnKey(uint16_t code);
    void OnMouse(const Event& e);
    void Track(size_t level, Point where);
    void Release(size_t level, Point where);

    bool IsBarLevel(size_t level) const { return bar_ != nullptr && level == 0; }
    View* ViewOf(size_t level) const;
    size_t Top() const { return levels_.size() - 1; }
    int LevelAt(Point where) const;
    int TitleWithAltKey(uint16_t code) const;

    void SetCurrent(size_t level, int index);
    // Opens the box of the highlighted entry of `level` when it is a submenu (closing any
    // deeper level first); the new box highlights its last entry when `fromEnd`, otherwise
    // its first. False when the entry is not a submenu.
    bool OpenCurrent(size_t level, bool fromEnd);
    // Enter on the highlighted entry: a submenu opens, an enabled command ends the session.
    void ChooseCurrent(size_t level);
    // Highlights the first entry past the shown ones of a scrolled box, upwards (`step`
    // -1) or downwards (1), skipping separators.
    void ScrollPast(size_t level, int step);
    void CloseAbove(size_t level);
    void CloseAll();
    MenuBox* AddBox(const Rect& bounds, const Menu& menu);
    // Where the box of `level` (from 1, or 0 for a pop-up) goes, before its height is cut.
    Rect PlaceLevel(size_t level) const;

    Group& host_;
    MenuBar* bar_;
    const Menu& root_;
    std::vector<Level> levels_;
    bool done_ = false;
    bool pressed_ = false;  // a button went down inside the menu and is still held
    Rect popupArea_;        // a pop-up's area, in the host's coordinates
    uint16_t result_ = 0;
};

}  // namespace atrel
