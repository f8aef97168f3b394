// The built p.exe on a pseudo-terminal that this test plays: it answers (or ignores) the
// graphics query, types keys, resizes and signals, and checks what the viewer sent and that
// the terminal's settings came back. Pixels are not checked here; the escape sequences are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/scratch_directory.h"

namespace atrel::p {
namespace {

class ViewerSession : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream out(dir_ / "T.tam", std::ios::binary);
        // The 300 lines fill several screens at each size used here, and their Tamil letters need
        // UTF-8 to be shown as text.
        for (int i = 0; i < 300; ++i)
            out << "\xE0\xAE\xB5\xE0\xAE\xA3\xE0\xAE\x95\xE0\xAF\x8D\xE0\xAE\x95\xE0\xAE\xAE\xE0"
                   "\xAF\x8D line "
                << i << "\r\n";
    }
    // A test that stops at a failed assertion leaves its viewer running, so it is ended here. Wait
    // sets pid_ to -1, which keeps this from signalling a process already collected.
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    // `answer` gives the terminal's reply to the graphics probe (empty: a terminal that says
    // nothing at all), `name` its reply to the question who it is; `tmux` is the TMUX
    // variable's value, if any.
    void Start(const std::string& locale, winsize size, std::string answer,
               std::string name = "\x1bP>|FakeTerm(1)\x1b\\\x1b[?62;c",
               const char* tmux = nullptr) {
        answer_ = std::move(answer);
        name_ = answer_.empty() ? "" : std::move(name);
        // The terminal's settings are taken before the viewer starts: read after the fork,
        // they may already be the viewer's own.
        int slave = -1;
        ASSERT_EQ(openpty(&master_, &slave, nullptr, nullptr, &size), 0);
        tcgetattr(slave, &before_);
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            close(master_);
            if (login_tty(slave) != 0) _exit(126);
            const rlimit no_core{0, 0};  // SIGXCPU would dump one
            setrlimit(RLIMIT_CORE, &no_core);
            setenv("LANG", locale.c_str(), 1);
            setenv("LC_ALL", locale.c_str(), 1);
            if (tmux != nullptr)
                setenv("TMUX", tmux, 1);
            else
                unsetenv("TMUX");
            unsetenv("STY");
            setenv("TERM", "xterm-256color", 1);
            const std::string file = dir_ / file_;
            execl(ATREL_P_EXE, "p.exe", file.c_str(), "vga", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(slave);
    }

    // Reads until `done` holds for everything received (true) or 30 s pass (false).
    bool ReadUntil(const std::function<bool(const std::string&)>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done(output_)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buffer[65536];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return done(output_);
            output_.append(buffer, static_cast<size_t>(n));
            // Each attributes request is answered: the one after the name query with the
            // name, the one after the graphics queries with `answer_`.
            for (size_t at; (at = output_.find("\x1b[c", asked_)) != std::string::npos;) {
                const bool nameRound = at >= 5 && output_.compare(at - 5, 5, "\x1b[>0q") == 0;
                Send(nameRound ? name_ : answer_);
                asked_ = at + 3;
            }
        }
        return true;
    }
    bool Saw(const std::string& what) {
        return ReadUntil(
            [&](const std::string& s) { return s.find(what, mark_) != std::string::npos; });
    }
    void Send(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Gives the exit code, or 1000 plus the signal number, so that a killed viewer cannot be taken
    // for one that exited: SIGKILL gives 1009.
    int Wait() {
        // The condition never holds, so reading goes on until the terminal closes or the time is
        // up. A viewer blocked on a full terminal buffer could not exit otherwise.
        ReadUntil([](const std::string&) { return false; });  // drain until the slave closes
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    void ExpectTerminalRestored() {
        termios after{};
        tcgetattr(master_, &after);
        EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), before_.c_lflag & (ICANON | ECHO | ISIG));
        EXPECT_EQ(after.c_oflag & OPOST, before_.c_oflag & OPOST);
        const size_t leave = output_.rfind("\x1b[?1049l");
        EXPECT_NE(leave, std::string::npos) << "the alternate screen was left";
        // The last leaving must come after the last entering, or the viewer would end on the
        // alternate screen.
        EXPECT_GT(leave, output_.rfind("\x1b[?1049h"));
        EXPECT_GT(output_.rfind("\x1b[?25h"), output_.rfind("\x1b[?25l")) << "cursor shown";
        EXPECT_GT(output_.rfind("\x1b[?7h"), output_.rfind("\x1b[?7l")) << "autowrap back on";
    }

    testing::ScratchDirectory dir_;
    pid_t pid_ = -1;
    int master_ = -1;
    termios before_{};
    std::string file_ = "T.tam";
    std::string answer_;
    std::string name_;
    size_t asked_ = 0;  // attributes requests before this are answered
    std::string output_;
    size_t mark_ = 0;  // Saw looks from here on
};

TEST_F(ViewerSession, SixelTerminalGetsPagesSizedFromItsWindowReport) {
    // No pixel size through the ioctl: the viewer must take it from CSI 14 t.
    Start("C.UTF-8", winsize{24, 80, 0, 0}, "\x1b[4;480;800t\x1b[?62;4;22c");
    ASSERT_TRUE(Saw("Page 1 of")) << output_;
    // Right after this header come the image's width and height, which the scan below reads.
    const std::string header = "\x1bP0;1;0q\"1;1;";
    const size_t image = output_.find(header);
    ASSERT_NE(image, std::string::npos);
    int w = 0, h = 0;
    ASSERT_EQ(sscanf(output_.c_str() + image + header.size(), "%d;%d", &w, &h), 2);
    // 480 pixels over 24 rows make rows of 20, so 23 rows leave at most 460 for the image.
    EXPECT_LE(h, 23 * 20) << "the image leaves the status row free";
    // The page is A4, measured in points; the tolerance takes up the rounding to whole pixels.
    EXPECT_NEAR(static_cast<double>(h) / w, 841.89 / 595.28, 0.02);
    EXPECT_EQ(output_.find("\x1b_Ga=T"), std::string::npos)
        << "no kitty image for a sixel terminal";

    mark_ = output_.size();  // what comes next
    // This is the sequence a terminal sends for Page Down.
    Send("\x1b[6~");
    ASSERT_TRUE(Saw("Page 2 of")) << output_;
    EXPECT_NE(output_.find("\x1bP0;1;0q", mark_), std::string::npos)
        << "the next page is a new image";
    Send("q");
    EXPECT_EQ(Wait(), 0);
    ExpectTerminalRestored();
}

// Width and height of the PNG in the first kitty image sent after `from`.
std::pair<int, int> KittyImageSize(const std::string& out, size_t from) {
    const size_t start = out.find("\x1b_Ga=T,f=100,", from);
    // A size of 0 by 0 stands for no image found.
    if (start == std::string::npos) return {0, 0};
    const size_t data = out.find(';', start) + 1;
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes;
    // 32 base64 characters decode to 24 bytes, just enough: 8 of signature, 4 of chunk length, 4
    // of chunk type, then the width at 16 and the height at 20.
    for (size_t i = data; i + 4 <= data + 32; i += 4) {
        uint32_t n = 0;
        // Four letters of six bits make 24 bits, which are then split into three bytes.
        for (size_t k = 0; k < 4; ++k)
            n = n << 6 | static_cast<uint32_t>(alphabet.find(out[i + k]));
        bytes.insert(bytes.end(), {static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 8),
                                   static_cast<uint8_t>(n)});
    }
    const auto be32 = [&](size_t at) {
        return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    return {be32(16), be32(20)};  // IHDR
}

TEST_F(ViewerSession, KittyTerminalGetsPngImagesSizedToItAndRemovedAtTheEnd) {
    // The locale is plain C on purpose: images do not depend on UTF-8, unlike the text pager.
    Start("C", winsize{24, 80, 800, 480}, "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c");
    ASSERT_TRUE(Saw("Page 1 of")) << output_;
    const auto [w, h] = KittyImageSize(output_, 0);
    EXPECT_EQ(h, 23 * 20) << "cells of 10x20 from the pixel size, the status row kept free";
    EXPECT_NEAR(static_cast<double>(h) / w, 841.89 / 595.28, 0.02);

    // A larger window (and font): the page is drawn again at the new size.
    mark_ = output_.size();
    winsize bigger{30, 100, 1200, 900};
    // Setting the size on the master makes the kernel send SIGWINCH to the viewer.
    ioctl(master_, TIOCSWINSZ, &bigger);
    // Waits for the status row at its new place, row 30. The image is measured right after, so
    // this relies on the viewer sending the image before that row.
    ASSERT_TRUE(Saw("\x1b[30;1H\x1b[K\x1b[7m")) << output_;
    // 900 pixels over 30 rows make rows of 30, and 29 of them are left for the page.
    EXPECT_EQ(KittyImageSize(output_, mark_).second, 29 * 30);

    // Zoomed, the page is as wide as the screen and shows the band the screen holds.
    mark_ = output_.size();
    Send("z");
    ASSERT_TRUE(Saw("z whole page")) << output_;
    EXPECT_EQ(KittyImageSize(output_, mark_), std::make_pair(100 * 12, 29 * 30));
    Send("\x1b");  // a lone Esc leaves
    EXPECT_EQ(Wait(), 0);
    // The last request to delete images must follow the last image shown, or that one would stay
    // on the terminal.
    EXPECT_GT(output_.rfind("\x1b_Ga=d,d=A"), output_.rfind("\x1b_Ga=T"));
    ExpectTerminalRestored();
}

// The pages of a large file take seconds to lay out: the status row says how far it has
// come, and Esc stops it there, leaving the terminal as it was.
TEST_F(ViewerSession, ALongLayoutShowsProgressAndEscStopsIt) {
    {
        std::ofstream out(dir_ / "Big.tam", std::ios::binary);
        const std::string line = "\xE0\xAE\xB5\xE0\xAE\xA3\xE0\xAE\x95\xE0\xAF\x8D Atrel line\r\n";
        for (size_t n = 0; n < (size_t{12} << 20); n += line.size()) out << line;
    }
    file_ = "Big.tam";
    Start("C", winsize{24, 80, 800, 480}, "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c");
    ASSERT_TRUE(Saw("\x1b[24;1H\x1b[K\x1b[7m Laying out the pages of Big.tam: ")) << output_;
    Send("\x1b");
    EXPECT_EQ(Wait(), 0);
    EXPECT_EQ(output_.find("\x1b_Ga=T"), std::string::npos) << "no page was shown";
    ExpectTerminalRestored();
}

TEST_F(ViewerSession, TextPagerFollowsResizes) {
    Start("C.UTF-8", winsize{24, 80, 0, 0}, "\x1b[?1;2c");
    // These attributes lack the 4 for sixel, so text is shown. One row is the status, and 300
    // lines over 23 rows make 14 pages.
    ASSERT_TRUE(Saw("\x1b[24;1H\x1b[K\x1b[7m T.tam   Page 1 of 14")) << output_;
    mark_ = output_.size();  // what comes next
    winsize bigger{40, 100, 0, 0};
    ioctl(master_, TIOCSWINSZ, &bigger);
    // With 39 rows for text, the 300 lines make 8 pages.
    ASSERT_TRUE(Saw("\x1b[40;1H\x1b[K\x1b[7m T.tam   Page 1 of 8")) << output_;
    Send("\x1b[F");  // End
    ASSERT_TRUE(Saw("Page 8 of 8")) << output_;
    Send("q");
    EXPECT_EQ(Wait(), 0);
    ExpectTerminalRestored();
}

TEST_F(ViewerSession, NoImagesAndNoUtf8IsExit8WithTheTerminalBack) {
    // Neither way of showing the file is left: the terminal reports no graphics, and the C locale
    // rules out the text pager.
    Start("C", winsize{24, 80, 0, 0}, "\x1b[?1;2c");
    EXPECT_EQ(Wait(), 8);
    EXPECT_NE(output_.find("Graphic screen not supported"), std::string::npos) << output_;
    ExpectTerminalRestored();
}

// Viewing from a pipe or into a file: exit 8 naming that cause, not the locale.
TEST_F(ViewerSession, ViewingOffATerminalIsExit8SayingWhy) {
    const std::string err = dir_ / "err";
    // A plain fork, since the viewer must find no terminal here. master_ stays -1, so the child is
    // collected below without Wait, which reads from it.
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open((dir_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int error = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A code of its own, 126, keeps a failed redirection apart from a failed start and from
        // the expected 8.
        if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(error, 2) < 0) _exit(126);
        // With UTF-8 in place, the locale cannot be the reason for refusing.
        setenv("LC_ALL", "C.UTF-8", 1);
        const std::string file = dir_ / "T.tam";
        execl(ATREL_P_EXE, "p.exe", file.c_str(), "vga", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 8) << status;
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("Graphic screen not supported"), std::string::npos) << said;
    EXPECT_NE(said.find("terminal to view"), std::string::npos) << said;
}

TEST_F(ViewerSession, ATerminalThatNeverAnswersStillGetsThePager) {
    // The empty answer sends no bytes at all, so the viewer has to give up waiting by itself,
    // within the ten seconds Saw allows.
    Start("C.UTF-8", winsize{24, 80, 0, 0}, "");
    ASSERT_TRUE(Saw("Page 1 of")) << output_;
    Send("q");
    EXPECT_EQ(Wait(), 0);
}

// tmux takes a kitty graphics query for a title: a terminal that names itself tmux, or
// the TMUX variable, gets none, and the pager shows.
TEST_F(ViewerSession, AMultiplexerIsNeverSentTheKittyQuery) {
    Start("C.UTF-8", winsize{24, 80, 0, 0}, "\x1b[?1;2c", "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c");
    ASSERT_TRUE(Saw("Page 1 of")) << output_;
    EXPECT_NE(output_.find("\x1b[>0q"), std::string::npos);
    EXPECT_EQ(output_.find("\x1b_G"), std::string::npos) << output_;
    Send("q");
    EXPECT_EQ(Wait(), 0);
}

TEST_F(ViewerSession, UnderTmuxByTheEnvironmentNoKittyQueryEither) {
    Start("C.UTF-8", winsize{24, 80, 0, 0}, "\x1b[?1;2c", "", "/tmp/tmux-1/default,1,0");
    ASSERT_TRUE(Saw("Page 1 of")) << output_;
    EXPECT_EQ(output_.find("\x1b_G"), std::string::npos) << output_;
    EXPECT_NE(output_.find("\x1b[14t"), std::string::npos) << "the other queries are sent";
    Send("q");
    EXPECT_EQ(Wait(), 0);
}

TEST_F(ViewerSession, TerminationSignalRestoresTheTerminal) {
    Start("C.UTF-8", winsize{24, 80, 0, 0}, "\x1b[?1;2c");
    ASSERT_TRUE(Saw("Page 1 of")) << output_;
    kill(pid_, SIGTERM);
    // The viewer must catch the signal and exit with 128 + 15 = 143. Dying from the signal would
    // make Wait return 1015.
    EXPECT_EQ(Wait(), 128 + SIGTERM);
    ExpectTerminalRestored();
}

// Every other signal that would end the viewer uncaught restores the terminal too, and then
// ends the viewer by that signal, as if it had not been caught.
TEST_F(ViewerSession, EveryEndingSignalRestoresTheTerminal) {
    for (const int sig :
         {SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGALRM, SIGIO, SIGRTMIN}) {
        SCOPED_TRACE(strsignal(sig));
        output_.clear();
        asked_ = 0;
        Start("C.UTF-8", winsize{24, 80, 0, 0}, "\x1b[?1;2c");
        ASSERT_TRUE(Saw("Page 1 of")) << output_;
        kill(pid_, sig);
        EXPECT_EQ(Wait(), 1000 + sig);
        ExpectTerminalRestored();
        close(master_);
        master_ = -1;
    }
}

}  // namespace
}  // namespace atrel::p
