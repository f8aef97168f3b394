#pragma once
// The program's command codes: 16-bit numbers carried by menu items, status-line keys,
// buttons and broadcasts. Codes 1-13, 25, 26, 36 and 55 are the framework's own and keep the
// values it gives them; 500-523 are the editor's internal commands.

#include <cstdint>

#include "framework/core/commands.h"

namespace atrel {

// The framework's numbers are not one closed run: 2 has no name here, and 25, 26, 36 and 55 turn
// up in the groups further down.
inline constexpr uint16_t cmExitProgram = 1;
inline constexpr uint16_t cmOpenMenu = 3;
inline constexpr uint16_t cmCloseWindow = 4;
inline constexpr uint16_t cmZoomWindow = 5;
inline constexpr uint16_t cmSizeMove = 6;
inline constexpr uint16_t cmNextWindow = 7;
inline constexpr uint16_t cmPrevWindow = 8;
inline constexpr uint16_t cmShowHelp = 9;
inline constexpr uint16_t cmButtonOk = 10;
inline constexpr uint16_t cmButtonCancel = 11;
inline constexpr uint16_t cmButtonYes = 12;
inline constexpr uint16_t cmButtonNo = 13;

// 20 to 24 have no assertion below, unlike 25 and 26 in the same run, so the compiler does not
// notice if one of these five is renumbered.
inline constexpr uint16_t cmCutBlock = 20;
inline constexpr uint16_t cmCopyBlock = 21;
inline constexpr uint16_t cmPasteBlock = 22;
inline constexpr uint16_t cmUndoEdit = 23;
inline constexpr uint16_t cmClearBlock = 24;
inline constexpr uint16_t cmTileWindows = 25;
inline constexpr uint16_t cmCascadeWindows = 26;

inline constexpr uint16_t cmNewFile = 30;
inline constexpr uint16_t cmOpenFile = 31;
inline constexpr uint16_t cmSaveFile = 32;
inline constexpr uint16_t cmSaveFileAs = 33;
inline constexpr uint16_t cmChangeDirectory = 35;
// Fixed by the framework although its neighbours 35 and 37 are the program's own, so the group
// cannot be renumbered as a block.
inline constexpr uint16_t cmRunDosShell = 36;
inline constexpr uint16_t cmCloseAllWindows = 37;
inline constexpr uint16_t cmSelectWindowNumber = 55;

inline constexpr uint16_t cmFindText = 82;
inline constexpr uint16_t cmReplaceText = 83;
inline constexpr uint16_t cmRepeatSearch = 84;

// Tools and information boxes.
inline constexpr uint16_t cmTransliterate = 101;
inline constexpr uint16_t cmViewFile = 102;
inline constexpr uint16_t cmPrintFile = 103;
inline constexpr uint16_t cmViewDiskFile = 104;
inline constexpr uint16_t cmPrintDiskFile = 105;
inline constexpr uint16_t cmLearn = 106;
inline constexpr uint16_t cmCopyrightBox = 107;
inline constexpr uint16_t cmStartupBox = 108;
inline constexpr uint16_t cmRetrieve = 109;
inline constexpr uint16_t cmLocalMenu = 110;

// Options, the options file and the screen.
inline constexpr uint16_t cmEditorOptions = 201;
inline constexpr uint16_t cmDirectories = 202;
inline constexpr uint16_t cmInitialCodes = 203;
inline constexpr uint16_t cmOutputOptions = 204;
inline constexpr uint16_t cmSaveOptions = 205;
inline constexpr uint16_t cmToggleVideo = 206;
// The plain save, cmSaveDesktop, is 1010 in the last group, so a range test on 201-207 catches
// only one of the two desktop saves.
inline constexpr uint16_t cmSaveDesktopAs = 207;

// The editor's own commands, given by its keys.
inline constexpr uint16_t cmGoCharLeft = 500;
inline constexpr uint16_t cmGoCharRight = 501;
inline constexpr uint16_t cmGoWordLeft = 502;
inline constexpr uint16_t cmGoWordRight = 503;
inline constexpr uint16_t cmGoLineStart = 504;
inline constexpr uint16_t cmGoLineEnd = 505;
inline constexpr uint16_t cmGoLineUp = 506;
inline constexpr uint16_t cmGoLineDown = 507;
inline constexpr uint16_t cmGoPageUp = 508;
inline constexpr uint16_t cmGoPageDown = 509;
inline constexpr uint16_t cmGoTextStart = 510;
inline constexpr uint16_t cmGoTextEnd = 511;
inline constexpr uint16_t cmBreakLine = 512;
inline constexpr uint16_t cmEraseBack = 513;
inline constexpr uint16_t cmEraseChar = 514;
inline constexpr uint16_t cmEraseWord = 515;
inline constexpr uint16_t cmEraseToLineStart = 516;
inline constexpr uint16_t cmEraseToLineEnd = 517;
inline constexpr uint16_t cmEraseLine = 518;
inline constexpr uint16_t cmToggleOverwrite = 519;
inline constexpr uint16_t cmBeginBlock = 520;
inline constexpr uint16_t cmHideBlock = 521;
inline constexpr uint16_t cmToggleAutoIndent = 522;
// Shares the 500-523 range with the key commands but is announced to other views, so code that
// treats the whole range as keystrokes has to leave it out.
inline constexpr uint16_t cmRefreshTitle = 523;  // broadcast: an editor's title changed

// Utilities, mouse, colours and desktop files.
inline constexpr uint16_t cmAboutShell = 1002;
inline constexpr uint16_t cmCalendar = 1004;
inline constexpr uint16_t cmAsciiChart = 1005;
inline constexpr uint16_t cmCalculator = 1006;
inline constexpr uint16_t cmMouseOptions = 1007;
inline constexpr uint16_t cmColors = 1008;
inline constexpr uint16_t cmSaveDesktop = 1010;
inline constexpr uint16_t cmOpenDesktop = 1011;
inline constexpr uint16_t cmShowClipboard = 1012;
// The Tamil view window (open or close) and the word choices at the editor's caret.
inline constexpr uint16_t cmTamilView = 1013;
inline constexpr uint16_t cmWordChoices = 1014;

// The codes the framework acts on itself must be the ones it knows.
static_assert(cmExitProgram == cmd::Quit && cmOpenMenu == cmd::Menu);
// Both sides are constants, so the checks cost nothing at run time. Changing a number here or in
// the framework header alone breaks the build; the two have to move together.
static_assert(cmCloseWindow == cmd::Close && cmZoomWindow == cmd::Zoom);
static_assert(cmSizeMove == cmd::Resize && cmNextWindow == cmd::Next);
static_assert(cmPrevWindow == cmd::Prev && cmShowHelp == cmd::Help);
static_assert(cmButtonOk == cmd::Ok && cmButtonCancel == cmd::Cancel);
static_assert(cmButtonYes == cmd::Yes && cmButtonNo == cmd::No);
static_assert(cmTileWindows == cmd::Tile && cmCascadeWindows == cmd::Cascade);
static_assert(cmRunDosShell == cmd::DosShell && cmSelectWindowNumber == cmd::SelectWindowNumber);

}  // namespace atrel
