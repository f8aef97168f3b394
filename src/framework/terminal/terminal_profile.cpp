// Environment heuristics for the terminal profile. Everything here is a guess that the probe
// or the user can correct; nothing reads terminfo, which does not know modified keys anyway.

#include "framework/terminal/terminal_profile.h"

#include <cstdlib>
#include <string_view>

namespace atrel {

namespace {

// substr clamps the length, so a string shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool EndsWith(std::string_view s, std::string_view p) {
    // The size test must come first: the subtraction is unsigned and would wrap for a shorter
    // string, and substr throws when its start is past the end.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
bool Contains(std::string_view s, std::string_view p) {
    return s.find(p) != s.npos;
}

}  // namespace

ColourMode TerminalProfile::Colours() const {
    // noColor wins over any count. Counts above 16 gain nothing here: 256 and 16777216 both end as
    // Colour16.
    if (noColor || colourCount < 8) return ColourMode::Mono;
    if (colourCount < 16) return ColourMode::Colour8;
    return ColourMode::Colour16;
}

int ColourCountFor(const std::string& term, const std::string& colorterm) {
    // Tested before COLORTERM, so a vt100 stays at 2 even with COLORTERM=truecolor, and xterm-mono
    // never reaches the xterm prefix below.
    if (term == "dumb" || EndsWith(term, "-mono") || EndsWith(term, "-m") ||
        StartsWith(term, "vt52") || term == "vt100" || term == "vt102" || term == "vt220" ||
        term == "vt320" || term == "vt420")
        return 2;
    if (colorterm == "truecolor" || colorterm == "24bit") return 16777216;
    // Must precede the prefix tests, or xterm-256color would match xterm and get 16.
    if (Contains(term, "256color") || Contains(term, "direct")) return 256;
    // xterm-color passes the xterm prefix test too, but is singled out in the return for 8.
    if (Contains(term, "16color") || term == "linux" || StartsWith(term, "xterm") ||
        StartsWith(term, "screen") || StartsWith(term, "tmux") || StartsWith(term, "rxvt") ||
        StartsWith(term, "kitty") || StartsWith(term, "foot") || StartsWith(term, "alacritty") ||
        StartsWith(term, "wezterm") || StartsWith(term, "konsole") || StartsWith(term, "gnome") ||
        StartsWith(term, "vte") || StartsWith(term, "putty") || term == "st" ||
        StartsWith(term, "st-"))
        return term == "xterm-color" ? 8 : 16;
    // For a TERM not recognised above, any COLORTERM value at all raises the guess from 8 to 16.
    if (!colorterm.empty()) return 16;
    return 8;
}

TerminalProfile ProfileFromEnvironment(const std::function<std::string(const char*)>& get) {
    TerminalProfile p;
    p.term = get("TERM");
    p.underTmux =
        !get("TMUX").empty() || StartsWith(p.term, "tmux") || get("TERM_PROGRAM") == "tmux";
    p.linuxConsole = p.term == "linux";
    // Needs underTmux from above, since TERM alone may not show tmux.
    p.erasesKeepForeground = !p.underTmux && !StartsWith(p.term, "screen");
    p.overSsh = !get("SSH_CONNECTION").empty() || !get("SSH_TTY").empty();
    p.noColor = !get("NO_COLOR").empty();
    p.colourCount = ColourCountFor(p.term, get("COLORTERM"));
    p.escTimeoutMs = p.overSsh ? 100 : 30;
    p.probeTimeoutMs = p.overSsh ? 1000 : 200;
    std::string delay = get("ATREL_ESCDELAY");
    if (!delay.empty()) {
        char* end = nullptr;
        long ms = std::strtol(delay.c_str(), &end, 10);
        // The whole value must be a number from 1 to 2000: "50" replaces even the ssh default,
        // while "50ms" (end stops at the m) and "5000" leave the default in place.
        if (end && *end == 0 && ms >= 1 && ms <= 2000) p.escTimeoutMs = static_cast<int>(ms);
    }
    const std::string& t = p.term;
    // The Linux console is ruled out first, even under tmux; otherwise tmux is enough whatever
    // TERM says.
    p.xtermControls =
        !p.linuxConsole &&
        (p.underTmux || StartsWith(t, "xterm") || StartsWith(t, "screen") ||
         StartsWith(t, "rxvt") || StartsWith(t, "kitty") || StartsWith(t, "foot") ||
         StartsWith(t, "alacritty") || StartsWith(t, "wezterm") || StartsWith(t, "konsole") ||
         StartsWith(t, "gnome") || StartsWith(t, "vte") || t == "st" || StartsWith(t, "st-")) &&
        get("ATREL_OUTPUT") != "plain";
    std::string kitty = get("ATREL_KITTY");
    // Any other value, unset included, keeps the default of Full.
    if (kitty == "off") p.kittyWanted = KittyMode::Off;
    if (kitty == "basic") p.kittyWanted = KittyMode::Basic;
    return p;
}

TerminalProfile ProfileFromEnvironment() {
    return ProfileFromEnvironment([](const char* name) {
        // getenv returns null for an unset variable, from which a std::string must not be built.
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    });
}

}  // namespace atrel
