// The tools' terminal session on a pseudo-terminal: the test plays the terminal, the session
// runs in a child process and reports what it read. Covers the tool's enter and leave strings,
// keys through the decoder and raw probe bytes fed back, resize, a termination signal, a stop
// and continue from outside, the terminal going away, and the settings put back at the end.

#include "framework/terminal/tool_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "framework/core/keys.h"
#include "support/pty_harness.h"

namespace atrel {
namespace {

using support::PtyHarness;

constexpr const char* kEnter = "\x1b[?1049h\x1b[?7l<in>";
constexpr const char* kLeave = "<out>\x1b[?7h\x1b[?1049l";

bool SameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag;
}

std::unique_ptr<ToolSession> OpenSession(PtyHarness& h) {
    std::string error;
    auto s = ToolSession::Open({kEnter, kLeave, {}}, error);
    if (!s) h.Report("error " + error);
    return s;
}

// Reads events until one that is not a key with no code, and says what it was.
std::string NextEvent(ToolSession& s) {
    InputEvent e;
    if (!s.Read(30000, e)) return "nothing";
    switch (e.kind) {
        case InputEvent::Kind::Key:
            return "key " + std::to_string(e.keyCode);
        case InputEvent::Kind::Resize:
            return "resize " + std::to_string(s.Size().x) + "x" + std::to_string(s.Size().y) +
                   " px " + std::to_string(s.PixelSize().x) + "x" + std::to_string(s.PixelSize().y);
        case InputEvent::Kind::Signal:
            return "signal " + std::to_string(e.signal) + (s.HungUp() ? " hung up" : "");
        default:
            return "other";
    }
}

TEST(ToolSessionTest, KeysProbeBytesAndResizeThenTheTerminalComesBack) {
    PtyHarness pty([](PtyHarness& h) {
        termios before{};
        tcgetattr(0, &before);
        auto s = OpenSession(h);
        if (!s) return;
        h.Report("size " + std::to_string(s->Size().x) + "x" + std::to_string(s->Size().y));
        std::string raw;
        bool got = s->ReadRaw(30000, raw);
        h.Report("raw " + std::to_string(got) + " " + std::to_string(raw.size()));
        s->Feed(raw);  // the probe's reader passes on what was not its answer
        h.Report(NextEvent(*s));
        h.Report(NextEvent(*s));  // Esc [ B arrives in two reads: one key all the same
        h.Report(NextEvent(*s));
        s->Close();
        s->Write("after");  // the terminal is the shell's again: nothing goes out
        termios after{};
        tcgetattr(0, &after);
        h.Report("restored " + std::to_string(SameSettings(before, after)));
    });
    EXPECT_EQ(pty.NextReport(), "size 80x25");
    ASSERT_TRUE(pty.WaitForOutput("<in>")) << pty.Output();
    EXPECT_FALSE(pty.Settings().c_lflag & (ICANON | ECHO | ISIG)) << "raw while active";
    pty.Send("\x1b[A");
    EXPECT_EQ(pty.NextReport(), "raw 1 3");
    EXPECT_EQ(pty.NextReport(), "key " + std::to_string(key::Up));
    pty.Send("\x1b[");
    usleep(20000);
    pty.Send("B");
    EXPECT_EQ(pty.NextReport(), "key " + std::to_string(key::Down));
    pty.Resize(30, 100, 1000, 600);
    pty.Signal(SIGWINCH);
    EXPECT_EQ(pty.NextReport(), "resize 100x30 px 1000x600");
    EXPECT_EQ(pty.NextReport(), "restored 1");
    EXPECT_TRUE(pty.Finished());
    const std::string& out = pty.Output();
    EXPECT_NE(out.find("<out>\x1b[?7h\x1b[?1049l"), std::string::npos);
    EXPECT_EQ(out.find("after"), std::string::npos);
}

TEST(ToolSessionTest, StopLeavesAndContinueEntersAgainWithARedraw) {
    PtyHarness pty([](PtyHarness& h) {
        setpgid(0, 0);  // stopping our group must stop only the session's process
        auto s = OpenSession(h);
        if (!s) return;
        h.Report("open");
        h.Report(NextEvent(*s));
        h.Report(NextEvent(*s));
    });
    ASSERT_EQ(pty.NextReport(), "open");
    ASSERT_TRUE(pty.WaitForOutput("<in>"));
    const termios raw = pty.Settings();
    pty.Signal(SIGTSTP);
    ASSERT_TRUE(pty.Stopped());
    EXPECT_TRUE(pty.WaitForOutput("<out>")) << "left before stopping";
    EXPECT_TRUE(pty.Settings().c_lflag & ICANON) << "the shell's settings while stopped";
    const size_t stoppedAt = pty.Output().size();
    pty.Signal(SIGCONT);
    EXPECT_EQ(pty.NextReport(), "resize 80x25 px 0x0");
    EXPECT_TRUE(pty.WaitForOutput("<in>", stoppedAt)) << "entered again";
    EXPECT_TRUE(SameSettings(pty.Settings(), raw));
    pty.Signal(SIGTERM);
    EXPECT_EQ(pty.NextReport(), "signal " + std::to_string(SIGTERM));
    EXPECT_TRUE(pty.Finished());
    EXPECT_TRUE(pty.Settings().c_lflag & ICANON) << "restored by the destructor";
}

TEST(ToolSessionTest, TheTerminalGoingAwayIsAHangUp) {
    PtyHarness pty([](PtyHarness& h) {
        auto s = OpenSession(h);
        if (!s) return;
        h.Report("open");
        h.Report(NextEvent(*s));
    });
    ASSERT_EQ(pty.NextReport(), "open");
    ASSERT_TRUE(pty.WaitForOutput("<in>"));
    pty.HangUp();
    EXPECT_EQ(pty.NextReport(), "signal " + std::to_string(SIGHUP) + " hung up");
    EXPECT_TRUE(pty.Finished());
}

TEST(ToolSessionTest, RefusesWithoutATerminal) {
    PtyHarness pty([](PtyHarness& h) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        std::string error;
        h.Report(ToolSession::Open({kEnter, kLeave, {}}, error) ? "opened" : error);
    });
    EXPECT_EQ(pty.NextReport(), "standard input is not a terminal");
    EXPECT_TRUE(pty.Finished());
}

}  // namespace
}  // namespace atrel
