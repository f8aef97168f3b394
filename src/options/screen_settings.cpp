// Toggle Video and the Colors and Mouse options commands. Every change goes through the
// framework (the screen mode, the dialogs' data records), and a dialog that cannot be made
// for lack of memory changes nothing: RunDialog then gives the out-of-memory response.

#include "options/screen_settings.h"

#include "framework/core/commands.h"
#include "framework/core/palette.h"
#include "framework/dialogs/colour_dialog.h"
#include "framework/dialogs/mouse_dialog.h"
#include "framework/gadgets/memory_view.h"
#include "framework/views/application.h"
#include "program/help_contexts.h"

namespace atrel {

int TallRowsFor(Adapter adapter) {
    switch (adapter) {
        case Adapter::Ega:
        case Adapter::Ega64:
        case Adapter::EgaMono:
            return 43;
        default:
            return 50;
    }
}

Rect MemoryDisplayBounds(Point size) {
    return Rect(size.x - 10, size.y - 1, size.x - 1, size.y);
}

bool ToggleVideo(Application& app, MemoryView*& memoryDisplay) {
    if (!AdapterHasHighResolution()) return false;
    if (memoryDisplay != nullptr) {
        DestroyView(memoryDisplay);
        memoryDisplay = nullptr;
    }
    const auto mode = static_cast<uint16_t>(app.ScreenMode() ^ mode::Font8x8);
    const bool changed = app.SetScreenMode(mode, TallRowsFor(CurrentAdapter()));
    memoryDisplay = new MemoryView(MemoryDisplayBounds(app.Size()));
    app.Add(memoryDisplay);
    return changed;
}

std::vector<ColourGroup> ShellColourGroups() {
    std::vector<ColourItem> calendar = WindowColourItems(palette::app::CyanWindow);
    calendar.push_back({"Current day", palette::app::CyanWindow + palette::win::SelectedText - 1});
    return {
        {"Desktop", DesktopColourItems()},
        {"Menus", MenuColourItems()},
        {"Dialogs/Calc", DialogColourItems(palette::app::GrayDialog)},
        {"Editor", WindowColourItems(palette::app::BlueWindow)},
        {"Ascii table", WindowColourItems(palette::app::GrayWindow)},
        {"Calendar", std::move(calendar)},
    };
}

bool ChangeColours(Application& app, std::string& palette) {
    const bool monochrome = palette::VariantForMode(app.ScreenMode()) != palette::Variant::Colour;
    auto* dialog = new ColourDialog(ShellColourGroups(), monochrome);
    dialog->helpContext = hcColorsDialog;
    DataRecord record{palette};
    if (RunDialog(dialog, &record) == cmd::Cancel) return false;
    if (const auto* edited = std::get_if<std::string>(&record.front())) palette = *edited;
    // Every view is drawn again from the new palette, and the terminal is sent every cell.
    app.ScreenDriver().Invalidate();
    app.MarkDirty();
    return true;
}

void ChangeMouseOptions(Application& app) {
    auto* dialog = new MouseDialog();
    dialog->helpContext = hcMouseDialog;
    DataRecord record{static_cast<uint16_t>(app.reverseButtons ? 1 : 0)};
    if (RunDialog(dialog, &record) == cmd::Cancel) return;
    if (const auto* bits = std::get_if<uint16_t>(&record.front()))
        app.reverseButtons = (*bits & 1) != 0;
}

}  // namespace atrel
