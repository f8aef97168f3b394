#pragma once
// What must be undone however the program ends, even from a signal handler: a child process
// group that holds the terminal, the swap file, and the temporary file of a save under way. The
// records are plain static storage written with signals blocked, so the cleanup can read them from
// any handler.

#include <signal.h>
#include <sys/types.h>

#include <string_view>

namespace atrel::emergency {

// Every signal held off for the scope (they wait and come at its end): a handler never sees
// a record half written, nor a file and the record of it out of step.
class SignalsBlocked {
  public:
    SignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  private:
    sigset_t old_;
};

// A child's process group runs with `terminalFd` handed to it (group 0: none runs).
void SetChildGroup(int terminalFd, pid_t group);
// The swap file to remove (empty: none is held). Longer names than a path may be are kept
// out, so the record is never cut.
void SetSwapFile(std::string_view path);
// The temporary file a save is writing beside its target (empty: none). Set right after it
// is created and cleared once it is renamed or removed, each with signals blocked around
// both steps, so that a signal between them never leaves the file behind.
void SetTemporaryFile(std::string_view path);

// Async-signal-safe, at most once per record: takes the terminal back from a running child
// (SIGTTOU ignored, so this cannot stop us from the background), hangs up the child's
// group and continues it so that a stopped one sees the hang-up, and removes the swap file
// and a save's temporary file.
void Cleanup();

}  // namespace atrel::emergency
