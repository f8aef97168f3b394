// The one-line hints shown after the status line's items, keyed by help context. Every
// context not in the table, 0 included, has no hint.

#include "app/hints.h"

#include <algorithm>

#include "program/help_contexts.h"

namespace atrel {

namespace {

// Turns a help context number into a line of hint text by binary search in a constant table. Each
// table row pairs a context with its text, and HintForContext bisects the rows by number, then
// checks that the row it landed on is an exact match. The table is fixed at compile time and
// nothing here writes to it, so calls share no changing state and may come in any order. The
// search relies on the rows staying in ascending order of context: a row put in the wrong place
// breaks no build, but lookups can then miss it or its neighbours.
struct HintEntry {
    // The search key, of the same type as the number looked up, so the comparisons lose no bits.
    // It should be unique: of two rows with the same context, the lookup gives the first and the
    // second is never shown.
    uint16_t context;
    // Points at a string literal, which lives as long as the program, so the row owns nothing and
    // the table can be constexpr. It must not be null, because a std::string is built from it.
    const char* text;
};

// Sorted by context so that lookup can bisect.
constexpr HintEntry kHints[] = {
    {hcDefaultExtension, "Type the Default extension to be used"},
    {hcTransliterationExtension, "Type the Extension for the Transliterated File"},
    {hcBackupExtension, "Type the Extension for Back up files "},
    {hcBackupYes, "Select Yes to Back up your files"},
    {hcBackupNo, "WARNING : Your files will NOT be Backed up"},
    {hcProgramDirectory, "Enter the Directory containing Atrel Files"},
    {hcWorkingDirectory, "Directory to save temporary files & Swap file"},
    {hcStartupDirectory, "Directory  to Change at Startup of the program"},
    {hcDisplayVga, "Select this if your have a VGA Driver"},
    {hcDisplayEga, "Select this if your have a EGA Driver"},
    {hcDisplayHga, "Select this if your have a Hercules Driver"},
    {hcDisplayCga, "Select this if your have a CGA Driver"},
    {hcDisplayLcd, "Select this if your have a LCD Driver"},
    {hcDisplayAuto, "Program will Automatically detect the Driver"},
    {hcPrinterLaser, "Print on a Laser Printer"},
    {hcPrinterDotMatrix, "Print on a Dot Matrix Printer"},
    {hcPrinterColor, "Select this option if your have a Color Printer"},
    {hcPortLpt1, "Printer is connected to port LPT1 "},
    {hcPortLpt2, "Printer is connected to port LPT2 "},
    {hcPortDiskFile, "Write output to a Disk file"},
    {hcPortCom1, "Printer is connected to port COM1 "},
    {hcPortCom2, "Printer is connected to port COM2 "},
    {hcInfoMenu, "Information and some Utilities"},
    {hcAboutShell, "Information about Atrel_Shell"},
    {hcCopyright, "Copyright Information of Atrel"},
    {hcCalendar, "A monthly calendar"},
    {hcAsciiChart, "ASCII Table"},
    {hcCalculator, "A simple Arithmatic Calculator"},
    {hcFileMenu, "This menu contains file and DOS features"},
    {hcRetrieve, "Close the Current Window and Open a File"},
    {hcEditMenu, "This menu contains Cut/Paste and Search/Replace features"},
    {hcSearch, "Find a particular text"},
    {hcReplace, "Find text and replace it with new text"},
    {hcSearchAgain, "Repeat last Find or Replace operation"},
    {hcShowClipboard, "View the contents of the clipboard"},
    {hcAtrelMenu, "Access Atrel Routines through this Menu"},
    {hcTransliterate, "Transliterate the File in Current Window"},
    {hcViewFile, "View the file in the Current Window"},
    {hcPrintFile, "Print the File on a Printer"},
    {hcDiskFileMenu, "Use a Disk File rather than the current Window"},
    {hcViewDiskFile, "View a File on Disk"},
    {hcPrintDiskFile, "Print a file on Disk"},
    {hcLearn, "Run the Learn Program"},
    {hcWindowMenu, "This menu contains windowing features"},
    {hcOptionsMenu, "This Menu contains the Mouse and Startup Options"},
    {hcMouseOptions, "Change the Mouse Options"},
    {hcEditorOptions, "File Extensions & Backup Option"},
    {hcDirectories, "Directories to be used by Atrel"},
    {hcInitialCodes, "Selection of initial codes:Not Implemented"},
    {hcOutputOptions, "Display and Printer Selection"},
    {hcSaveOptions, "Save the Current Options for Automatic loading"},
    {hcDesktopMenu, "This menu contains the Desktop Features"},
    {hcColors, "Change the Colour Options"},
    {hcToggleVideo, "Toggle between 25 and 43/50 line screen"},
    {hcSaveDesktop, "Save the Current Desktop for Automatic Loading"},
    {hcOpenDesktop, "Open a previously saved Desktop file"},
    {hcSaveDesktopAs, "Save the Current Desktop"},
    {hcTamilView, "Show the Tamil of the current editor as you type"},
    {hcWordChoices, "Tamil words for the word at the cursor"},
    {hcNewFile, "Create a new file for editing"},
    {hcOpenFile, "Open a file for editing"},
    {hcSaveFile, "Save current file and continue editing"},
    {hcSaveFileAs, "Save current file to a different file name"},
    {hcChangeDirectory, "Change to another directory"},
    {hcRunDosShell, "Drop into MS-DOS command shell"},
    {hcExitProgram, "Exit application and return to MS-DOS"},
    {hcUndoEdit, "Undo last operation (before cursor move)"},
    {hcCutBlock, "Delete selected text and put into clipboard"},
    {hcCopyBlock, "Copy selected text into clipboard"},
    {hcPasteBlock, "Paste clipboard contents into document"},
    {hcClearBlock, "Delete selected text, do NOT put in clipboard"},
    {hcTileWindows, "Arrange desktop windows into tile pattern"},
    {hcCascadeWindows, "Arrange desktop windows into cascade pattern"},
    {hcCloseAllWindows, "Close all the Open Windows"},
    {hcSizeMove, "Change current window size and/or position"},
    {hcZoomWindow, "Toggle current window to full/normal size"},
    {hcNextWindow, "Go to next window"},
    {hcPrevWindow, "Go to previous window"},
    {hcCloseWindow, "Close current window"},
    {hcHelpMode, "HELP MODE"},
};

}  // namespace

// An empty string means that there is no hint; it is an ordinary answer, not an error. The result
// is a string of its own, so the caller may change or keep it without touching the table.
std::string HintForContext(uint16_t helpContext) {
    const HintEntry* end = std::end(kHints);
    // Finds the first row whose context is not less than the one asked for. With rows 10, 20 and
    // 30, asking for 20 stops at 20, asking for 25 stops at 30, and asking for 35 gives `end`. The
    // lambda takes the row first and the number second because that is the order in which
    // lower_bound passes them.
    const HintEntry* it =
        std::lower_bound(std::begin(kHints), end, helpContext,
                         [](const HintEntry& e, uint16_t c) { return e.context < c; });
    // The test against `end` has to come first, since `end` is past the last row and must not be
    // read. The second test turns away a neighbour: in the example above, 25 would otherwise get
    // the hint of 30.
    if (it == end || it->context != helpContext) return {};
    return it->text;
}

}  // namespace atrel
