#pragma once
// The framework's own command numbers. The low ones (1-13, 25, 26, 36, 55) are shared with the
// program's command table and must keep these values; the internal broadcasts live at 0xF000
// and above, where the program never goes.

#include <cstdint>

namespace atrel::cmd {

inline constexpr uint16_t Valid = 0;  // IsValid(0): may the view be inserted?
inline constexpr uint16_t Quit = 1;   // end the application once every window agrees
inline constexpr uint16_t Error = 2;
inline constexpr uint16_t Menu = 3;  // activate the menu bar
inline constexpr uint16_t Close = 4;
inline constexpr uint16_t Zoom = 5;
inline constexpr uint16_t Resize = 6;  // move and resize by keyboard
inline constexpr uint16_t Next = 7;
inline constexpr uint16_t Prev = 8;
inline constexpr uint16_t Help = 9;
inline constexpr uint16_t Ok = 10;
inline constexpr uint16_t Cancel = 11;
inline constexpr uint16_t Yes = 12;
inline constexpr uint16_t No = 13;
inline constexpr uint16_t Default = 14;  // Enter in a dialog: the default button acts
inline constexpr uint16_t Tile = 25;
inline constexpr uint16_t Cascade = 26;
inline constexpr uint16_t DosShell = 36;
inline constexpr uint16_t SelectWindowNumber = 55;  // broadcast; infoLong = number

// Internal broadcasts.
inline constexpr uint16_t CommandSetChanged = 0xF000;
inline constexpr uint16_t ReceivedFocus = 0xF001;     // info = the view
inline constexpr uint16_t ReleasedFocus = 0xF002;     // info = the view
inline constexpr uint16_t ScrollBarChanged = 0xF003;  // info = the scroll bar
inline constexpr uint16_t ScrollBarClicked = 0xF004;  // info = the scroll bar
inline constexpr uint16_t GrabDefault = 0xF005;       // a button takes the default role
inline constexpr uint16_t ReleaseDefault = 0xF006;
inline constexpr uint16_t RecordHistory = 0xF007;     // input lines store their text
inline constexpr uint16_t ListItemSelected = 0xF008;  // info = the list viewer

// Buttons of the standard file and change-directory dialogs.
inline constexpr uint16_t FileOpen = 0xF010;     // ends the file dialog with the name
inline constexpr uint16_t FileReplace = 0xF011;  // ends the file dialog with the name
inline constexpr uint16_t FileClear = 0xF012;    // ends the file dialog at once
inline constexpr uint16_t ChangeDir = 0xF013;    // shows the directory typed or picked
inline constexpr uint16_t RevertDir = 0xF014;    // shows the current directory again
}  // namespace atrel::cmd
