// Saving and loading the desktop file. A save gathers the whole file in memory and commits
// it through the safe writer, so the old file is replaced by a complete new one or left as
// it was. A load takes its steps in the file's order and, once past the counters, leaves the
// window numbering describing exactly the editor windows on the desktop, whatever happened.

#include "options/desktop_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "editor/editor_view.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/core/commands.h"
#include "framework/dialogs/colour_selection.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/file_names.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/dialogs/history_store.h"
#include "framework/memory/memory_budget.h"
#include "framework/streams/input_file_stream.h"
#include "framework/streams/object_stream.h"
#include "framework/streams/output_file_stream.h"
#include "framework/views/application.h"
#include "framework/views/background.h"
#include "framework/views/desktop.h"
#include "platform/safe_file_writer.h"
#include "program/window_numbering.h"

namespace atrel {

namespace {

// The messages. The message box centres the first line itself; character 13 breaks a line
// and character 3 centres the line after a break.
constexpr char kCouldNotCreate[] = "Could not create %s";
constexpr char kCouldNotOpen[] = "Could not open desktop file \r\r\003%s";
constexpr char kInvalidFile[] = "Error: Invalid Desktop file.";
constexpr char kReadError[] = "Error reading desktop file";

bool IsClipboardWindow(const View* view) {
    const auto* window = dynamic_cast<const EditorWindow*>(view);
    return window != nullptr && window->EditorPane != nullptr &&
           static_cast<const EditorView*>(window->EditorPane) == ClipboardLink;
}

// The numbering the editor windows on the desktop call for: their count (the clipboard's
// window included), the highest number among them, and every lower number not in use as
// free, the smallest to be taken first.
void RecountEditorWindows(const Desktop& desktop) {
    std::vector<uint16_t> used;
    int16_t count = 0;
    for (const View* view : desktop.Children()) {
        const auto* window = dynamic_cast<const EditorWindow*>(view);
        if (window == nullptr) continue;
        ++count;
        if (window->Number() > 0) used.push_back(static_cast<uint16_t>(window->Number()));
    }
    const uint16_t highest = used.empty() ? 0 : *std::max_element(used.begin(), used.end());
    std::vector<uint16_t>& free = FreeWindowNumbers();
    free.clear();
    for (uint16_t n = highest; n-- > 1;)
        if (std::find(used.begin(), used.end(), n) == used.end()) free.push_back(n);
    HighestWindowNumber() = static_cast<int16_t>(highest);
    EditorWindowCount() = count;
    if (highest == 0) DisableCommands(CurrentFileCommands());
}

// Step 8: the windows. False when the user kept a window open.
bool RestoreWindows(DesktopHost& host, InputFileStream& in) {
    Application& app = host.App();
    Desktop* desktop = app.DesktopView();
    if (!desktop->IsValid(cmd::Close)) return false;
    // The clipboard's window only hides; every other window closes.
    std::vector<View*> frontToBack = desktop->Children();
    for (View* view : frontToBack) {
        Event close = Event::MakeCommand(cmd::Close, view);
        view->OnEvent(close);
    }

    ObjectReader reader(in);
    while (View* view = reader.ReadObject()) {
        if (View* valid = app.ValidView(view)) {
            desktop->AddBefore(valid, desktop->BackgroundView());
            desktop->KeepInside(valid);  // saved on a larger screen: moved back in
        }
    }
    // Each insertion took the focus; the front-most window is the one to have it.
    desktop->ResetCurrent();

    std::string palette = in.ReadString();
    std::string& shown = host.Palette();
    if (palette.size() > shown.size()) {
        in.MarkFormatError();  // entries the program does not have
    } else if (!palette.empty()) {
        shown.replace(0, palette.size(), palette);
        app.Invalidate();
    }
    return true;
}

}  // namespace

SaveResult WriteDesktopFile(DesktopHost& host, std::string_view fileName) {
    Application& app = host.App();
    Desktop* desktop = app.DesktopView();

    OutputFileStream out{std::string(fileName)};
    out.Write(DesktopSignature, DesktopSignatureSize);
    out.WriteWord(app.ScreenMode());
    out.WriteWord(static_cast<uint16_t>(HighestWindowNumber()));
    out.WriteWord(static_cast<uint16_t>(EditorWindowCount()));
    ObjectWriter writer(out);
    for (const View* view : desktop->Children()) {
        if (view == desktop->BackgroundView() || IsClipboardWindow(view)) continue;
        writer.WriteObject(view);
    }
    writer.WriteWord(0);
    out.WriteString(host.Palette());
    out.WriteString(StoredColourSelection(LastColourSelection()));
    SharedHistory().Write(out);
    return writer.Failed() ? SaveResult{SaveError::Write, {}} : out.Commit();
}

void ReportDesktopSaveFailure(DesktopHost& host, std::string_view fileName) {
    host.ShowError(kCouldNotCreate, {ShownName(fileName)});
}

bool SaveDesktop(DesktopHost& host, std::string_view fileName) {
    if (fileName.empty()) return false;
    // Nothing has touched the disk yet, so giving up here leaves the old file whole.
    if (memory::LowMemory()) return true;
    // A desktop that was not saved is said so, whether the file could not be created or
    // not written: silence would lose the layout at the next start.
    if (!WriteDesktopFile(host, fileName).Ok()) ReportDesktopSaveFailure(host, fileName);
    return true;
}

bool LoadDesktop(DesktopHost& host, std::string_view fileName) {
    if (fileName.empty()) return false;
    Application& app = host.App();
    InputFileStream in(fileName);
    if (memory::LowMemory()) {
        app.OutOfMemory();
        return false;
    }
    if (!in.IsOpen()) {
        host.ShowError(kCouldNotOpen, {ShownName(fileName)});
        return false;
    }
    char signature[DesktopSignatureSize];
    in.Read(signature, sizeof signature);
    if (in.Failed() || std::memcmp(signature, DesktopSignature, DesktopSignatureSize) != 0) {
        host.ShowError(kInvalidFile, {});
        return false;
    }

    // Only the line count can differ between two screens of this program.
    const uint16_t screenMode = in.ReadWord();
    if ((screenMode ^ app.ScreenMode()) & mode::Font8x8) host.ToggleVideo();
    HighestWindowNumber() = static_cast<int16_t>(in.ReadWord());
    EditorWindowCount() = static_cast<int16_t>(in.ReadWord());

    const bool restored = RestoreWindows(host, in);
    RecountEditorWindows(*app.DesktopView());
    if (!restored) return false;

    const std::string selection = in.ReadString();
    if (!selection.empty()) {
        bool valid = false;
        std::optional<ColourSelection> parsed = ParseColourSelection(selection, valid);
        if (valid)
            SetLastColourSelection(std::move(parsed));
        else
            in.MarkFormatError();
    }
    // A count beyond the store, or entries that break its layout, make the file damaged.
    if (!SharedHistory().Read(in)) in.MarkFormatError();

    if (in.Failed()) {
        host.ShowError(kReadError, {});
        return false;
    }
    return true;
}

namespace {

// The desktop file dialog: the name chosen, or empty when it was cancelled.
std::string AskDesktopFile(const char* title, uint16_t buttons) {
    auto* dialog = new FileDialog("*.dsk", title, "~F~ile Name", buttons | FileDialog::HelpButton,
                                  DesktopFileHistory);
    DataRecord record{std::string("*.dsk")};
    if (RunDialog(dialog, &record) == cmd::Cancel || record.empty()) return {};
    const auto* chosen = std::get_if<std::string>(&record[0]);
    return chosen != nullptr ? *chosen : std::string();
}

}  // namespace

void SaveDesktopAs(DesktopHost& host) {
    std::string name = AskDesktopFile("Save a Desktop file", FileDialog::OkButton);
    if (!name.empty()) SaveDesktop(host, name);
}

void OpenDesktop(DesktopHost& host) {
    std::string name = AskDesktopFile("Open a Desktop file", FileDialog::OpenButton);
    if (!name.empty()) LoadDesktop(host, name);
}

}  // namespace atrel
