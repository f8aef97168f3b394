#pragma once
// What the driver knows about the terminal: the environment's hints (TERM, COLORTERM, tmux,
// ssh, the Linux console), the answers to the start-up queries, and the choices made from
// both. Data only; the decoder, the renderer and the session read it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/geometry.h"

namespace atrel {

// Answers to the start-up queries, filled in by the input decoder. -1: no answer.
struct TerminalReplies {
    int kittyFlags = -1;        // CSI ? flags u
    int syncOutput = -1;        // DECRPM for mode 2026: 0 unknown, 1 set, 2 reset, 3/4 permanent
    int metaSendsEscape = -1;   // DECRPM for mode 1036
    int altSendsEscape = -1;    // DECRPM for mode 1039
    int leftRightMargins = -1;  // DECRPM for mode 69 (DECLRMM)
    std::string version;        // XTVERSION (DCS >| text ST)
    std::vector<Point> cursorReports;  // CPR answers to the probe, in order (1-based x, y)
    int primaryAttributes = 0;  // DA1 replies seen (the sentinel)
};

enum class ColourMode { Mono, Colour8, Colour16 };
enum class CursorStyle { Decscusr, LinuxConsole };
enum class KittyMode { Off, Basic, Full };

struct TerminalProfile {
    std::string term;
    bool underTmux = false;
    bool linuxConsole = false;
    bool overSsh = false;
    bool noColor = false;  // NO_COLOR set and not empty
    int colourCount = 16;
    KittyMode kittyWanted = KittyMode::Full;  // ATREL_KITTY: off, basic, full
    // The terminal takes xterm's editing controls (insert/delete character, scroll regions,
    // erase with the background colour, relative moves); ATREL_OUTPUT=plain says it does not.
    bool xtermControls = false;
    int escTimeoutMs = 30;  // ATREL_ESCDELAY overrides
    int probeTimeoutMs = 200;

    // After the probe.
    int kittyFlags = 0;  // flags granted (0: kitty protocol not in use)
    bool syncOutput = false;
    bool leftRightMargins = false;  // DECLRMM and DECSLRM, as a VT420 or xterm has them
    // Erased cells take the current foreground as well as the background (xterm, libvterm);
    // tmux (measured with 3.3a) and GNU screen give them only the background.
    bool erasesKeepForeground = true;
    // REP (repeat the preceding character), as the probe saw the cursor move: after an ASCII
    // character, after any character, and on through the end of a row with autowrap on.
    bool repeatAscii = false;
    bool repeatAny = false;
    bool repeatWraps = false;

    ColourMode Colours() const;
    CursorStyle Cursor() const {
        return linuxConsole ? CursorStyle::LinuxConsole : CursorStyle::Decscusr;
    }
    bool KittyModifierEvents() const { return (kittyFlags & 8) != 0 && (kittyFlags & 2) != 0; }
};

// Colours a terminal of this TERM/COLORTERM offers, without terminfo: 2 for dumb and the
// plain VT terminals, 8 for the basic ANSI ones, 16 for the xterm family and the console,
// 256 for *-256color, 16777216 for COLORTERM truecolor/24bit.
int ColourCountFor(const std::string& term, const std::string& colorterm);

// The profile from the environment (`get` returns "" for an unset variable, nullptr-free).
TerminalProfile ProfileFromEnvironment(const std::function<std::string(const char*)>& get);
TerminalProfile ProfileFromEnvironment();

}  // namespace atrel
