#pragma once
// The program's help contexts. A view's context picks the status-line definition, the hint
// and the help topic; the innermost view of the focus chain with a context other than 0
// wins.

#include <cstdint>

namespace atrel {

// Zero means the view defers to the one around it: a field left at 0 inside a dialog with 5100
// shows the help for 5100, while a field with 5001 shows its own.
inline constexpr uint16_t hcNoContext = 0;
inline constexpr uint16_t hcCopyrightBox = 3;
inline constexpr uint16_t hcToolExitCode = 4;
inline constexpr uint16_t hcToolDosError = 5;

// The desktop while a modifier key is held.
inline constexpr uint16_t hcShiftHeld = 900;
// The shift-state word has separate bits for the left and right Shift, but there is one context
// for both, and none for several modifiers held together.
inline constexpr uint16_t hcAltHeld = 901;
inline constexpr uint16_t hcCtrlHeld = 902;

// Editor Options dialog.
inline constexpr uint16_t hcDefaultExtension = 5001;
inline constexpr uint16_t hcTransliterationExtension = 5002;
inline constexpr uint16_t hcBackupExtension = 5003;
inline constexpr uint16_t hcBackupYes = 5004;
inline constexpr uint16_t hcBackupNo = 5005;
inline constexpr uint16_t hcEditorOptionsDialog = 5100;

// Directories dialog.
inline constexpr uint16_t hcProgramDirectory = 5101;
inline constexpr uint16_t hcWorkingDirectory = 5102;
inline constexpr uint16_t hcStartupDirectory = 5103;
inline constexpr uint16_t hcDirectoriesDialog = 5200;

// Start Up Options dialog.
inline constexpr uint16_t hcStartUpDialog = 5300;

// Output Options dialog, its choices in the order the dialog lists them.
inline constexpr uint16_t hcDisplayVga = 5301;
// Each group is an unbroken run, display from 5301, printer from 5307 and port from 5310, so first
// number plus position gives a choice's context: display position 3, counted from zero, is 5304.
// Inserting a choice shifts those after it.
inline constexpr uint16_t hcDisplayEga = 5302;
inline constexpr uint16_t hcDisplayHga = 5303;
inline constexpr uint16_t hcDisplayCga = 5304;
inline constexpr uint16_t hcDisplayLcd = 5305;
inline constexpr uint16_t hcDisplayAuto = 5306;
inline constexpr uint16_t hcPrinterLaser = 5307;
inline constexpr uint16_t hcPrinterDotMatrix = 5308;
inline constexpr uint16_t hcPrinterColor = 5309;
inline constexpr uint16_t hcPortLpt1 = 5310;
inline constexpr uint16_t hcPortLpt2 = 5311;
// The disk file stands between the parallel and serial ports, so hcPortCom1 is position 3 of its
// group, not 2.
inline constexpr uint16_t hcPortDiskFile = 5312;
inline constexpr uint16_t hcPortCom1 = 5313;
inline constexpr uint16_t hcPortCom2 = 5314;
inline constexpr uint16_t hcOutputDialog = 5400;

// Menus and menu items.
inline constexpr uint16_t hcInfoMenu = 8193;
inline constexpr uint16_t hcAboutShell = 8194;
inline constexpr uint16_t hcCopyright = 8195;
inline constexpr uint16_t hcCalendar = 8197;
inline constexpr uint16_t hcAsciiChart = 8198;
inline constexpr uint16_t hcCalculator = 8199;
inline constexpr uint16_t hcFileMenu = 8201;
inline constexpr uint16_t hcRetrieve = 8202;
inline constexpr uint16_t hcEditMenu = 8203;
inline constexpr uint16_t hcSearch = 8204;
inline constexpr uint16_t hcReplace = 8205;
inline constexpr uint16_t hcSearchAgain = 8206;
inline constexpr uint16_t hcShowClipboard = 8207;
inline constexpr uint16_t hcAtrelMenu = 8208;
inline constexpr uint16_t hcTransliterate = 8209;
inline constexpr uint16_t hcViewFile = 8210;
inline constexpr uint16_t hcPrintFile = 8211;
inline constexpr uint16_t hcDiskFileMenu = 8212;
inline constexpr uint16_t hcViewDiskFile = 8213;
inline constexpr uint16_t hcPrintDiskFile = 8214;
inline constexpr uint16_t hcLearn = 8215;
inline constexpr uint16_t hcWindowMenu = 8216;
inline constexpr uint16_t hcOptionsMenu = 8217;
inline constexpr uint16_t hcMouseOptions = 8218;
inline constexpr uint16_t hcEditorOptions = 8219;
inline constexpr uint16_t hcDirectories = 8220;
inline constexpr uint16_t hcInitialCodes = 8221;
inline constexpr uint16_t hcOutputOptions = 8222;
inline constexpr uint16_t hcSaveOptions = 8223;
inline constexpr uint16_t hcDesktopMenu = 8224;
inline constexpr uint16_t hcColors = 8225;
inline constexpr uint16_t hcToggleVideo = 8226;
inline constexpr uint16_t hcSaveDesktop = 8227;
inline constexpr uint16_t hcOpenDesktop = 8228;
inline constexpr uint16_t hcSaveDesktopAs = 8229;
inline constexpr uint16_t hcTamilView = 8230;     // the Window menu's item and the window
inline constexpr uint16_t hcWordChoices = 8231;   // the local menu's item and its list

// Utility windows and the framework's dialogs.
inline constexpr uint16_t hcCalculatorWindow = 0x3001;
// A utility has one context for its menu item and another for its window, in different orders: the
// calendar is 8197 and 0x3002, the calculator 8199 and 0x3001. No fixed offset leads from one to
// the other.
inline constexpr uint16_t hcCalendarWindow = 0x3002;
inline constexpr uint16_t hcAsciiChartWindow = 0x3003;
inline constexpr uint16_t hcChangeDirDialog = 0x300A;
inline constexpr uint16_t hcMouseDialog = 0x300B;
inline constexpr uint16_t hcColorsDialog = 0x300C;

// Menu items of the framework's standard commands.
inline constexpr uint16_t hcNewFile = 0xFF01;
// These values need the unsigned type: held in a signed 16-bit variable, 0xFF02 would read as -254
// and fail to compare equal.
inline constexpr uint16_t hcOpenFile = 0xFF02;
inline constexpr uint16_t hcSaveFile = 0xFF03;
inline constexpr uint16_t hcSaveFileAs = 0xFF04;
inline constexpr uint16_t hcChangeDirectory = 0xFF06;
inline constexpr uint16_t hcRunDosShell = 0xFF07;
inline constexpr uint16_t hcExitProgram = 0xFF08;
// Contexts cannot be computed from command codes. New file to DOS shell keep step, 30 with 0xFF01
// up to 36 with 0xFF07, but undo is 23 with 0xFF10 while cut is 20 with 0xFF11.
inline constexpr uint16_t hcUndoEdit = 0xFF10;
inline constexpr uint16_t hcCutBlock = 0xFF11;
inline constexpr uint16_t hcCopyBlock = 0xFF12;
inline constexpr uint16_t hcPasteBlock = 0xFF13;
inline constexpr uint16_t hcClearBlock = 0xFF14;
inline constexpr uint16_t hcTileWindows = 0xFF20;
inline constexpr uint16_t hcCascadeWindows = 0xFF21;
inline constexpr uint16_t hcCloseAllWindows = 0xFF22;
inline constexpr uint16_t hcSizeMove = 0xFF23;
inline constexpr uint16_t hcZoomWindow = 0xFF24;
inline constexpr uint16_t hcNextWindow = 0xFF25;
inline constexpr uint16_t hcPrevWindow = 0xFF26;
inline constexpr uint16_t hcCloseWindow = 0xFF27;

// No view carries it; only the hint table knows it.
inline constexpr uint16_t hcHelpMode = 0xFFFF;

}  // namespace atrel
