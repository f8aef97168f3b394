#pragma once
// Sends a signal to a child process while it writes a file through a temporary one: the child
// is stopped as soon as its temporary file (`.atrel-…`) shows in the directory, so the signal
// surely comes during the write. Header-only, so any layer's tests use it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/scratch_directory.h"

namespace atrel::testing {

inline bool HasTemporaryFile(const ScratchDirectory& dir) {
    for (const std::string& name : dir.Entries())
        if (name.starts_with(".atrel-")) return true;
    return false;
}

// Forks, runs `child` (which execs and does not return) in the new process and sends `sig`
// while the temporary file is in `dir`; the wait status of the child ended that way, or
// nothing when the write was over before it could be caught (the caller tries again).
inline std::optional<int> SignalDuringWrite(const ScratchDirectory& dir,
                                            const std::function<void()>& child, int sig) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    while (!HasTemporaryFile(dir) && !ended) ended = waitpid(pid, &status, WNOHANG) == pid;
    if (ended) return std::nullopt;  // done before it was seen writing
    kill(pid, SIGSTOP);
    waitpid(pid, &status, WUNTRACED);
    if (!WIFSTOPPED(status)) return std::nullopt;
    if (!HasTemporaryFile(dir)) {  // the write was over before the stop
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return std::nullopt;
    }
    kill(pid, sig);
    kill(pid, SIGCONT);
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace atrel::testing
