// The real driver on a pseudo-terminal: the test plays the terminal (it reads what the driver
// sends and answers the start-up queries), the driver runs in a child process with the pty
// as its standard input and output and reports back through a pipe. Covers the probe with a
// kitty-protocol terminal and with one that answers nothing, live modifier keys, suspend and
// resume, keyboard signals kept from the program, and the terminal settings put back at the
// end.

#include "framework/terminal/terminal_driver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "framework/terminal/terminal_signals.h"
#include "platform/shift_state.h"
#include "support/pty_harness.h"

namespace atrel {
namespace {

using support::Now;
using support::PtyHarness;

std::string Hex(uint16_t v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v);
    return b;
}

bool SameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag;
}

TEST(TerminalDriverTest, KittyTerminalGivesLiveModifiers) {
    PtyHarness pty([](PtyHarness& h) {
        termios before{};
        tcgetattr(0, &before);
        std::string error;
        auto d = TerminalDriver::Open(error);
        if (!d) {
            h.Report("error " + error);
            return;
        }
        h.Report("kitty " + std::to_string(d->Profile().kittyFlags) + " sync " +
                 std::to_string(d->Profile().syncOutput));
        InputEvent e;
        bool got = d->Read(30000, e);
        h.Report("key " + std::to_string(got) + " " + Hex(e.keyCode) + " " + Hex(e.modifiers));
        int64_t start = Now();
        got = d->Read(30000, e);  // a modifier key alone wakes the loop without an item
        uint16_t bits = 0;
        bool live = d->LiveModifiers(bits);
        h.Report("wake " + std::to_string(got) + " " + std::to_string(Now() - start < 20000) +
                 " live " + std::to_string(live) + " " + Hex(bits));
        d->Close();
        termios after{};
        tcgetattr(0, &after);
        h.Report("restored " + std::to_string(SameSettings(before, after)));
    });
    ASSERT_TRUE(pty.WaitForOutput("\x1b[c")) << pty.Output();
    const std::string& out = pty.Output();
    EXPECT_LT(out.find("\x1b[?1049h"), out.find("\x1b[?u"));  // probe on the alternate screen
    pty.Send("\x1b[?0u\x1b[?2026;2$y\x1b[?62;22c");
    ASSERT_TRUE(pty.WaitForOutput("\x1b[>27u")) << pty.Output();
    size_t push = pty.Output().find("\x1b[>27u");
    ASSERT_TRUE(pty.WaitForOutput("\x1b[c", push));
    pty.Send("\x1b[?27u\x1b[?62;22c");
    EXPECT_EQ(pty.NextReport(), "kitty 27 sync 1");
    ASSERT_TRUE(pty.WaitForOutput("\x1b[?25l", push));
    EXPECT_EQ(pty.Output().find("\x1b[>4;1m"), std::string::npos);  // kitty, not xterm keys
    pty.Send("\x1b[97u");
    EXPECT_EQ(pty.NextReport(), "key 1 1E61 0000");
    pty.Send("\x1b[57441u");
    EXPECT_EQ(pty.NextReport(), "wake 0 1 live 1 0002");
    EXPECT_EQ(pty.NextReport(), "restored 1");
    const std::string& all = pty.Output();
    size_t pop = all.find("\x1b[<u");
    ASSERT_NE(pop, std::string::npos);
    EXPECT_LT(pop, all.find("\x1b[?1049l"));  // popped on the screen it was pushed on
    EXPECT_TRUE(pty.Finished());
}

// REP is used only as far as the terminal showed it works: where the cursor ended after the
// probe's repeats tells, as xterm, tmux and libvterm answer, and a terminal without REP.
TEST(TerminalDriverTest, TheProbeFindsWhatRepeatDoes) {
    struct Case {
        const char* terminal;
        const char* reports;  // after the ASCII and the three-byte letter; past a row's end
        const char* found;    // ascii, any, wraps
    };
    const Case cases[] = {
        {"xterm", "\x1b[1;8R\x1b[2;3R", "1 1 1"},
        {"libvterm", "\x1b[1;8R\x1b[1;80R", "1 1 0"},
        {"tmux", "\x1b[1;6R\x1b[1;80R", "1 0 0"},
        {"without REP", "\x1b[1;3R\x1b[1;80R", "0 0 0"},
        {"no reports", "", "0 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal);
        PtyHarness pty([](PtyHarness& h) {
            setenv("TERM", "xterm-256color", 1);
            unsetenv("TMUX");
            unsetenv("ATREL_OUTPUT");
            std::string error;
            auto d = TerminalDriver::Open(error);
            if (!d) {
                h.Report("error " + error);
                return;
            }
            const TerminalProfile& p = d->Profile();
            h.Report(std::to_string(p.repeatAscii) + " " + std::to_string(p.repeatAny) + " " +
                     std::to_string(p.repeatWraps));
            d->Close();
        });
        ASSERT_TRUE(pty.WaitForOutput("\x1b[c")) << pty.Output();
        pty.Send(std::string(c.reports) + "\x1b[?62;22c");
        EXPECT_EQ(pty.NextReport(), c.found);
    }
}

TEST(TerminalDriverTest, SilentTerminalSuspendAndResume) {
    PtyHarness pty([](PtyHarness& h) {
        std::string error;
        auto d = TerminalDriver::Open(error);
        if (!d) {
            h.Report("error " + error);
            return;
        }
        h.Report("kitty " + std::to_string(d->Profile().kittyFlags));
        d->Suspend(false);
        termios t{};
        tcgetattr(0, &t);
        h.Report("cooked " + std::to_string((t.c_lflag & ICANON) != 0));
        h.WaitForGo();
        pollfd p{0, POLLIN, 0};
        poll(&p, 1, 30000);  // the keys typed "for the child" have arrived
        d->Resume();
        InputEvent e;
        h.Report("typed-ahead " + std::to_string(d->Read(200, e)));
        ScreenBuffer screen(80, 25);
        screen.At(0, 0) = Cell{'Q', 0x1E};
        uint64_t before = d->BytesWritten();
        d->Present(screen);
        h.Report("bytes " + std::to_string(d->BytesWritten() - before > 4));
    });
    EXPECT_EQ(pty.NextReport(), "kitty 0");  // nothing answered: the probe gave up
    EXPECT_NE(pty.Output().find("\x1b[>4;1m"), std::string::npos);
    EXPECT_EQ(pty.NextReport(), "cooked 1");
    size_t suspendAt = pty.Output().find("\x1b[?1000l");
    ASSERT_NE(suspendAt, std::string::npos);
    EXPECT_EQ(pty.Output().find("\x1b[?1049l"), std::string::npos);  // the screen is kept
    pty.Send("zz\n");
    pty.Go();
    EXPECT_EQ(pty.NextReport(), "typed-ahead 0");
    EXPECT_NE(pty.Output().find("\x1b[?1000h", suspendAt), std::string::npos);
    EXPECT_EQ(pty.NextReport(), "bytes 1");  // all drawn again: cleared, then the Q
    ASSERT_TRUE(pty.WaitForOutput("\x1b[2J"));
    ASSERT_TRUE(pty.WaitForOutput("Q"));
    EXPECT_TRUE(pty.Finished());
    EXPECT_NE(pty.Output().find("\x1b[?1049l"), std::string::npos);  // closed at the end
}

std::string Isig(const termios& t) {
    return (t.c_lflag & ISIG) ? "isig" : "-isig";
}

TEST(TerminalDriverTest, KeyboardSignalsNeverEndTheProgram) {
    PtyHarness pty([](PtyHarness& h) {
        setsid();  // the pty becomes the controlling terminal: its keys signal our group
        ioctl(0, TIOCSCTTY, 0);
        std::string error;
        auto d = TerminalDriver::Open(error);
        if (!d) {
            h.Report("error " + error);
            return;
        }
        d->Suspend(true);
        termios t{};
        tcgetattr(0, &t);
        h.Report("held " + Isig(t) + " child " + Isig(d->HandedTerminal().child));
        // Keyboard signals on while our group is in front, with the usual keys.
        t.c_lflag |= ISIG;
        t.c_cc[VINTR] = 0x03;
        t.c_cc[VQUIT] = 0x1C;
        t.c_cc[VSUSP] = 0x1A;
        tcsetattr(0, TCSANOW, &t);
        h.Report("ready");
        h.WaitForGo();
        poll(nullptr, 0, 200);
        h.Report("keys " + std::to_string(terminal_signals::TerminationPending()) + " " +
                 std::to_string(terminal_signals::TakeStop()));
        kill(getpid(), SIGINT);  // another process's SIGINT still ends the program
        h.Report("kill " + std::to_string(terminal_signals::TerminationPending()));
        d->Resume();
        d->Close();
    });
    EXPECT_EQ(pty.NextReport(), "held -isig child isig");
    EXPECT_EQ(pty.NextReport(), "ready");
    pty.Send("\x03\x1c\x1a");
    pty.Go();
    EXPECT_EQ(pty.NextReport(), "keys 0 0");
    EXPECT_EQ(pty.NextReport(), "kill 1");
}

TEST(TerminalDriverTest, RefusesWithoutATerminal) {
    PtyHarness pty([](PtyHarness& h) {
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        std::string error;
        auto d = TerminalDriver::Open(error);
        h.Report(d ? "opened" : error);
    });
    EXPECT_EQ(pty.NextReport(), "standard input is not a terminal");
    EXPECT_TRUE(pty.Finished());
}

}  // namespace
}  // namespace atrel
