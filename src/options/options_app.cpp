// OptionsApp: finds the program's directory, empties the window numbering and switches the
// keyboard toggles off before the desktop is first shown; afterwards it routes the option
// commands 201-204 to their dialogs once the framework has seen the event, and leaves the
// event unhandled so the shell application sees it too.

#include "options/options_app.h"

#include "options/directories_dialog.h"
#include "options/editor_options_dialog.h"
#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "platform/directories.h"
#include "platform/shift_state.h"
#include "program/commands.h"
#include "program/window_numbering.h"

namespace atrel {

namespace {
std::string& ExeDirectoryOverride() {
    static std::string directory;
    return directory;
}

// Writes the keyboard toggles as the whole shift-state word: every other bit becomes 0.
void SetKeyboardToggles(bool insert, bool capsLock, bool numLock, bool scrollLock) {
    uint16_t word = 0;
    if (insert) word |= shift::Insert;
    if (capsLock) word |= shift::CapsLock;
    if (numLock) word |= shift::NumLock;
    if (scrollLock) word |= shift::ScrollLock;
    shift::WriteWord(word);
}
}  // namespace

OptionsApp::OptionsApp(Driver& driver) : Application(driver) {
    exeDirectory_ = ExeDirectoryOverride().empty() ? FindExeDirectory() : ExeDirectoryOverride();
    ResetWindowNumbering();
    SetKeyboardToggles(false, false, false, false);
}

void OverrideExeDirectory(std::string directory) {
    ExeDirectoryOverride() = std::move(directory);
}

void OptionsApp::OnEvent(Event& e) {
    Application::OnEvent(e);
    if (e.what != evt::Command) return;
    switch (e.command) {
        case cmEditorOptions:
            RunEditorOptionsDialog();
            break;
        case cmDirectories:
            RunDirectoriesDialog();
            break;
        case cmInitialCodes:
            RunStartUpOptionsDialog();
            break;
        case cmOutputOptions:
            RunOutputOptionsDialog();
            break;
        default:
            break;
    }
}

}  // namespace atrel
