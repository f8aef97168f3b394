// ShellToolHost: what the tools ask of the shell, answered with the desktop, the window
// commands and the message boxes. The focused editor window is looked up afresh on every
// call, so a window closed in between is never reached through an old pointer.

#include "app/shell_tool_host.h"

#include <unistd.h>

#include "app/message_box.h"
#include "app/window_commands.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/core/event.h"
#include "framework/views/desktop.h"
#include "framework/views/status_line.h"
#include "options/options_app.h"
#include "program/commands.h"
#include "program/window_numbering.h"

namespace atrel {

EditorWindow* ShellToolHost::FocusedEditor() const {
    Desktop* desktop = app_.DesktopView();
    return desktop == nullptr ? nullptr : dynamic_cast<EditorWindow*>(desktop->Current());
}

bool ShellToolHost::HasFocusedEditor() {
    return FocusedEditor() != nullptr;
}

bool ShellToolHost::SaveFocusedEditor() {
    EditorWindow* window = FocusedEditor();
    if (window == nullptr || window->EditorPane == nullptr) return false;
    // What the save command does in the editor, with its outcome kept: the tool must not run
    // on a file the user declined to write or that could not be written.
    return window->EditorPane->SaveCommand();
}

bool ShellToolHost::FocusedEditorModified() {
    EditorWindow* window = FocusedEditor();
    return window != nullptr && window->EditorPane != nullptr && window->EditorPane->IsModified;
}

std::string ShellToolHost::FocusedEditorFile() {
    EditorWindow* window = FocusedEditor();
    if (window == nullptr || window->EditorPane == nullptr) return {};
    return window->EditorPane->FilePath;
}

bool ShellToolHost::CloseFocusedEditor() {
    EditorWindow* window = FocusedEditor();
    if (window == nullptr) return true;
    Event close = Event::MakeCommand(cmd::Close, window);
    window->OnEvent(close);  // may destroy the window: only its address is compared below
    const View* address = window;
    return app_.DesktopView()->FindChild([address](View* v) { return v == address; }) == nullptr;
}

void ShellToolHost::ReopenFile(const std::string& path) {
    OpenEditorWindow(path, true, TakeWindowNumber());
}

uint16_t ShellToolHost::ShowMessage(const std::string& format,
                                    const std::vector<std::string>& arguments, uint16_t options,
                                    uint16_t helpContext) {
    return HelpMessageBox(format, arguments, options, helpContext);
}

void ShellToolHost::ShowInfo(const std::string& title, const std::string& line1,
                             const std::string& line2, const std::string& line3) {
    ShowInfoBox(title, line1, line2, line3);
}

void ShellToolHost::ShowNotice(const std::string& text) {
    if (StatusLine* line = app_.StatusLineView()) line->SetNotice(text);
}

std::string ShellToolHost::ExeDirectory() {
    return app_.ExeDirectory();
}

void ShellToolHost::HandOver(bool leaveScreen) {
    // What stays on the screen (the progress window) must be there before the tool starts.
    if (!leaveScreen) app_.Redraw();
    app_.SuspendForChild(leaveScreen);
}

void ShellToolHost::TakeBack() {
    app_.ResumeAfterChild();
}

ChildTerminal ShellToolHost::Terminal() {
    return app_.ScreenDriver().HandedTerminal();
}

int ShellToolHost::ShellOutputFd() {
    // The terminal, even when our standard output is redirected: the line belongs on the
    // screen the shell is about to use.
    const ChildTerminal terminal = Terminal();
    if (terminal.outputFd >= 0) return terminal.outputFd;
    return STDOUT_FILENO;
}

std::vector<std::span<const uint8_t>> ShellToolHost::SwapImageParts() {
    std::vector<std::span<const uint8_t>> parts;
    for (View* view : app_.DesktopView()->Children()) {
        auto* window = dynamic_cast<EditorWindow*>(view);
        if (window == nullptr || window->EditorPane == nullptr) continue;
        const FileEditor* editor = window->EditorPane;
        if (const uint8_t* text = editor->TextBuffer()) parts.emplace_back(text, editor->Capacity);
    }
    return parts;
}

}  // namespace atrel
