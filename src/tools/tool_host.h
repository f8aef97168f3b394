#pragma once
// What the tool runner and the DOS shell need from the shell application: the focused
// editor window's file (save it, read its name, close it), reopening a file in a new
// window, the message boxes, the program's directory, and handing the terminal to a child
// and taking it back. The application implements this (app/shell_tool_host.h); tests may
// give their own.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace atrel {

class ToolHost {
  public:
    virtual ~ToolHost() = default;

    // --- the desktop's focused window, for commands 101-103 ---
    // True when the focused window is an editor window.
    virtual bool HasFocusedEditor() = 0;
    // Saves that window's text as the save command (32) does: a named file is written at
    // once, an untitled one gets the Save As dialog. True only when the file was written;
    // false when the user declined (Save As cancelled, a file changed on disk kept) or the
    // save failed, which the editor has reported.
    virtual bool SaveFocusedEditor() = 0;
    // True when its text holds changes that are not in its file.
    virtual bool FocusedEditorModified() = 0;
    // Its editor's FilePath; empty while it is untitled.
    virtual std::string FocusedEditorFile() = 0;
    // Sends it the close command (4); true when the window is gone afterwards (the user
    // may keep a modified one open through the save question).
    virtual bool CloseFocusedEditor() = 0;
    // Opens the file in a new visible editor window with the next free number.
    virtual void ReopenFile(const std::string& path) = 0;

    // --- messages ---
    // The message box with its option bits and help context; returns the ending command.
    virtual uint16_t ShowMessage(const std::string& format,
                                 const std::vector<std::string>& arguments, uint16_t options,
                                 uint16_t helpContext) = 0;
    // A line on the status line that goes with the next key or click (no box to dismiss).
    virtual void ShowNotice(const std::string& text) = 0;
    // The four-line information box.
    virtual void ShowInfo(const std::string& title, const std::string& line1,
                          const std::string& line2, const std::string& line3) = 0;

    // --- the machine ---
    // The directory of the program's executable, ending with '/'.
    virtual std::string ExeDirectory() = 0;
    // Paints what is on the screen, then hands the terminal over: input modes off, cooked
    // mode; with `leaveScreen` the alternate screen is left and cleared too.
    virtual void HandOver(bool leaveScreen) = 0;
    // Takes the terminal back: modes on again, typed-ahead input dropped, everything redrawn.
    virtual void TakeBack() = 0;
    // The terminal as the child's process group is given it while handed over; no
    // descriptor without one.
    virtual ChildTerminal Terminal() = 0;
    // Where the DOS shell writes its lines (standard output).
    virtual int ShellOutputFd() = 0;
    // The live buffers whose bytes a swap writes out first (editor texts).
    virtual std::vector<std::span<const uint8_t>> SwapImageParts() = 0;
};

}  // namespace atrel
