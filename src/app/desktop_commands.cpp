// The desktop file's entry points in the shell. Invariant: every entry point acts through
// one ShellDesktopHost, so the save, the load and the dialogs all reach the same palette,
// message boxes and free-memory display as the rest of the program.

#include "app/desktop_commands.h"

#include <cassert>

#include "app/message_box.h"
#include "app/shell_app.h"
#include "app/shell_palette.h"
#include "app/tamil_view.h"
#include "editor/editor_stream.h"
#include "framework/gadgets/framework_stream_types.h"
#include "framework/streams/object_stream.h"
#include "options/screen_settings.h"
#include "framework/memory/memory_budget.h"
#include "platform/directories.h"
#include "platform/own_files.h"

namespace atrel {

Application& ShellDesktopHost::App() {
    return app_;
}

std::string& ShellDesktopHost::Palette() {
    return ShellPaletteForMode(app_.ScreenMode());
}

void ShellDesktopHost::ToggleVideo() {
    atrel::ToggleVideo(app_, app_.MemoryDisplay);
}

void ShellDesktopHost::ShowError(const std::string& format,
                                 const std::vector<std::string>& arguments) {
    ShellMessageBox(format, arguments, mbError | mbOkButton);
}

void RegisterStreamTypes() {
    // Both sets are fixed in the program; a clash is a mistake in their tables.
    [[maybe_unused]] const bool framework = RegisterFrameworkStreamTypes();
    [[maybe_unused]] const bool editor = RegisterEditorStreamTypes();
    [[maybe_unused]] const bool tamil = RegisterTamilViewStreamTypes();
    assert(framework && editor && tamil);
}

std::string ProgramDesktopFile(const ShellApp& app) {
    return OwnFileToRead(app.ExeDirectory(), DesktopFileName);
}

void LoadProgramDesktop(ShellApp& app) {
    const std::string name = ProgramDesktopFile(app);
    if (!FileExists(name)) return;
    ShellDesktopHost host(app);
    LoadDesktop(host, name);
}

void SaveProgramDesktop(ShellApp& app) {
    // Nothing has touched the disk yet, so giving up here leaves the old file whole.
    if (memory::LowMemory()) return;
    ShellDesktopHost host(app);
    std::string path;
    const SaveResult saved = SaveOwnFile(
        app.ExeDirectory(), DesktopFileName,
        [&host](const std::string& place) { return WriteDesktopFile(host, place); }, path);
    if (!saved.Ok()) ReportDesktopSaveFailure(host, path);
}

void AskSaveDesktopAs(ShellApp& app) {
    ShellDesktopHost host(app);
    SaveDesktopAs(host);
}

void AskOpenDesktop(ShellApp& app) {
    ShellDesktopHost host(app);
    OpenDesktop(host);
}

}  // namespace atrel
