#pragma once
// The application palette and the maps that views use to reach it.
//
// A view's palette is a string of indexes into its owner's palette; the application's palette
// holds the attributes. Entries 1-127 are the framework's, in three variants (colour, black
// and white, monochrome); a program may append its own (the help window's 128-135).
//
// Application entries:
//   1          desktop background
//   2-7        menus: normal, disabled, shortcut, selected, selected disabled, shortcut
//              selected (the menu bar, menu boxes and the status line use them)
//   8-15       blue window set   } each: frame passive, frame active, frame icons, scroll
//   16-23      cyan window set   }       bar page, scroll bar icons, normal text, selected
//   24-31      gray window set   }       text, reserved (see `win` below)
//   32-63      gray dialog set   } each 32 entries in the order of `dlg` below
//   64-95      blue dialog set   }
//   96-127     cyan dialog set   }
//
// A window maps its eight entries onto one window set (WindowMap); a dialog maps its 32 onto
// one dialog set (DialogMap). A control inside a dialog names dialog entries (dlg::...) in
// its own palette string, e.g. a label's map could be {dlg::LabelNormal, dlg::LabelSelected,
// dlg::LabelShortcut}.

#include <cstdint>
#include <string_view>

namespace atrel::palette {

enum class Variant { Colour, BlackWhite, Mono };

// The variant the mode byte selects: 7 monochrome, 2 black and white, anything else colour.
Variant VariantForMode(uint16_t mode);

// The framework's 127 application entries for a variant (entry 1 first).
std::string_view Standard(Variant variant);
inline constexpr int StandardSize = 127;

// The attribute shown for an index outside a palette: it makes the mistake visible.
inline constexpr uint8_t ErrorAttribute = 0xCF;

// --- application entry numbers ---
namespace app {
inline constexpr uint8_t Desktop = 1;
inline constexpr uint8_t MenuNormal = 2;
inline constexpr uint8_t MenuDisabled = 3;
inline constexpr uint8_t MenuShortcut = 4;
inline constexpr uint8_t MenuSelected = 5;
inline constexpr uint8_t MenuSelectedDisabled = 6;
inline constexpr uint8_t MenuShortcutSelected = 7;
inline constexpr uint8_t BlueWindow = 8;  // first entry of each set
inline constexpr uint8_t CyanWindow = 16;
inline constexpr uint8_t GrayWindow = 24;
inline constexpr uint8_t GrayDialog = 32;
inline constexpr uint8_t BlueDialog = 64;
inline constexpr uint8_t CyanDialog = 96;
inline constexpr uint8_t HelpWindow = 128;  // appended by the program
}  // namespace app

// --- entries of a window's palette (1-based, 8 entries) ---
namespace win {
inline constexpr uint8_t FramePassive = 1;
inline constexpr uint8_t FrameActive = 2;
inline constexpr uint8_t FrameIcons = 3;
inline constexpr uint8_t ScrollBarPage = 4;
inline constexpr uint8_t ScrollBarIcons = 5;
inline constexpr uint8_t NormalText = 6;
inline constexpr uint8_t SelectedText = 7;
inline constexpr uint8_t Reserved = 8;
inline constexpr int Size = 8;
}  // namespace win

// --- entries of a dialog's palette (1-based, 32 entries) ---
namespace dlg {
inline constexpr uint8_t FramePassive = 1;
inline constexpr uint8_t FrameActive = 2;
inline constexpr uint8_t FrameIcons = 3;
inline constexpr uint8_t ScrollBarPage = 4;
inline constexpr uint8_t ScrollBarIcons = 5;
inline constexpr uint8_t StaticText = 6;
inline constexpr uint8_t LabelNormal = 7;
inline constexpr uint8_t LabelSelected = 8;  // highlighted: its control has the focus
inline constexpr uint8_t LabelShortcut = 9;
inline constexpr uint8_t ButtonNormal = 10;
inline constexpr uint8_t ButtonDefault = 11;
inline constexpr uint8_t ButtonSelected = 12;
inline constexpr uint8_t ButtonDisabled = 13;
inline constexpr uint8_t ButtonShortcut = 14;
inline constexpr uint8_t ButtonShadow = 15;
inline constexpr uint8_t ClusterNormal = 16;
inline constexpr uint8_t ClusterSelected = 17;
inline constexpr uint8_t ClusterShortcut = 18;
inline constexpr uint8_t InputNormal = 19;
inline constexpr uint8_t InputSelected = 20;
inline constexpr uint8_t InputArrows = 21;
inline constexpr uint8_t HistoryArrow = 22;
inline constexpr uint8_t HistorySides = 23;
inline constexpr uint8_t HistoryBarPage = 24;
inline constexpr uint8_t HistoryBarIcons = 25;
inline constexpr uint8_t ListNormal = 26;
inline constexpr uint8_t ListFocused = 27;
inline constexpr uint8_t ListSelected = 28;
inline constexpr uint8_t ListDivider = 29;
inline constexpr uint8_t InformationPane = 30;
inline constexpr uint8_t ClusterDisabled = 31;
inline constexpr uint8_t Reserved = 32;
inline constexpr int Size = 32;
}  // namespace dlg

// --- maps onto the application palette ---
// Window set 0 blue, 1 cyan, 2 gray: an 8-entry map onto entries 8-15, 16-23 or 24-31.
std::string_view WindowMap(int set);
inline constexpr int BlueSet = 0;
inline constexpr int CyanSet = 1;
inline constexpr int GraySet = 2;
// Dialog set 0 gray, 1 blue, 2 cyan: a 32-entry map onto entries 32-63, 64-95 or 96-127.
std::string_view DialogMap(int set);
inline constexpr int GrayDialogSet = 0;
inline constexpr int BlueDialogSet = 1;
inline constexpr int CyanDialogSet = 2;
// The menu views' map: entries 1-6 onto application entries 2-7.
std::string_view MenuMap();

}  // namespace atrel::palette
