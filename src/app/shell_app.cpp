// ShellApp: the start-up sequence, the shutdown, idle work and the command dispatch table.
// Start-up runs in a fixed order (displays, command states, prompt mark, options, start-up
// directory, start-up box); the destructor shows the copyright box before the framework goes
// down and returns to the launch directory last.

#include "app/shell_app.h"

#include <algorithm>

#include "app/desktop_commands.h"
#include "app/help_support.h"
#include "app/info_boxes.h"
#include "app/menu_tree.h"
#include "app/message_box.h"
#include "app/modifier_context.h"
#include "app/shell_dialog_hook.h"
#include "app/shell_palette.h"
#include "app/tamil_view.h"
#include "framework/terminal/pasted_text.h"
#include "romanise/romanise.h"
#include "framework/core/keys.h"
#include "app/word_choices.h"
#include "app/shell_status_line.h"
#include "app/shell_tool_host.h"
#include "app/window_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_view.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/core/clock.h"
#include "framework/dialogs/file_names.h"
#include "framework/gadgets/clock_view.h"
#include "framework/gadgets/memory_view.h"
#include "framework/views/desktop.h"
#include "framework/views/menu.h"
#include "framework/views/status_line.h"
#include "options/screen_settings.h"
#include "platform/adapter.h"
#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/own_files.h"
#include "program/commands.h"
#include "program/launch_directory.h"
#include "program/shell_options.h"
#include "program/window_numbering.h"
#include "tools/dos_shell.h"
#include "tools/tool_runner.h"

namespace atrel {

// Ties the framework's application hooks to the program's features. The constructor builds the
// views and loads the settings; after that each event is fetched by NextEvent and handed to
// OnEvent, where the base class goes first and the command table takes what is left. Idle passes,
// modifier changes and resizes all end in the same check of whether the clock and the memory count
// have room. The two displays are kept as plain pointers, and the clipboard and the editor's
// dialog hook are globals set at start-up and reset by the destructor, so order matters at both
// ends.
const CommandSet StartupDisabledCommands = {
    cmCutBlock,     cmCopyBlock,     cmPasteBlock,      cmUndoEdit, cmClearBlock,
    cmSaveFile,     cmSaveFileAs,    cmCloseAllWindows, cmFindText, cmReplaceText,
    cmRepeatSearch, cmTransliterate, cmViewFile,        cmPrintFile};

ShellApp::ShellApp(Driver& driver, std::vector<std::string> arguments) : OptionsApp(driver) {
    ResetColourState();
    // Called from this body and not from the base constructor, because only here do virtual calls
    // such as BuildMenuBar reach this class's overrides.
    Initialise();
    RegisterStreamTypes();
    CreateDisplays();
    DisableCommands(StartupDisabledCommands);
    if (!AdapterHasHighResolution()) DisableCommand(cmToggleVideo);
    // Set before the first editor window is opened, which happens in CreateClipboard, so a request
    // from any editor is answered by the program's own boxes.
    EditorDialogHook = ShellDialogHook;
    // Pasted or typed Tamil, which code page 437 cannot hold, is held as its romanised
    // spelling, so that transliterating it gives the Tamil back.
    SetTextConverter([](std::string_view utf8) {
        // Romanising comes first, while the text is still UTF-8; PastedText then works on the
        // romanised result. In the other order the Tamil letters would already be lost.
        return PastedText(romanise::RomaniseTamilIn(utf8));
    });
    CreateClipboard();
    MarkPrompt();
    // Done before the switch to the start-up directory below, so relative names are still met in
    // the directory the program was launched from.
    OpenCommandLineFiles(arguments);
    LoadOptions();
    // Needs the options just loaded, since the start-up directory is one of them.
    SwitchDirectory(LaunchDirectory, ShellOptionsRecord().StartupDirectory);
    LoadProgramDesktop(*this);
    // Posted and not shown directly: the box then opens from the event loop, once the object is
    // fully built.
    PostCommand(cmStartupBox);
}

ShellApp::~ShellApp() {
    // The derived destructor's body runs before the base class is torn down, so the desktop this
    // box needs is still there.
    ShowCopyrightInfo();
    // Back to where the program was started, without testing that the directory still
    // exists; the framework then takes the windows, desktop, menu bar and status line down.
    ChangeDirectory(LaunchDirectory);
    // The windows go down with the framework; nothing may reach them through the globals.
    ClipboardLink = nullptr;
    ClipboardWindow = nullptr;
    // ShellDialogHook reaches for the application's desktop, so it must not stay installed once
    // that desktop goes away.
    EditorDialogHook = DefaultDialogHook;
}

// On an 80 by 25 screen the clock takes columns 71 to 79 of the top row, and the memory count
// columns 70 to 78 of the bottom row, leaving the last column free. ApplyScreenSize repeats these
// rectangles, and ShowDisplaysWhereRoom uses the same offsets 9 and 10, so all three must change
// together.
void ShellApp::CreateDisplays() {
    Point size = Size();
    TimeDisplay = new ClockView(Rect(size.x - 9, 0, size.x, 1));
    Add(TimeDisplay);
    MemoryDisplay = new MemoryView(Rect(size.x - 10, size.y - 1, size.x - 1, size.y));
    Add(MemoryDisplay);
    ShowDisplaysWhereRoom();
}

void ShellApp::ShowDisplaysWhereRoom() {
    const int w = Size().x;
    // Acts only when the state has to change, as this runs on every idle pass and would otherwise
    // show or hide the views again each time.
    auto showIf = [](View* v, bool room) {
        if (room && !v->Visible()) v->Show();
        if (!room && v->Visible()) v->Hide();
    };
    if (TimeDisplay != nullptr) {
        const MenuBar* bar = MenuBarView();
        // At 80 columns the titles may end at column 71 at the latest. Without a menu bar there is
        // nothing to cover and the clock shows.
        showIf(TimeDisplay, bar == nullptr || bar->TitlesEnd() <= w - 9);
    }
    if (MemoryDisplay != nullptr) {
        StatusLine* line = StatusLineView();
        const bool room = line == nullptr || line->ItemsEnd() <= w - 10;
        showIf(MemoryDisplay, room);
        // At 80 columns the hint must end by column 70 while the count is visible; 0 is passed
        // when the count is hidden.
        if (line != nullptr) line->SetHintEnd(room ? w - 10 : 0);
    }
}

void ShellApp::CreateClipboard() {
    EditorWindow* window = OpenEditorWindow("", false, 0);
    // Without a window both clipboard globals keep their earlier values, and start-up carries on.
    if (window == nullptr) return;
    ClipboardWindow = window;
    ClipboardLink = window->EditorPane;
    ClipboardLink->UndoEnabled = false;
}

void ShellApp::LoadOptions() {
    // When the file cannot be read, the defaults take its place, so the backup setting below is
    // applied from a filled record in either case.
    if (!ReadOptions(OwnFileToRead(ExeDirectory(), OptionsFileName)))
        SetDefaultOptions(ExeDirectory());
    SetMakeBackups();
}

void ShellApp::SaveOptionsFile() {
    std::string path;
    // SaveOwnFile also fills in the path it used, which the error box then names.
    const SaveResult saved = SaveOwnFile(ExeDirectory(), OptionsFileName, WriteOptions, path);
    // Settings that were not saved would be lost at the next start without a word.
    if (!saved.Ok())
        ShellMessageBox("Could not create %s", {ShownName(path)}, mbError | mbOkButton);
}

void ShellApp::PostCommand(uint16_t command) {
    PostEvent(Event::MakeCommand(command));
}

void ShellApp::NextEvent(Event& e) {
    // The base class fetches the event first; the help and mouse rules then work on that same
    // event before it is dispatched.
    OptionsApp::NextEvent(e);
    ApplyHelpAndMouseRules(e);
}

std::string_view ShellApp::ApplicationPalette() const {
    return ShellPalette(OptionsApp::ApplicationPalette());
}

MenuBar* ShellApp::BuildMenuBar(const Rect& extent) {
    return new MenuBar(Rect(extent.a.x, extent.a.y, extent.b.x, extent.a.y + 1), ShellMenuTree());
}

StatusLine* ShellApp::BuildStatusLine(const Rect& extent) {
    return new ShellStatusLine(Rect(extent.a.x, extent.b.y - 1, extent.b.x, extent.b.y));
}

void ShellApp::OutOfMemory() {
    ShellMessageBox("Not enough memory available to complete operation.", {}, mbError | mbOkButton);
}

void ShellApp::OnEvent(Event& e) {
    // The base class and the views go first. What they take no longer arrives below as a key or a
    // command, so this table sees only the leftovers.
    OptionsApp::OnEvent(e);
    // The word choices' key, left over by the window in front (the editor has no use for it).
    if (e.what == evt::KeyDown && e.keyCode == key::ShiftF7) {
        // Taken even when there is no desktop to offer choices on, so the key goes no further.
        Consume(e);
        if (DesktopView() != nullptr) OfferWordChoices(*DesktopView());
        return;
    }
    if (e.what != evt::Command) return;
    switch (e.command) {
        case cmAboutShell:
            ShowInfoBox("About", "Atrel Integrated Environment", "Version 1.0", "June 1993");
            break;
        case cmCopyrightBox:
            ShowCopyrightInfo();
            break;
        case cmStartupBox:
            ShowStartupInfo();
            break;
        case cmSaveOptions:
            SaveOptionsFile();
            break;
        case cmNewFile:
            // The limit is tested before a window is made, and for Open before the user is asked
            // for a name that could not be used.
            if (WindowLimitReached())
                ReportTooManyFiles();
            else
                NewUntitledWindow();
            break;
        case cmOpenFile:
            if (WindowLimitReached())
                ReportTooManyFiles();
            else
                AskOpenFile();
            break;
        case cmRetrieve:
            RetrieveFile();
            break;
        case cmCloseAllWindows:
            CloseAllWindows();
            break;
        case cmShowClipboard:
            ShowClipboardWindow();
            break;
        case cmChangeDirectory:
            AskChangeDirectory();
            break;
        case cmCalendar:
            OpenCalendar();
            break;
        case cmAsciiChart:
            OpenAsciiChart();
            break;
        case cmCalculator:
            OpenCalculator();
            break;
        case cmLocalMenu:
            ShowLocalMenu();
            break;
        case cmTamilView:
            if (DesktopView() != nullptr) ToggleTamilView(*DesktopView());
            break;
        case cmWordChoices:
            if (DesktopView() != nullptr) OfferWordChoices(*DesktopView());
            break;
        case cmTransliterate:
        case cmViewFile:
        case cmPrintFile:
        case cmViewDiskFile:
        case cmPrintDiskFile:
        case cmLearn: {
            // The six tool commands share one branch; RunTool tells them apart by the command
            // number. The host lives only for this one run.
            ShellToolHost host(*this);
            RunTool(e.command, host);
            break;
        }
        case cmRunDosShell:
            DosShell();
            break;
        case cmToggleVideo:
            ToggleVideo(*this, MemoryDisplay);
            break;
        case cmMouseOptions:
            ChangeMouseOptions(*this);
            break;
        case cmColors:
            ChangeColours(*this, ShellPaletteForMode(ScreenMode()));
            break;
        case cmSaveDesktop:
            SaveProgramDesktop(*this);
            break;
        case cmSaveDesktopAs:
            AskSaveDesktopAs(*this);
            break;
        case cmOpenDesktop:
            AskOpenDesktop(*this);
            break;
        default:
            // Returning here skips the Consume below, so an unknown command stays in the event for
            // whoever called.
            return;
    }
    Consume(e);
}

void ShellApp::DosShell() {
    ShellToolHost host(*this);
    RunDosShell(host);
}

void ShellApp::OnIdle() {
    OptionsApp::OnIdle();
    if (TimeDisplay) TimeDisplay->Update();
    if (MemoryDisplay) MemoryDisplay->Update();
    RefreshModifierContext(*this);
    // Comes after the modifier context, because a changed context can change the status line's
    // items and with them the room left for the count.
    ShowDisplaysWhereRoom();
    UpdateArrangeCommands();
    if (DesktopView() != nullptr) FollowWithTamilView(*DesktopView());
}

Rect ShellApp::ArrangeArea() const {
    Rect area = OptionsApp::ArrangeArea();
    // The framework's area is the starting point and is adjusted for the Tamil view, so Tile and
    // Cascade do not place windows over it.
    if (DesktopView() != nullptr) area = AreaAboveTamilView(*DesktopView(), area);
    return area;
}

void ShellApp::OnModifiersChanged() {
    RefreshModifierContext(*this);
    OptionsApp::OnModifiersChanged();
    ShowDisplaysWhereRoom();
}

int ShellApp::NextTimerMs() {
    int own = OptionsApp::NextTimerMs();
    if (!TimeDisplay) return own;
    int64_t untilTick = TimeDisplay->NextTickMs() - CurrentClock().Milliseconds();
    // The wait is limited to 0 to 1000 ms while still 64 bits wide, so the cast cannot overflow.
    // With the next tick at 12000 and the clock at 11400 it is 600; a tick already past gives 0.
    int tick = static_cast<int>(std::clamp<int64_t>(untilTick, 0, 1000));
    // A negative value from the base class means it has no timer of its own, so the clock's wait
    // is used alone: -1 and 600 give 600, while 250 and 600 give 250.
    return own < 0 ? tick : std::min(own, tick);
}

void ShellApp::ApplyScreenSize(Point size) {
    OptionsApp::ApplyScreenSize(size);
    size = Size();  // the laid-out size, which a very small terminal does not go below
    // Both displays are anchored to the right edge, so they are placed again from the new size;
    // the call below then checks whether they still fit.
    if (TimeDisplay) TimeDisplay->SetBounds(Rect(size.x - 9, 0, size.x, 1));
    if (MemoryDisplay) MemoryDisplay->SetBounds(Rect(size.x - 10, size.y - 1, size.x - 1, size.y));
    ShowDisplaysWhereRoom();
}

void ShellApp::UpdateArrangeCommands() {
    static const CommandSet arrange = {cmTileWindows, cmCascadeWindows};
    if (DesktopView()->HasTileableWindow())
        EnableCommands(arrange);
    else
        DisableCommands(arrange);
}

}  // namespace atrel
