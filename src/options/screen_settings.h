#pragma once
// The screen mode, the colours and the mouse: Toggle Video (command 206), the Colors dialog
// (command 1008) and the Mouse options dialog (command 1007). None of them is saved in
// Atrel.CFG; the screen mode word, the palette and the colour dialog's last selection are
// what the desktop file stores (Application::ScreenMode, the palette string the caller
// passes to ChangeColours, LastColourSelection), the mouse settings live only for the run.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/geometry.h"
#include "framework/dialogs/colour_group.h"
#include "platform/adapter.h"

namespace atrel {

class Application;
class MemoryView;

// The rows of the tall text mode: 43 on the EGA adapters (ega, ega64, egamono), else 50.
int TallRowsFor(Adapter adapter);
// Where the free-memory display sits on a screen of `size`: 9 columns of the last row,
// ending one column before the right edge.
Rect MemoryDisplayBounds(Point size);

// Switches between 25 rows and the adapter's 43 or 50 by turning the screen mode's 8x8-font
// bit (mode::Font8x8) over; does nothing on an adapter without a high-resolution mode. The
// free-memory display (`memoryDisplay`, nullptr for none) is destroyed first and made anew
// at the new bottom line, and the pointer follows. A terminal that does not resize leaves
// the mode and the layout as they were. True when the mode changed.
bool ToggleVideo(Application& app, MemoryView*& memoryDisplay);

// The program's colour groups: "Desktop", "Menus", "Dialogs/Calc", "Editor", "Ascii table"
// and "Calendar".
std::vector<ColourGroup> ShellColourGroups();

// Runs the Colors dialog (help context 12300) over the desktop on `palette`, which it
// changes unless the dialog ends with Cancel; then the whole screen is drawn again. On a
// screen without colours (black and white or monochrome mode) the dialog offers the
// renditions instead of colours. True when the palette was taken.
bool ChangeColours(Application& app, std::string& palette);

// Runs the Mouse options dialog (help context 12299) over the desktop with the
// reverse-buttons flag as its data; OK stores the check box back into the flag. The speed
// bar changes the double-click delay at once (Cancel puts it back).
void ChangeMouseOptions(Application& app);

}  // namespace atrel
