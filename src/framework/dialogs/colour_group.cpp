// The standard colour item lists. The names follow the order of the palette layout, so an
// item's entry is always its set's first entry plus its place in the list.

#include "framework/dialogs/colour_group.h"

#include <array>
#include <string_view>

#include "framework/core/palette.h"

namespace atrel {

namespace {

// Entries are handed out by position alone: with firstEntry 2, the name at index 3 gets entry 5.
// Inserting or moving a name therefore shifts which palette entry the names after it edit.
std::vector<ColourItem> Numbered(const std::string_view* names, size_t count, int firstEntry) {
    std::vector<ColourItem> items;
    for (size_t i = 0; i < count; ++i)
        items.push_back({std::string(names[i]), static_cast<uint8_t>(firstEntry + i)});
    return items;
}

constexpr std::array<std::string_view, 6> kMenuNames = {
    "Normal", "Disabled", "Shortcut", "Selected", "Selected disabled", "Shortcut selected"};

// For the set that starts at 8, these six names take entries 8 to 13.
constexpr std::array<std::string_view, 6> kWindowNames = {"Frame passive",    "Frame active",
                                                          "Frame icons",      "Scroll bar page",
                                                          "Scroll bar icons", "Normal text"};

// Dialog entries 2 (frame active, which is also the background) to 30.
constexpr std::array<std::string_view, 29> kDialogNames = {
    "Frame/background", "Frame icons",    "Scroll bar page",  "Scroll bar icons",
    "Static text",      "Label normal",   "Label selected",   "Label shortcut",
    "Button normal",    "Button default", "Button selected",  "Button disabled",
    "Button shortcut",  "Button shadow",  "Cluster normal",   "Cluster selected",
    "Cluster shortcut", "Input normal",   "Input selected",   "Input arrow",
    "History button",   "History sides",  "History bar page", "History bar icons",
    "List normal",      "List focused",   "List selected",    "List divider",
    "Information pane"};
// This catches a name added or dropped, but not two names swapped; their order has to be checked
// against the palette layout by hand.
static_assert(kDialogNames.size() == palette::dlg::InformationPane - palette::dlg::FrameActive + 1);

}  // namespace

// A single entry needs no numbering, so the item is built directly.
std::vector<ColourItem> DesktopColourItems() {
    return {{"Color", palette::app::Desktop}};
}

std::vector<ColourItem> MenuColourItems() {
    return Numbered(kMenuNames.data(), kMenuNames.size(), palette::app::MenuNormal);
}

std::vector<ColourItem> WindowColourItems(uint8_t firstEntry) {
    return Numbered(kWindowNames.data(), kWindowNames.size(), firstEntry);
}

// firstEntry is the set's entry 1, while the names start at its entry 2, hence the offset of
// FrameActive - 1 = 1. For the set at 32, "Frame/background" gets 33 and "Information pane", 28
// places later, gets 61.
std::vector<ColourItem> DialogColourItems(uint8_t firstEntry) {
    return Numbered(kDialogNames.data(), kDialogNames.size(),
                    firstEntry + palette::dlg::FrameActive - 1);
}

}  // namespace atrel
