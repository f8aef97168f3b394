// The shell's window commands. Every window opened here takes its number just before it is
// opened and gives it back when it fails; only New, Open and Retrieve respect the window
// limit, so command-line files and reopened files may go past 9.

#include "app/window_commands.h"

#include "app/menu_tree.h"
#include "app/message_box.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/core/commands.h"
#include "framework/dialogs/change_dir_dialog.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/gadgets/ascii_chart_window.h"
#include "framework/gadgets/calculator_window.h"
#include "framework/gadgets/calendar_window.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/menu.h"
#include "platform/file_mask.h"
#include "platform/paths.h"
#include "program/commands.h"
#include "program/help_contexts.h"
#include "program/shell_options.h"
#include "program/window_numbering.h"

namespace atrel {

EditorWindow* ClipboardWindow = nullptr;

namespace {

Desktop* TheDesktop() {
    return Application::Current()->DesktopView();
}

std::string OpenMask() {
    const std::string& ext = ShellOptionsRecord().DefaultExtension;
    return ext.empty() ? "*.txt" : "*." + ext;
}

// Inserts a utility window through the validating insertion.
void InsertUtility(Window* window, uint16_t helpContext) {
    window->helpContext = helpContext;
    if (View* valid = Application::Current()->ValidView(window)) TheDesktop()->Add(valid);
}

}  // namespace

EditorWindow* OpenEditorWindow(const std::string& fileName, bool visible, uint16_t number) {
    // A name longer than a path may be is not cut: the editor then fails to open it.
    auto* window = new EditorWindow(TheDesktop()->Extent(), fileName, number);
    if (Application::Current()->ValidView(window) == nullptr) {
        GiveBackNumber(number);
        return nullptr;
    }
    CountEditorWindow();
    if (!visible) window->Hide();
    TheDesktop()->Add(window);
    return window;
}

void AskOpenFile() {
    auto* dialog = new FileDialog(OpenMask(), "Open a file", "~N~ame",
                                  FileDialog::OpenButton | FileDialog::HelpButton, 100);
    DataRecord record{std::string()};
    if (RunDialog(dialog, &record) == cmd::Cancel) return;
    OpenEditorWindow(std::get<std::string>(record[0]), true, TakeWindowNumber());
}

void NewUntitledWindow() {
    OpenEditorWindow("", true, TakeWindowNumber());
}

void RetrieveFile() {
    if (WindowLimitReached()) {
        ReportTooManyFiles();
        return;
    }
    if (auto* window = dynamic_cast<EditorWindow*>(TheDesktop()->Current())) {
        Event close = Event::MakeCommand(cmd::Close, window);
        window->OnEvent(close);  // the user may keep it open; Open is offered either way
    }
    AskOpenFile();
}

void CloseAllWindows() {
    Desktop* desktop = TheDesktop();
    if (!desktop->IsValid(cmCloseAllWindows)) return;
    std::vector<View*> front_to_back = desktop->Children();
    for (View* view : front_to_back) {
        Event close = Event::MakeCommand(cmd::Close, view);
        view->OnEvent(close);
    }
}

void ShowClipboardWindow() {
    if (ClipboardWindow == nullptr) return;
    ClipboardWindow->Show();
    ClipboardWindow->Select();
}

void AskChangeDirectory() {
    auto* dialog = new ChangeDirDialog(true, 101);
    dialog->helpContext = hcChangeDirDialog;
    RunDialog(dialog);
}

void ReportTooManyFiles() {
    ShowInfoBox("Too many Open Files", "Please Close some of your files",
                "before attempting to open", "more Files !");
}

Rect LocalMenuRect(Point cursor, Point screen, int height) {
    int left = cursor.x + 6;
    int top = cursor.y + 1;
    int right = left + 24;
    int bottom = top + height;
    if (right > screen.x - 5) {
        right = left;
        left -= 24;
    }
    if (bottom > screen.y - 2) {
        bottom = top;
        top -= height;
    }
    if (top < 2) {
        top = 2;
        bottom = 2 + height;
    }
    return Rect(left, top, right, bottom);
}

void ShowLocalMenu() {
    Application* app = Application::Current();
    const Menu menu = LocalMenu();
    // 13 rows for the classic eleven entries in their frame, a row more for each entry added.
    const int height = static_cast<int>(menu.items.size()) + 2;
    Rect bounds = LocalMenuRect(app->TextCursorPosition(), app->Size(), height);
    uint16_t chosen = RunPopupMenu(bounds, menu);
    if (chosen != 0) app->PostEvent(Event::MakeCommand(chosen));
}

void OpenCalendar() {
    InsertUtility(new CalendarWindow(), hcCalendarWindow);
}
void OpenCalculator() {
    InsertUtility(new CalculatorWindow(), hcCalculatorWindow);
}
void OpenAsciiChart() {
    InsertUtility(new AsciiChartWindow(), hcAsciiChartWindow);
}

void OpenCommandLineFiles(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        std::string name = argument;
        // A directory asks for the Open dialog on "*.*", unless the mask no longer fits: the
        // name is then too long, and opening it fails as any such path does.
        if (!name.empty() && name.back() == '/' && FitsPathCapacity(name + "*.*")) name += "*.*";
        if (HasWildCards(name)) {
            AskOpenFile();
            continue;
        }
        OpenEditorWindow(FullPath(name), true, TakeWindowNumber());
    }
}

}  // namespace atrel
