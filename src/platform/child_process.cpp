// Child processes with posix_spawn. Invariants: the child never inherits our signal
// handlers, ignored signals, mask or descriptors beyond 0-2; when we gave it the terminal we
// take the terminal back before returning, whatever happened, with SIGTTOU ignored so that
// doing so from the background cannot stop us.

#include "platform/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace atrel {

namespace {

std::vector<char*> CStrings(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// Makes `group` the terminal's foreground group without being stopped for it.
void GiveTerminal(int fd, pid_t group) {
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &previous);
    tcsetpgrp(fd, group);
    sigaction(SIGTTOU, &previous, nullptr);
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
                            const std::string& workingDirectory, int terminalFd) {
    if (argv.empty()) return {false, 2, 0};
    return RunChildProcess(argv[0], argv, envp, workingDirectory, terminalFd);
}

ChildResult RunChildProcess(const std::string& path, const std::vector<std::string>& argv,
                            const std::vector<std::string>& envp,
                            const std::string& workingDirectory, int terminalFd) {
    if (path.empty()) return {false, 2, 0};
    bool handOver = terminalFd >= 0 && isatty(terminalFd) && tcgetpgrp(terminalFd) == getpgrp();

    SpawnSetup setup;
    if (!workingDirectory.empty() &&
        posix_spawn_file_actions_addchdir_np(&setup.actions, workingDirectory.c_str()) != 0)
        return {false, 8, 0};
    // The child puts itself in front (it runs with every signal blocked until it execs, so
    // it cannot be stopped for touching the terminal from the background).
    if (handOver) posix_spawn_file_actions_addtcsetpgrp_np(&setup.actions, terminalFd);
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
    if (rc != 0) return {false, DosErrorOfErrno(rc), 0};

    ChildResult result{true, 0, 0x0100};
    int stops = 0;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WUNTRACED);
        if (r < 0) {
            if (errno == EINTR) continue;
            break;  // reaped elsewhere: the end is unknown, which is never success
        }
        if (WIFSTOPPED(status)) {
            // Stopped by Ctrl+Z or for touching the terminal: give it the terminal and go on.
            if (handOver) GiveTerminal(terminalFd, pid);
            // One that keeps stopping (it wants a terminal it cannot have) is hung up on.
            if (++stops > 100) kill(-pid, SIGHUP);
            kill(-pid, SIGCONT);
            continue;
        }
        result.exitWord = ExitWordOfStatus(status);
        break;
    }
    if (handOver) GiveTerminal(terminalFd, getpgrp());
    return result;
}

}  // namespace atrel
