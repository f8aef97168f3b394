// The mode strings: what is switched on is switched off again, in reverse order, with the
// kitty flags popped before the alternate screen is left; and the environment heuristics
// that pick colours and timeouts.

#include "framework/terminal/terminal_modes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/terminal/terminal_profile.h"

namespace atrel {
namespace {

// Positions of the given sequences in `s`, in the order given; -1 for a missing one.
std::vector<long> Positions(const std::string& s, const std::vector<std::string>& parts) {
    // Each search starts from the beginning of the string, so a sequence that occurs twice reports
    // its first place. The result has one entry per part, which lets the caller compare neighbours
    // by index.
    std::vector<long> at;
    for (const std::string& p : parts) {
        size_t i = s.find(p);
        at.push_back(i == std::string::npos ? -1 : static_cast<long>(i));
    }
    return at;
}

// True when the offsets strictly increase. A missing part fails too, since its -1 is caught before
// any comparison: {0, 8, 14} passes, {0, -1, 14} and {8, 0} do not. An empty list passes.
bool InOrder(const std::vector<long>& at) {
    for (size_t i = 0; i < at.size(); ++i)
        if (at[i] < 0 || (i > 0 && at[i] <= at[i - 1])) return false;
    return true;
}

TEST(TerminalModesTest, EnterThenLeaveInReverse) {
    TerminalModes m;
    // Without this flag neither "\x1b[>4;1m" on entry nor "\x1b[>4m" on leaving would be expected;
    // kittyFlags stays at its default.
    m.modifyOtherKeys = true;
    // The two parts are joined because offsets compare only within one string; the alternate
    // screen must be entered before any input mode is set.
    std::string enter = EnterScreenBytes(m) + EnterInputBytes(m);
    EXPECT_TRUE(InOrder(
        Positions(enter, {"\x1b[?1049h", "\x1b[>4;1m", "\x1b[?1000h", "\x1b[?1002h", "\x1b[?1006h",
                          "\x1b[?2004h", "\x1b[?1004h", "\x1b[?7l", "\x1b[?25l"})))
        << enter;
    // The mouse modes 1000, 1002, 1006 come off as 1006, 1002, 1000, and focus reports (1004) go
    // before bracketed paste (2004), mirroring the entry. The first clear must follow the switch
    // back from the alternate screen.
    std::string leave = LeaveBytes(m, true);
    EXPECT_TRUE(InOrder(Positions(
        leave, {"\x1b[0m", "\x1b[?25h", "\x1b[0 q", "\x1b[?1006l", "\x1b[?1002l", "\x1b[?1000l",
                "\x1b[?1004l", "\x1b[?2004l", "\x1b[>4m", "\x1b[?7h", "\x1b[?1049l", "\x1b[2J"})))
        << leave;
}

// Margins are allowed only on a terminal that reported them, and every way out (a child, the
// end, a crash) drops them before the user's screen comes back.
TEST(TerminalModesTest, LeftRightMarginsOnlyWhereReportedAndAlwaysDropped) {
    TerminalModes m;
    EXPECT_EQ(EnterInputBytes(m).find("\x1b[?69h"), std::string::npos);
    EXPECT_EQ(LeaveBytes(m, true).find("\x1b[?69l"), std::string::npos);
    // The probe takes no modes, so it asks about mode 69 whatever is known so far; only the flag
    // set below lets the margins be switched on.
    EXPECT_NE(ProbeBytes().find("\x1b[?69$p"), std::string::npos);
    m.leftRightMargins = true;
    EXPECT_NE(EnterInputBytes(m).find("\x1b[?69h"), std::string::npos);
    // The three ways out are leaving with the alternate screen kept, leaving it, and the emergency
    // string. Each must drop the margins before it turns line wrap back on.
    for (const std::string& out : {LeaveBytes(m, false), LeaveBytes(m, true), EmergencyBytes(m)})
        EXPECT_TRUE(InOrder(Positions(out, {"\x1b[?69l", "\x1b[?7h"}))) << out;
}

TEST(TerminalModesTest, SuspendKeepsTheAlternateScreenUnlessAsked) {
    TerminalModes m;
    m.kittyFlags = 27;
    // With false the input side is still undone, so the kitty flags are popped, but neither the
    // screen switch nor the clear may appear.
    std::string keep = LeaveBytes(m, false);
    EXPECT_EQ(keep.find("\x1b[?1049l"), std::string::npos);
    EXPECT_NE(keep.find("\x1b[<u"), std::string::npos);
    EXPECT_EQ(keep.find("\x1b[2J"), std::string::npos);
    std::string leave = LeaveBytes(m, true);
    EXPECT_TRUE(InOrder(Positions(leave, {"\x1b[<u", "\x1b[?1049l", "\x1b[2J"})));
    // modifyOtherKeys was not set, so kitty flags alone must not bring in the xterm key setting.
    EXPECT_EQ(EnterInputBytes(m).find("\x1b[>4;1m"), std::string::npos);
    // The push is followed by a query of the flags in force and then by a device attributes
    // request, in that order, so the answer about the flags is due before the answer to the last
    // request.
    EXPECT_EQ(KittyPushBytes(27), "\x1b[>27u\x1b[?u\x1b[c");
}

TEST(TerminalModesTest, EmergencyStringUndoesEverything) {
    TerminalModes m;
    m.kittyFlags = 27;
    std::string e = EmergencyBytes(m);
    // Only presence is checked here, not order. The mode object carries just the kitty flags, so
    // the remaining resets have to appear without any other field being set.
    for (const char* s : {"\x1b[?1006l", "\x1b[?1000l", "\x1b[<u", "\x1b[?2004l", "\x1b[?1004l",
                          "\x1b[?25h", "\x1b[0 q", "\x1b[0m", "\x1b[?7h", "\x1b[?1049l"})
        EXPECT_NE(e.find(s), std::string::npos) << s;
    EXPECT_LT(e.size(), 512u);  // fits the handler's static buffer
}

TEST(TerminalModesTest, ProbedXtermSettingsAreRestored) {
    TerminalModes m;
    // The values are those of a terminal's mode report: 1 for set, 2 for reset. Leaving therefore
    // resets 1036, which was off before, and leaves 1039 alone, which was on already.
    m.metaSendsEscape = 2;  // it was reset before we set it
    m.altSendsEscape = 1;   // it was already set
    std::string leave = LeaveBytes(m, true);
    EXPECT_NE(leave.find("\x1b[?1036l"), std::string::npos);
    EXPECT_EQ(leave.find("\x1b[?1039l"), std::string::npos);
}

TEST(TerminalModesTest, LinuxConsoleHasNoAlternateScreen) {
    TerminalModes m;
    m.linuxConsole = true;
    // The console gets cursor home and clear in place of the switch to the alternate screen, and
    // the comparison is exact, so nothing else may be sent at this point.
    EXPECT_EQ(EnterScreenBytes(m), "\x1b[H\x1b[2J");
    std::string leave = LeaveBytes(m, true);
    // The bare number is searched, so neither the h nor the l form can slip through.
    EXPECT_EQ(leave.find("1049"), std::string::npos);
    EXPECT_NE(leave.find("\x1b[?0c"), std::string::npos);
    EXPECT_EQ(EnterInputBytes(m).find("2004"), std::string::npos);
}

TEST(TerminalProfileTest, EnvironmentHeuristics) {
    struct Case {
        std::map<std::string, std::string> env;
        // The count and the mode are separate results: COLORTERM=truecolor raises the count to
        // 16777216 while the mode stays Colour16, and NO_COLOR=1 keeps the count of 16 but gives
        // Mono.
        int colours;
        ColourMode mode;
        bool tmux, console;
        int escMs;
    };
    const Case cases[] = {
        {{{"TERM", "xterm-256color"}}, 256, ColourMode::Colour16, false, false, 30},
        {{{"TERM", "tmux-256color"}, {"TMUX", "/tmp/x,1,0"}},
         256,
         ColourMode::Colour16,
         true,
         false,
         30},
        {{{"TERM", "linux"}}, 16, ColourMode::Colour16, false, true, 30},
        {{{"TERM", "vt100"}}, 2, ColourMode::Mono, false, false, 30},
        {{{"TERM", "dumb"}}, 2, ColourMode::Mono, false, false, 30},
        {{{"TERM", "xterm-color"}}, 8, ColourMode::Colour8, false, false, 30},
        {{{"TERM", "xterm"}, {"NO_COLOR", "1"}}, 16, ColourMode::Mono, false, false, 30},
        {{{"TERM", "xterm"}, {"NO_COLOR", ""}}, 16, ColourMode::Colour16, false, false, 30},
        {{{"TERM", "xterm"}, {"COLORTERM", "truecolor"}},
         16777216,
         ColourMode::Colour16,
         false,
         false,
         30},
        {{{"TERM", "xterm"}, {"SSH_CONNECTION", "1 2 3 4"}},
         16,
         ColourMode::Colour16,
         false,
         false,
         100},
        {{{"TERM", "xterm"}, {"ATREL_ESCDELAY", "10"}}, 16, ColourMode::Colour16, false, false, 10},
    };
    for (const Case& c : cases) {
        // A variable that is not in the map reads as an empty string, so an empty NO_COLOR looks
        // the same as an unset one and colours stay on.
        TerminalProfile p = ProfileFromEnvironment([&](const char* name) {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        });
        // at() throws when the key is missing, so each case has to name a TERM. Several cases
        // share "xterm", so a failure message alone does not tell them apart.
        std::string term = c.env.at("TERM");
        EXPECT_EQ(p.colourCount, c.colours) << term;
        EXPECT_EQ(p.Colours(), c.mode) << term;
        EXPECT_EQ(p.underTmux, c.tmux) << term;
        EXPECT_EQ(p.linuxConsole, c.console) << term;
        EXPECT_EQ(p.escTimeoutMs, c.escMs) << term;
    }
}

}  // namespace
}  // namespace atrel
