// The emergency records and their cleanup. Invariants: records change only with every signal
// blocked, so a handler sees a whole record or none; Cleanup uses only async-signal-safe
// calls and clears each record as it acts on it, so a second run does nothing twice.

#include "platform/emergency_cleanup.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace atrel::emergency {

namespace {

volatile sig_atomic_t childTerminal = -1;
volatile pid_t childGroup = 0;
char swapFile[PATH_MAX] = {};
char temporaryFile[PATH_MAX] = {};

}  // namespace

void SetChildGroup(int terminalFd, pid_t group) {
    SignalsBlocked blocked;
    childTerminal = group > 0 ? terminalFd : -1;
    childGroup = group > 0 ? group : 0;
}

void SetSwapFile(std::string_view path) {
    SignalsBlocked blocked;
    if (path.size() >= sizeof swapFile) path = {};
    if (!path.empty()) std::memcpy(swapFile, path.data(), path.size());
    swapFile[path.size()] = '\0';
}

void SetTemporaryFile(std::string_view path) {
    SignalsBlocked blocked;
    if (path.size() >= sizeof temporaryFile) path = {};
    if (!path.empty()) std::memcpy(temporaryFile, path.data(), path.size());
    temporaryFile[path.size()] = '\0';
}

void Cleanup() {
    pid_t group = childGroup;
    int fd = childTerminal;
    childGroup = 0;
    childTerminal = -1;
    if (group > 0) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGTTOU, &ignore, nullptr);
        if (fd >= 0 && isatty(fd)) tcsetpgrp(fd, getpgrp());
        kill(-group, SIGHUP);
        kill(-group, SIGCONT);
    }
    if (swapFile[0] != '\0') {
        unlink(swapFile);
        swapFile[0] = '\0';
    }
    if (temporaryFile[0] != '\0') {
        unlink(temporaryFile);
        temporaryFile[0] = '\0';
    }
}

}  // namespace atrel::emergency
