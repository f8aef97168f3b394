#pragma once
// The signals whose default action ends the process, and the way a program that caught one
// to clean up (the terminal, a temporary file) still ends as that signal would have ended it,
// so that its parent sees the signal and not an ordinary exit.

#include <vector>

namespace atrel::ending_signals {

// Every signal whose default action ends the process (with or without a core dump), the
// real-time ones included, less SIGKILL and SIGSTOP, which cannot be caught.
std::vector<int> All();

// The ones a fault of the program raises (a bad address, a bad instruction, abort), which
// return to the faulting instruction if the handler returns.
bool IsCrash(int sig);

// True when the disposition of `sig` is to ignore it (inherited from the parent, as nohup
// does, or set by the program): such a signal is left ignored.
bool IsIgnored(int sig);

// Async-signal-safe: puts back the default action of `sig`, unblocks it and raises it, so
// the process ends as if `sig` had never been caught.
[[noreturn]] void EndBy(int sig);

// For a program without a terminal session (t.exe, p.exe printing): every ending signal
// that is not ignored first runs the emergency cleanup (platform/emergency_cleanup.h: the
// temporary file of a save under way), then ends the process by that signal.
void InstallCleanup();

}  // namespace atrel::ending_signals
