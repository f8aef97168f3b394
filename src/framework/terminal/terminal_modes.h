#pragma once
// The control strings that switch a terminal into our full-screen state and back, built from
// what is to be switched (pure, so the order can be tested). Entering: alternate screen,
// then (after the probe) keyboard protocol, mouse, bracketed paste, focus events, autowrap
// off, cursor hidden. Leaving undoes the same in exact reverse.

#include <string>

namespace atrel {

struct TerminalModes {
    bool linuxConsole = false;  // no alternate screen: clear instead
    int kittyFlags = 0;         // kitty keyboard flags pushed (0: none pushed)
    bool modifyOtherKeys = false;
    int metaSendsEscape = -1;  // the terminal's own 1036 and 1039 settings (DECRPM values)
    int altSendsEscape = -1;
    bool leftRightMargins = false;  // DECLRMM on while we run (the terminal reported it)
};

// Step one: the alternate screen (the Linux console: a cleared screen).
std::string EnterScreenBytes(const TerminalModes& m);
// Queries whose answers (before the DA1 sentinel) say what the terminal supports.
std::string ProbeBytes();
// Push kitty flags, then a query for the flags granted.
std::string KittyPushBytes(int flags);
// Step two: keyboard, mouse, paste, focus, autowrap off, left/right margins allowed, cursor
// hidden.
std::string EnterInputBytes(const TerminalModes& m);
// Everything back: rendition, cursor, mouse, focus, paste, keyboard, margins, autowrap; with
// `leaveScreen` also the alternate screen (and the screen cleared).
std::string LeaveBytes(const TerminalModes& m, bool leaveScreen);
// The emergency string for a crash: everything back, the alternate screen left.
std::string EmergencyBytes(const TerminalModes& m);
// What another program may have left switched on, put back to the power-on state: an
// unterminated string (DCS, OSC) ended, insert mode, the scroll region, the character sets,
// keypad and cursor-key modes, rendition and the mouse modes we never use. With
// `cursorMayMove` origin mode is reset too and the cursor may end at home (our own screen,
// about to be redrawn); without, the cursor stays where it is (the user's screen).
std::string LeftoverResetBytes(const TerminalModes& m, bool cursorMayMove);

}  // namespace atrel
