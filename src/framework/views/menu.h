#pragma once
// Menus as data, and the views that show them: the menu bar on the top line, the boxes that
// drop from it (and from each other), and pop-up menus. An item's key works while the menu is
// closed as long as its command is enabled; disabled items are greyed and cannot be chosen.
// While a menu is open, the highlighted entry's help context is the current one.

#include <cstdint>
#include <memory>
#include <string>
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

class MenuBox;

// The top line. Pre-processes keys: item keys become commands (when enabled), Alt+hot letter
// opens that submenu; cmd::Menu (F10) activates it with the first title highlighted.
class MenuBar : public View {
public:
    MenuBar(const Rect& bounds, Menu menu);
    ~MenuBar() override;

    const Menu& Contents() const { return menu_; }
    // Opens the menu modally, starting at the submenu at `index` (-1: just highlight the
    // first title); returns the chosen command (0 for none) after posting it.
    uint16_t Activate(int index, bool openSubmenu);

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    uint16_t CurrentHelpContext() const override;
    std::string_view PaletteMap() const override;

private:
    Menu menu_;
    int highlighted_ = -1;
    bool active_ = false;
    friend class MenuBox;
};

// Runs a pop-up menu at `bounds` (screen coordinates) over the whole application; returns the
// chosen command, 0 when closed without a choice. Disabled items cannot be chosen.
uint16_t RunPopupMenu(const Rect& bounds, const Menu& menu);

}  // namespace atrel
