// Signal handlers of the terminal session. Invariants: handlers only touch sig_atomic_t
// flags, the self-pipe and, for the emergency path, static storage filled in beforehand
// (with signals blocked, so a handler never sees a half-written string); the emergency
// restore runs at most once per activation.

#include "framework/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/emergency_cleanup.h"
#include "platform/ending_signals.h"

namespace atrel::terminal_signals {

namespace {

constexpr size_t kMaxEmergency = 512;

struct Emergency {
    int fd = -1;
    int settingsFd = -1;
    termios saved{};
    char bytes[kMaxEmergency] = {};
    size_t length = 0;
};

Emergency emergency;
volatile sig_atomic_t emergencyActive = 0;

int pipeRead = -1;
int pipeWrite = -1;
volatile sig_atomic_t terminationSignal = 0;
volatile sig_atomic_t terminationTaken = 0;
volatile sig_atomic_t resizeNoted = 0;
volatile sig_atomic_t stopNoted = 0;
volatile sig_atomic_t continueNoted = 0;

alignas(16) char altStack[64 * 1024];

void Wake() {
    if (pipeWrite >= 0) {
        char b = 1;
        ssize_t ignored = write(pipeWrite, &b, 1);
        (void)ignored;
    }
}

// Our terminal never sends keyboard signals (raw mode, and keyboard signals held off while it
// passes to a child and back), so one the terminal sends is meant for a child's group.
bool FromTheKeyboard(const siginfo_t* info) {
    return info != nullptr && info->si_code == SI_KERNEL;
}

void OnTermination(int sig) {
    if (terminationSignal != 0) {  // a second one: do not wait for the loop any more
        EmergencyRestore();
        EndAfterTermination(terminationSignal);
    }
    terminationSignal = sig;
    alarm(kLoopGraceSeconds);
    Wake();
}

void OnGraceOver(int sig) {
    // Our alarm runs only once a termination signal came; before that, SIGALRM comes from
    // outside and is a termination signal like the others.
    if (terminationSignal == 0) {
        OnTermination(sig);
        return;
    }
    EmergencyRestore();
    EndAfterTermination(terminationSignal);
}

void OnKeyboardTermination(int sig, siginfo_t* info, void*) {
    if (!FromTheKeyboard(info)) OnTermination(sig);
}

void OnResize(int) {
    resizeNoted = 1;
    Wake();
}
void OnStop(int, siginfo_t* info, void*) {
    if (FromTheKeyboard(info)) return;
    stopNoted = 1;
    Wake();
}
void OnChild(int) {
    Wake();  // a child's wait looks again
}
void OnContinue(int) {
    continueNoted = 1;
    Wake();
}

void OnCrash(int sig) {
    EmergencyRestore();
    // SA_RESETHAND put the default action back; raised again it ends the process as the
    // crash would have (core dump, exit status).
    raise(sig);
}

void OnTerminate() {
    EmergencyRestore();
    std::abort();
}

void AtExit() {
    EmergencyRestore();
}

void Handle(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

void HandleWithInfo(int sig, void (*handler)(int, siginfo_t*, void*), int flags = 0) {
    struct sigaction sa {};
    sa.sa_sigaction = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags | SA_SIGINFO;
    sigaction(sig, &sa, nullptr);
}

}  // namespace

int Install() {
    if (pipeRead >= 0) return pipeRead;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    pipeRead = fds[0];
    pipeWrite = fds[1];

    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, nullptr);

    for (int sig : {SIGTERM, SIGHUP}) Handle(sig, OnTermination);
    for (int sig : {SIGINT, SIGQUIT}) HandleWithInfo(sig, OnKeyboardTermination);
    Handle(SIGALRM, OnGraceOver);
    Handle(SIGWINCH, OnResize, SA_RESTART);
    HandleWithInfo(SIGTSTP, OnStop, SA_RESTART);
    Handle(SIGCONT, OnContinue, SA_RESTART);
    Handle(SIGCHLD, OnChild, SA_RESTART);
    Handle(SIGPIPE, SIG_IGN);
    // A write past the file-size limit then fails with EFBIG, which every save reports,
    // instead of ending the program with the text unsaved.
    Handle(SIGXFSZ, SIG_IGN);
    for (int sig : ending_signals::All()) {
        if (ending_signals::IsCrash(sig)) {
            Handle(sig, OnCrash, SA_ONSTACK | SA_RESETHAND);
            continue;
        }
        // The rest of the signals that would end us uncaught (SIGUSR1, SIGXCPU, SIGPROF...)
        // end the program the orderly way too, unless our parent has them ignored.
        const bool handled = sig == SIGTERM || sig == SIGHUP || sig == SIGINT || sig == SIGQUIT ||
                             sig == SIGALRM || sig == SIGPIPE || sig == SIGXFSZ;
        if (!handled && !ending_signals::IsIgnored(sig)) Handle(sig, OnTermination);
    }
    std::set_terminate(OnTerminate);
    std::atexit(AtExit);
    return pipeRead;
}

void SetEmergency(int writeFd, int settingsFd, const termios& saved, std::string_view bytes,
                  bool active) {
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    emergency.fd = writeFd;
    emergency.settingsFd = settingsFd;
    emergency.saved = saved;
    emergency.length = std::min(bytes.size(), kMaxEmergency);
    std::memcpy(emergency.bytes, bytes.data(), emergency.length);
    emergencyActive = active ? 1 : 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

bool AnsweredWithExitCode(int sig) {
    return sig == SIGTERM || sig == SIGHUP || sig == SIGINT || sig == SIGQUIT;
}

void EndAfterTermination(int sig) {
    if (AnsweredWithExitCode(sig)) _exit(128 + sig);
    ending_signals::EndBy(sig);
}

void EmergencyRestore() {
    // A child may hold the terminal: taking it back and setting it from the background must
    // not stop us.
    Handle(SIGTTOU, SIG_IGN);
    emergency::Cleanup();
    if (!emergencyActive) return;
    emergencyActive = 0;
    const char* p = emergency.bytes;
    size_t left = emergency.length;
    while (left > 0) {
        ssize_t n = write(emergency.fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the terminal is gone (EIO after a hang-up): nothing to save
        p += n;
        left -= static_cast<size_t>(n);
    }
    tcsetattr(emergency.settingsFd, TCSANOW, &emergency.saved);
}

void DrainPipe() {
    char buf[64];
    while (pipeRead >= 0 && read(pipeRead, buf, sizeof buf) > 0) {
    }
}

bool TerminationPending() {
    return terminationSignal != 0;
}

void NoteProgress() {
    if (terminationSignal != 0) alarm(kLoopGraceSeconds);
}

int TakeTermination() {
    if (terminationSignal == 0 || terminationTaken) return 0;
    terminationTaken = 1;
    return terminationSignal;
}

bool TakeResize() {
    if (!resizeNoted) return false;
    resizeNoted = 0;
    return true;
}

bool TakeStop() {
    if (!stopNoted) return false;
    stopNoted = 0;
    return true;
}

bool TakeContinue() {
    if (!continueNoted) return false;
    continueNoted = 0;
    return true;
}

void StopProcessGroup() {
    Handle(SIGTSTP, SIG_DFL);
    sigset_t tstp, old;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, &old);
    kill(0, SIGTSTP);
    sigprocmask(SIG_SETMASK, &old, nullptr);
    HandleWithInfo(SIGTSTP, OnStop, SA_RESTART);
}

}  // namespace atrel::terminal_signals
