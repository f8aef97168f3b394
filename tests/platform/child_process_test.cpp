// Starting programs: exit words, start failures as DOS errors, the working directory, argv
// and environment as given, and a clean start (own process group, default signals, empty
// mask, no inherited descriptors), with small shell scripts standing in for the tools.

#include "platform/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace atrel {
namespace {

class ChildProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/atrel-child-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text, mode_t mode = 0755) {
        std::string path = dir_ + "/" + name;
        std::ofstream(path) << text;
        chmod(path.c_str(), mode);
        return path;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir_ + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string dir_;
};

TEST_F(ChildProcessTest, ExitWords) {
    struct Case {
        const char* script;
        uint16_t word;
    };
    const Case cases[] = {
        {"exit 0", 0},
        {"exit 7", 7},
        {"exit 255", 255},
        {"kill -TERM $$", 0x0100 | SIGTERM},
        {"kill -SEGV $$", 0x0100 | SIGSEGV},
        {"kill -STOP $$; exit 3", 3},  // a child that stops is continued
    };
    for (const Case& c : cases) {
        std::string path = Write("t.exe", std::string("#!/bin/sh\n") + c.script + "\n");
        ChildResult r = RunChildProcess(path, {"t.exe"}, {}, "");
        EXPECT_TRUE(r.started) << c.script;
        EXPECT_EQ(r.exitWord, c.word) << c.script;
    }
}

TEST_F(ChildProcessTest, StartFailuresAreDosErrors) {
    Write("plain", "#!/bin/sh\nexit 0\n", 0644);
    Write("junk", "this is no program\n", 0755);
    Write("file", "x", 0644);
    struct Case {
        std::string path;
        std::string directory;
        uint16_t error;
    };
    const Case cases[] = {
        {dir_ + "/missing", "", 2},
        {dir_ + "/file/t.exe", "", 3},
        {dir_ + "/plain", "", 5},
        {dir_ + "/junk", "", 11},
        {"t.exe", dir_ + "/no-such-directory", 2},
        {"", "", 2},
    };
    for (const Case& c : cases) {
        ChildResult r = RunChildProcess(c.path, {"x"}, {}, c.directory);
        EXPECT_FALSE(r.started) << c.path;
        EXPECT_EQ(r.dosError, c.error) << c.path;
    }
    EXPECT_EQ(DosErrorOfErrno(E2BIG), 8);
    EXPECT_EQ(DosErrorOfErrno(EPERM), 5);
    EXPECT_EQ(DosErrorOfErrno(EIO), 31);
}

TEST_F(ChildProcessTest, RunsInTheDirectoryWithTheGivenWordsAndEnvironment) {
    Write("t.exe", "#!/bin/sh\necho \"$(pwd)|$0|$1|$2|$FOO|$HOME\" > out.txt\n");
    // Not searched in PATH: the relative name is found in the working directory.
    ChildResult r = RunChildProcess("./t.exe", {"t.exe", "A B", ""}, {"FOO=bar"}, dir_);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitWord, 0);
    EXPECT_EQ(Read("out.txt"), dir_ + "|./t.exe|A B||bar|\n");
}

TEST_F(ChildProcessTest, ChildStartsClean) {
    Write("t.exe",
          "#!/bin/sh\n"
          // Read with builtins only: the shell blocks signals around its own forks.
          "while read -r k v; do case $k in SigBlk:|SigIgn:) echo \"$k $v\";; esac;"
          " done < /proc/$$/status > sig.txt\n"
          "cut -d' ' -f5 /proc/$$/stat > group.txt; echo $$ >> group.txt\n"
          "if [ -e /proc/$$/fd/9 ]; then echo open; else echo closed; fi > fd.txt\n");
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &previous);
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    sigprocmask(SIG_BLOCK, &block, &old);
    int fd = open("/dev/null", O_RDONLY);
    dup2(fd, 9);  // a descriptor without close-on-exec
    ChildResult r = RunChildProcess("./t.exe", {"t.exe"}, {}, dir_);
    close(9);
    close(fd);
    sigprocmask(SIG_SETMASK, &old, nullptr);
    sigaction(SIGINT, &previous, nullptr);
    ASSERT_TRUE(r.started);
    // Standard signals 1-31 (the C library keeps some real-time ones for itself).
    std::istringstream sig(Read("sig.txt"));
    std::string name, blocked, ignored;
    sig >> name >> blocked >> name >> ignored;
    EXPECT_EQ(std::stoull(blocked, nullptr, 16) & 0x7FFFFFFF, 0u);
    EXPECT_EQ(std::stoull(ignored, nullptr, 16) & 0x7FFFFFFF, 0u);
    std::istringstream group(Read("group.txt"));
    std::string pgrp, pid;
    group >> pgrp >> pid;
    EXPECT_EQ(pgrp, pid);  // its own process group
    EXPECT_EQ(Read("fd.txt"), "closed\n");
}

// Runs `body` in a child process that leads a new session with a fresh pseudo-terminal as
// its controlling terminal (so it is the terminal's foreground group, as the program is) and
// returns the text the body answers.
std::string InOwnTerminal(const std::function<std::string(int tty)>& body) {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "no pty";
    int answer[2];
    if (pipe(answer) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(master);
        close(answer[0]);
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        std::string text = body(slave);
        (void)!write(answer[1], text.data(), text.size());
        _exit(0);
    }
    close(slave);
    close(answer[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(answer[0]);
    waitpid(pid, nullptr, 0);
    close(master);
    return text;
}

ChildTerminal TerminalOf(int tty) {
    ChildTerminal t;
    t.fd = tty;
    tcgetattr(tty, &t.child);
    t.child.c_lflag |= ISIG;
    t.held = t.child;
    t.held.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    tcsetattr(tty, TCSANOW, &t.held);
    return t;
}

std::string InFront(int tty) {
    return tcgetpgrp(tty) == getpgrp() ? "front" : "behind";
}

std::string SignalsOn(int tty) {
    termios now{};
    tcgetattr(tty, &now);
    return (now.c_lflag & ISIG) ? "isig" : "-isig";
}

TEST_F(ChildProcessTest, TerminalIsTakenBackWhenTheStartFails) {
    std::string plain = Write("p.exe", "#!/bin/sh\nexit 0\n", 0644);
    std::string noInterpreter = Write("t.exe", "#!/no/such/sh\nexit 0\n");
    for (const std::string& path : {plain, noInterpreter}) {
        std::string facts = InOwnTerminal([&](int tty) {
            ChildResult r = RunChildProcess(path, {"x"}, {}, "", TerminalOf(tty));
            return std::to_string(r.dosError) + " " + InFront(tty) + " " + SignalsOn(tty);
        });
        EXPECT_EQ(facts, (path == plain ? "5" : "2") + std::string(" front -isig")) << path;
    }
}

TEST_F(ChildProcessTest, ChildOwnsTheTerminalWithSignalsOnAndHandsItBackHeld) {
    // The child records whether its group is the terminal's foreground group and whether
    // the terminal sends keyboard signals while it runs. The parent gives the child its
    // modes just after the start, so the child looks for them for a while before it records.
    Write("t.exe",
          "#!/bin/sh\n"
          "set -- $(cut -d' ' -f5,8 /proc/$$/stat)\n"
          "[ \"$1\" = \"$2\" ] && echo front > in.txt || echo behind > in.txt\n"
          "n=0\n"
          "while [ $n -lt 300 ] && stty -a < /dev/tty | grep -q -- '-isig'; do\n"
          "  sleep 0.1; n=$((n + 1))\n"
          "done\n"
          "stty -a < /dev/tty | tr ' ' '\\n' | grep -x -- '-\\?isig' >> in.txt\n");
    std::string facts = InOwnTerminal([&](int tty) {
        ChildResult r = RunChildProcess("./t.exe", {"t.exe"}, {}, dir_, TerminalOf(tty));
        return std::to_string(r.exitWord) + " " + InFront(tty) + " " + SignalsOn(tty);
    });
    EXPECT_EQ(facts, "0 front -isig");
    EXPECT_EQ(Read("in.txt"), "front\nisig\n");
}

bool EndAfterTheStart() {
    static int calls = 0;
    return ++calls > 1;  // the check before the start says no, every later one yes
}

TEST_F(ChildProcessTest, EndOfTheProgramHangsTheChildsGroupUp) {
    Write("t.exe", "#!/bin/sh\necho $$ > pid.txt\nsleep 30 & wait\n");
    int wake[2];
    ASSERT_EQ(pipe2(wake, O_NONBLOCK | O_CLOEXEC), 0);
    ASSERT_EQ(write(wake[1], "x", 1), 1);
    std::string facts = InOwnTerminal([&](int tty) {
        ChildTerminal t = TerminalOf(tty);
        t.wakeFd = wake[0];
        t.endRequested = EndAfterTheStart;
        ChildResult r = RunChildProcess("./t.exe", {"t.exe"}, {}, dir_, t);
        return std::string(r.started && r.interrupted ? "hung up " : "ran ") + InFront(tty);
    });
    close(wake[0]);
    close(wake[1]);
    EXPECT_EQ(facts, "hung up front");
}

TEST(ExitWordTest, StatusToWord) {
    EXPECT_EQ(ExitWordOfStatus(0), 0);
    EXPECT_EQ(ExitWordOfStatus(5 << 8), 5);
    EXPECT_EQ(ExitWordOfStatus(SIGKILL), 0x0100 | SIGKILL);
}

}  // namespace
}  // namespace atrel
