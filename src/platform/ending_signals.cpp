// The table of ending signals and the handler that cleans up before such a signal ends the
// process. Invariant: the handler calls only async-signal-safe functions, and every caught
// ending signal still ends the process with that signal as its cause.

#include "platform/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include "platform/emergency_cleanup.h"

namespace atrel::ending_signals {

namespace {

// The classic signals that end the process by default (signal(7)); the real-time ones,
// whose numbers are known only at run time, are added by All().
constexpr int kFixed[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

constexpr int kCrash[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

void OnEndingSignal(int sig) {
    emergency::Cleanup();
    EndBy(sig);
}

}  // namespace

std::vector<int> All() {
    std::vector<int> signals(std::begin(kFixed), std::end(kFixed));
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
    return signals;
}

bool IsCrash(int sig) {
    for (const int crash : kCrash)
        if (sig == crash) return true;
    return false;
}

bool IsIgnored(int sig) {
    struct sigaction current {};
    return sigaction(sig, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
           current.sa_handler == SIG_IGN;
}

void EndBy(int sig) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    _exit(128 + sig);  // not reached: the default action of an ending signal ends us
}

void InstallCleanup() {
    for (const int sig : All()) {
        if (IsIgnored(sig)) continue;
        struct sigaction sa {};
        sa.sa_handler = OnEndingSignal;
        sigfillset(&sa.sa_mask);  // one cleanup at a time
        sigaction(sig, &sa, nullptr);
    }
}

}  // namespace atrel::ending_signals
