// Child processes with posix_spawn. Invariants: the child never inherits our signal
// handlers, ignored signals, mask or descriptors beyond 0-2; a child given the terminal has
// it as its standard input, output and error whatever ours are; when we gave it the terminal
// we take it back before returning on every path, a failed start included, with SIGTTOU
// ignored; keyboard signals are on only while the child's group is in front.

#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/emergency_cleanup.h"

namespace atrel {

namespace {

constexpr int kHangUpWaitSteps = 100;  // a hung-up child gets a second to end
constexpr int kHangUpStepMs = 10;
constexpr int kWakeSafetyMs = 250;  // a wait also looks again this often, wake or not
constexpr int kMaxStops = 100;      // a child that keeps stopping is hung up

std::vector<char*> CStrings(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// Runs `step` with SIGTTOU ignored, so that touching the terminal from the background (setting
// its modes, taking it back) cannot stop us.
template <typename Step>
void WithoutTtouStop(Step step) {
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &previous);
    step();
    sigaction(SIGTTOU, &previous, nullptr);
}

// Makes `group` the terminal's foreground group.
void GiveTerminal(int fd, pid_t group) {
    WithoutTtouStop([&] { tcsetpgrp(fd, group); });
}

void SetModes(int fd, const termios& modes) {
    WithoutTtouStop([&] { tcsetattr(fd, TCSANOW, &modes); });
}

bool SameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The child's modes, unless the child has set its own already: a full-screen tool that went
// raw before we got here keeps its raw mode (otherwise its keys would echo and wait for Enter).
void SetChildModes(const ChildTerminal& terminal) {
    termios now{};
    if (tcgetattr(terminal.fd, &now) == 0 && !SameModes(now, terminal.held)) return;
    SetModes(terminal.fd, terminal.child);
}

// Our group in front again, with keyboard signals still off until the owner sets its own
// modes: the held settings go first, from the background.
void TakeTerminalBack(const ChildTerminal& terminal) {
    SetModes(terminal.fd, terminal.held);
    GiveTerminal(terminal.fd, getpgrp());
}

void DrainWakeFd(int fd) {
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

bool EndRequested(const ChildTerminal& terminal) {
    return terminal.endRequested != nullptr && terminal.endRequested();
}

// The program is ending: the child's group is hung up (and continued, so that a stopped
// member sees it) and given a moment to go, then the wait ends either way.
void HangUp(pid_t pid) {
    kill(-pid, SIGHUP);
    kill(-pid, SIGCONT);
    for (int i = 0; i < kHangUpWaitSteps; ++i) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR)) return;
        poll(nullptr, 0, kHangUpStepMs);
    }
}

// True when `fd` is open on the same terminal as `terminalFd`.
bool OnTerminal(int fd, int terminalFd) {
    struct stat a {}, b{};
    return isatty(fd) && fstat(fd, &a) == 0 && fstat(terminalFd, &b) == 0 &&
           a.st_rdev == b.st_rdev;
}

// The child's standard descriptors that are not the terminal (ours redirected to a file, a
// pipe, /dev/null) are made the terminal, so a shell is interactive and a tool's screen and
// messages reach the user. /dev/tty is opened for reading and writing, since the descriptor
// the owner holds may be open for one direction only; without it that descriptor serves.
// Returns the descriptor to close after the spawn, or -1.
int GiveStandardDescriptors(posix_spawn_file_actions_t& actions, int terminalFd) {
    int source = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    const int opened = source;
    if (source < 0 || !OnTerminal(source, terminalFd)) source = terminalFd;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fd != source && !OnTerminal(fd, terminalFd))
            posix_spawn_file_actions_adddup2(&actions, source, fd);
    }
    return opened;
}

class SpawnSetup {
  public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

uint16_t DosErrorOfErrno(int error) {
    switch (error) {
        case ENOENT:
            return 2;
        case ENOTDIR:
            return 3;
        case EACCES:
        case EPERM:
            return 5;
        case ENOMEM:
        case E2BIG:
        case EAGAIN:
            return 8;
        case ENOEXEC:
            return 11;
        default:
            return 31;
    }
}

uint16_t ExitWordOfStatus(int status) {
    if (WIFEXITED(status)) return static_cast<uint16_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return static_cast<uint16_t>(0x0100 | WTERMSIG(status));
    return 0x0100;
}

ChildResult RunChildProcess(const std::vector<std::string>& argv,
                            const std::vector<std::string>& envp,
                            const std::string& workingDirectory, const ChildTerminal& terminal) {
    if (argv.empty()) return {false, 2, 0};
    return RunChildProcess(argv[0], argv, envp, workingDirectory, terminal);
}

namespace {

// Waits for the child to end, continuing it when it stops. With a wake descriptor the wait
// also ends when the program is to end; without one a signal interrupts the wait.
ChildResult WaitForChild(pid_t pid, const ChildTerminal& terminal, bool handOver) {
    ChildResult result{true, 0, 0x0100};
    int stops = 0;
    for (;;) {
        if (terminal.wakeFd >= 0) DrainWakeFd(terminal.wakeFd);
        if (EndRequested(terminal)) {
            HangUp(pid);
            result.interrupted = true;
            return result;
        }
        int status = 0;
        pid_t r = waitpid(pid, &status, WUNTRACED | (terminal.wakeFd >= 0 ? WNOHANG : 0));
        if (r < 0) {
            if (errno == EINTR) continue;
            return result;  // reaped elsewhere: the end is unknown, which is never success
        }
        if (r == 0) {
            pollfd wake{terminal.wakeFd, POLLIN, 0};
            poll(&wake, 1, kWakeSafetyMs);
            continue;
        }
        if (WIFSTOPPED(status)) {
            // Stopped by Ctrl+Z or for touching the terminal: give it the terminal and go on.
            if (handOver) GiveTerminal(terminal.fd, pid);
            if (++stops > kMaxStops) kill(-pid, SIGHUP);
            kill(-pid, SIGCONT);
            continue;
        }
        result.exitWord = ExitWordOfStatus(status);
        return result;
    }
}

}  // namespace

ChildResult RunChildProcess(const std::string& path, const std::vector<std::string>& argv,
                            const std::vector<std::string>& envp,
                            const std::string& workingDirectory, const ChildTerminal& terminal) {
    if (path.empty()) return {false, 2, 0};
    if (EndRequested(terminal)) return {false, 0, 0, true};
    bool handOver = terminal.fd >= 0 && isatty(terminal.fd) && tcgetpgrp(terminal.fd) == getpgrp();

    SpawnSetup setup;
    if (!workingDirectory.empty() &&
        posix_spawn_file_actions_addchdir_np(&setup.actions, workingDirectory.c_str()) != 0)
        return {false, 8, 0};
    // The child puts itself in front before it execs (it runs with every signal blocked
    // until then), so it owns the terminal before it can read from it.
    if (handOver) posix_spawn_file_actions_addtcsetpgrp_np(&setup.actions, terminal.fd);
    const int ttyFd = handOver ? GiveStandardDescriptors(setup.actions, terminal.fd) : -1;
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setflags(
        &setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setsigmask(&setup.attributes, &none);

    std::vector<char*> args = CStrings(argv);
    std::vector<char*> env = CStrings(envp);
    pid_t pid = 0;
    int rc =
        posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attributes, args.data(), env.data());
    if (ttyFd >= 0) close(ttyFd);
    if (rc != 0) {
        // The child may have put its group in front before its exec failed.
        if (handOver) TakeTerminalBack(terminal);
        return {false, DosErrorOfErrno(rc), 0};
    }

    emergency::SetChildGroup(handOver ? terminal.fd : -1, pid);
    if (handOver) {
        GiveTerminal(terminal.fd, pid);  // already so when the spawn's own step worked
        SetChildModes(terminal);
    }
    ChildResult result = WaitForChild(pid, terminal, handOver);
    if (handOver) TakeTerminalBack(terminal);
    emergency::SetChildGroup(-1, 0);
    return result;
}

}  // namespace atrel
