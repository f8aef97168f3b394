// Mode switching strings. Invariant: LeaveBytes undoes exactly what EnterScreenBytes and
// EnterInputBytes did, in reverse order; the kitty flags are popped while still on the
// alternate screen (each screen keeps its own flag stack).

#include "framework/terminal/terminal_modes.h"

namespace atrel {

std::string EnterScreenBytes(const TerminalModes& m) {
    return m.linuxConsole ? "\x1b[H\x1b[2J" : "\x1b[?1049h";
}

std::string ProbeBytes() {
    return "\x1b[?u"       // kitty keyboard flags
           "\x1b[?2026$p"  // synchronized output
           "\x1b[?1036$p"  // meta sends escape
           "\x1b[?1039$p"  // alt sends escape
           "\x1b[?69$p"    // left and right margins
           "\x1b[>0q"      // terminal name and version
           // REP, seen in where the cursor ends: two more after a letter of three bytes and
           // three more after an ASCII one end in column 8, in column 6 where only ASCII is
           // repeated, in column 3 without REP; past the end of a row with autowrap on it
           // ends in row 2, column 3. The first frame clears the letters away.
           "\x1b[H\xe2\x96\x91\x1b[2bx\x1b[3b\x1b[6n"
           "\x1b[?7h\x1b[1;999Hx\x1b[2b\x1b[6n"
           "\x1b[c";       // primary attributes: the sentinel everyone answers
}

std::string KittyPushBytes(int flags) {
    return "\x1b[>" + std::to_string(flags) + "u\x1b[?u\x1b[c";
}

std::string EnterInputBytes(const TerminalModes& m) {
    std::string s;
    if (m.kittyFlags == 0 && !m.linuxConsole) {
        if (m.modifyOtherKeys) s += "\x1b[>4;1m";
        s += "\x1b[?1036h\x1b[?1039h";  // Alt and Meta send Esc prefixes (xterm)
    }
    s += "\x1b[?1005l\x1b[?1015l\x1b[?1016l";  // encodings we do not read
    s += "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
    if (!m.linuxConsole) s += "\x1b[?2004h\x1b[?1004h";
    // With left/right margins allowed, CSI s sets them (we never use it to save the cursor).
    if (m.leftRightMargins) s += "\x1b[?69h";
    s += "\x1b[?7l\x1b[?25l";
    return s;
}

std::string LeaveBytes(const TerminalModes& m, bool leaveScreen) {
    std::string s = "\x1b[0m\x1b[?25h";
    s += m.linuxConsole ? "\x1b[?0c" : "\x1b[0 q";
    s += "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
    if (!m.linuxConsole) s += "\x1b[?1004l\x1b[?2004l";
    if (m.kittyFlags != 0) s += "\x1b[<u";
    if (m.modifyOtherKeys) s += "\x1b[>4m";
    if (m.kittyFlags == 0 && !m.linuxConsole) {
        if (m.metaSendsEscape == 2 || m.metaSendsEscape == 4) s += "\x1b[?1036l";
        if (m.altSendsEscape == 2 || m.altSendsEscape == 4) s += "\x1b[?1039l";
    }
    if (m.leftRightMargins) s += "\x1b[?69l";  // which also drops the margins
    s += "\x1b[?7h";
    if (leaveScreen) s += m.linuxConsole ? "\x1b[H\x1b[2J" : "\x1b[?1049l\x1b[H\x1b[2J";
    return s;
}

std::string EmergencyBytes(const TerminalModes& m) {
    std::string s = LeftoverResetBytes(m, true) + LeaveBytes(m, false);
    if (!m.linuxConsole) s += "\x1b[?1049l" + LeftoverResetBytes(m, false);
    return s;
}

std::string LeftoverResetBytes(const TerminalModes& m, bool cursorMayMove) {
    std::string s = "\x1b\\";  // ends a DCS or OSC string (and any sequence begun)
    s += "\x1b[4l";            // insert mode
    // Resetting origin mode or the scroll region homes the cursor; where it must stay, the
    // cursor is saved around the region's reset (origin mode is left: restoring the cursor
    // would bring it back).
    s += cursorMayMove ? "\x1b[?6l\x1b[r"
                       : "\x1b"
                         "7\x1b[r\x1b"
                         "8";
    s += "\x1b(B\x1b)B\x0f";      // G0 and G1 ASCII, G0 in use
    s += "\x1b>\x1b[?1l\x1b[0m";  // numeric keypad, normal cursor keys, plain rendition
    if (!m.linuxConsole) s += "\x1b[?1003l\x1b[?1005l\x1b[?1015l";
    return s;
}

}  // namespace atrel
