#pragma once
// What the colour dialog offers: named groups of named items, each item naming one entry of
// the application palette (1-based, see framework/core/palette.h). The standard item lists
// cover the desktop, the menus, a window set and a dialog set; a program builds its groups
// from them.

#include <cstdint>
#include <string>
#include <vector>

namespace atrel {

struct ColourItem {
    std::string name;
    uint8_t entry = 0;  // application palette entry, 1-based
    friend bool operator==(const ColourItem&, const ColourItem&) = default;
};

struct ColourGroup {
    std::string name;
    std::vector<ColourItem> items;
};

// "Color": the desktop background (entry 1).
std::vector<ColourItem> DesktopColourItems();
// "Normal", "Disabled", "Shortcut", "Selected", "Selected disabled", "Shortcut selected":
// entries 2-7.
std::vector<ColourItem> MenuColourItems();
// The six window items, "Frame passive" to "Normal text", for the window set whose first
// entry is `firstEntry` (8 blue, 16 cyan, 24 gray).
std::vector<ColourItem> WindowColourItems(uint8_t firstEntry);
// The dialog items "Frame/background" to "Information pane" for the dialog set whose first
// entry is `firstEntry` (32 gray, 64 blue, 96 cyan): its entries 2 to 30, since entry 1 (the
// passive frame) never shows while a dialog runs.
std::vector<ColourItem> DialogColourItems(uint8_t firstEntry);

}  // namespace atrel
