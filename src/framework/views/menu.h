#pragma once
// Menus as data, and the views that show them: the menu bar on the top line, the boxes that
// drop from it (and from each other), and pop-up menus. An item's key works while the menu is
// closed as long as its command is enabled; disabled items are greyed and cannot be chosen.
// While a menu is open, the highlighted entry's help context is the current one.
//
// Look. The bar is one row in palette entry 1 of its own palette (application entry 2);
// titles start at column 1, each drawn as a blank, the title, a blank, so two blanks stand
// between neighbouring titles and the highlight covers the title and its two blanks. A bar
// too narrow for that layout (under 49 columns for the program's titles) goes compact: the
// first title at column 0 and one blank between titles, which both highlights share. A box
// is a single-line frame around one row per entry: a blank, the text (hot letter in the
// shortcut colour), at least two blanks, the key text right-aligned, a blank; a submenu
// entry ends in character 16 instead of a key text; a separator is a ├───┤ line. Colours
// (own palette, mapped to application entries 2-7): 1 normal, 2 disabled, 3 shortcut,
// 4 selected, 5 selected disabled, 6 shortcut selected. Boxes cast a shadow.
//
// Modal use. Activate and RunPopupMenu read every event through Application::NextEvent
// (which runs idle while nothing waits) and consume all of them until the menu closes, so
// nothing reaches the views behind. Keys: Left/Right move between the bar's titles (an open
// box follows, also from a nested box); Up/Down/Enter open a title's box; in a box Up/Down
// move over the entries (separators skipped, wrapping), Home/End go to the first/last,
// Enter or the hot letter chooses (a submenu opens as a box beside its entry); Esc closes
// one level (the bar stays highlighted after its box closes); Alt+hot letter of a title
// jumps to that title; an item key of the tree chooses its item when enabled; other keys
// are dropped. In a pop-up, Right opens a highlighted submenu and Left closes a nested box.
// Mouse: a press or drag over a title opens it, a drag over entries highlights them (and
// opens submenus), a release on an enabled item chooses it, a press outside every menu
// closes the whole menu. A release chooses only after a press on the menu itself (on a
// title or in a box), so the button that opened a pop-up cannot pick an entry by being let
// go.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/views/view.h"

namespace atrel {

struct Menu;

struct MenuItem {
    enum class Kind { Command, Submenu, Separator };
    Kind kind = Kind::Separator;
    std::string text;     // tildes mark the hot letter
    std::string keyText;  // shown right-aligned
    uint16_t keyCode = 0;
    uint16_t command = 0;
    uint16_t helpContext = 0;
    std::shared_ptr<Menu> submenu;
};

struct Menu {
    std::vector<MenuItem> items;
};

MenuItem MenuCommand(std::string text, std::string keyText, uint16_t keyCode, uint16_t command,
                     uint16_t helpContext);
MenuItem MenuSubmenu(std::string text, uint16_t helpContext, std::vector<MenuItem> items);
MenuItem MenuSeparator();

// --- lookups over menu data (no views involved) ---

// Every entry of the tree, submenus' entries included, separators included.
size_t CountMenuItems(const Menu& menu);
// The command of the first item in the tree (depth first, in order) whose key code is
// `keyCode` and whose command is enabled; 0 when there is none.
uint16_t FindEnabledCommandByKey(const Menu& menu, uint16_t keyCode);
// The first entry whose hot letter is `letter` (either case), or -1.
int FindHotLetter(const Menu& menu, char letter);
// The Alt key that opens a top-level title: Alt+letter or Alt+digit for its hot letter,
// Alt+Space (0200) for character 240; 0 when the title has no such key.
uint16_t AltKeyOfTitle(std::string_view text);
// Whether an entry can be chosen now: an enabled command item or a submenu.
bool IsChoosable(const MenuItem& item);
// The entry after (`step` 1) or before (-1) `from` that is not a separator, wrapping; `from`
// -1 starts before the first entry. -1 when the menu has no such entry.
int NextEntry(const Menu& menu, int from, int step);

// --- box geometry (screen coordinates) ---

// The size of a box showing `menu`, frame included.
Point MenuBoxSize(const Menu& menu);
// Keeps a rectangle on the screen: moved left and up as needed, never past the top left.
Rect KeepOnScreen(Rect box, const Rect& screen);
// A box dropped under a bar title whose highlight starts at `titleX`, top row `top`: its
// frame starts one column left of the highlight, so the entries' texts line up with the
// title's.
Rect PlaceBoxUnder(Point size, int titleX, int top, const Rect& screen);
// A nested box beside `parent`, its first entry on the row `itemY` of its parent entry: to
// the right of the parent box, or to its left when there is no room on the right.
Rect PlaceBoxBeside(Point size, const Rect& parent, int itemY, const Rect& screen);
// A box taller than the screen's rows between the top and the bottom line is cut to them,
// from row 1 (it then scrolls); any other box is left as it is.
Rect FitMenuBoxHeight(const Rect& box, const Rect& screen);
// A pop-up box in `area`: at the area's left (top) edge when its width (height) fits in the
// area, otherwise ending at the area's right (bottom) edge; then kept on the screen.
Rect FitBoxIn(Point size, const Rect& area, const Rect& screen);

class MenuBox;
class MenuSession;

// The top line. Pre-processes keys: item keys become commands (when enabled), Alt+hot letter
// opens that submenu; cmd::Menu (F10) activates it with the first title highlighted.
class MenuBar : public View {
  public:
    MenuBar(const Rect& bounds, Menu menu);
    ~MenuBar() override;

    const Menu& Contents() const { return menu_; }
    // Opens the menu modally. `index` -1 highlights the first title with its box closed;
    // otherwise title `index` is highlighted and, with `openSubmenu`, its box opened.
    // Returns the chosen command (0 for none) after posting it as a command event. Does
    // nothing (returns 0) while the menu is already open or without an application.
    uint16_t Activate(int index, bool openSubmenu);
    // True while the menu runs (Activate has not returned).
    bool IsOpen() const { return session_ != nullptr; }
    // The highlighted title while open, -1 otherwise.
    int Highlighted() const { return active_ ? highlighted_ : -1; }

    // Title geometry in local coordinates: the highlight area of title `index` (a blank,
    // the title, a blank), and the title under local column `x` (-1 for none).
    Rect TitleRect(int index) const;
    int TitleAt(int x) const;
    // The column after the last title's highlight area (local).
    int TitlesEnd() const;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    // While open: the highlighted entry's context (see MenuSession); else the bar's own.
    uint16_t CurrentHelpContext() const override;
    std::string_view PaletteMap() const override;
    // The modal run of an open menu (entered through Group::RunModal by Activate); ends
    // the menu without a choice when nothing is open.
    uint16_t RunLoop() override;
    // Ends an open menu with `command` as its choice.
    void FinishModal(uint16_t command) override;

  private:
    friend class MenuSession;
    // True when the titles with two blanks between them do not fit the bar's width.
    bool Compact() const;
    // The column where title `index`'s text starts.
    int TitleTextX(int index) const;
    void SetHighlight(int index, bool active);
    // `pressed`: started by a button going down on the bar, so its release may choose.
    uint16_t ActivateWith(int index, bool openSubmenu, bool pressed);

    Menu menu_;
    int highlighted_ = -1;
    bool active_ = false;
    MenuSession* session_ = nullptr;
    size_t charged_ = 0;  // general-budget bytes charged for the items
};

// Runs a pop-up menu at `bounds` (screen coordinates, see FitBoxIn) over the whole
// application; returns the chosen command, 0 when closed without a choice or without an
// application. Disabled items cannot be chosen. Nothing is posted.
uint16_t RunPopupMenu(const Rect& bounds, const Menu& menu);

}  // namespace atrel
