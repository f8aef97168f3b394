#pragma once
// The shell's window commands: opening editor windows (with the window numbering and the
// limit that New, Open and Retrieve respect), closing them all, the clipboard window, the
// change-directory dialog, the local pop-up menu and the utility windows.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/event.h"

namespace atrel {

class EditorWindow;

// The hidden editor window that serves as clipboard; none until it is made at start-up.
extern EditorWindow* ClipboardWindow;

// Opens an editor window over the desktop's extent for `fileName` (empty: untitled) with
// `number`. A window that fails (low memory, or a file the editor could not load and has
// reported) is dropped and its number given back; nullptr then.
EditorWindow* OpenEditorWindow(const std::string& fileName, bool visible, uint16_t number);

void AskOpenFile();
void NewUntitledWindow();
void RetrieveFile();
void CloseAllWindows();
void ShowClipboardWindow();
void AskChangeDirectory();
void ReportTooManyFiles();
// The editor's local menu at the text cursor; a chosen command is posted.
void ShowLocalMenu();
// The pop-up's rectangle for a text cursor at `cursor` on a screen of `screen` cells.
Rect LocalMenuRect(Point cursor, Point screen, int height = 13);

// The utility windows, created anew on every command.
void OpenCalendar();
void OpenCalculator();
void OpenAsciiChart();

// Opens the files named on the command line, in order: a name ending with '/' or holding a
// wild card opens the Open dialog instead.
void OpenCommandLineFiles(const std::vector<std::string>& arguments);

}  // namespace atrel
