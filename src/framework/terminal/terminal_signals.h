#pragma once
// Signals of the terminal session. Resize, stop, continue, child and the termination signals
// (every signal that would end the process uncaught and is not a crash: SIGTERM, SIGHUP,
// SIGUSR1, SIGXCPU, an outside SIGALRM...) only note themselves and wake the event loop
// through a self-pipe; the loop does the work.
// Keyboard SIGINT, SIGQUIT and SIGTSTP (sent by the terminal, never by our raw-mode one) are
// ignored; SIGXFSZ and SIGPIPE are ignored so that such writes fail with an error instead.
// Crash signals, std::terminate and exit restore the terminal from a prebuilt byte string
// (no allocation in a handler) and let the process end as it would have.

#include <termios.h>

#include <string_view>

namespace atrel::terminal_signals {

// Seconds a termination signal waits for the event loop before the handler restores the
// terminal and exits by itself; a second termination signal does so at once.
inline constexpr unsigned kLoopGraceSeconds = 2;

// Installs the handlers (once per process). Returns the read end of the self-pipe.
int Install();

// What the emergency restore writes and which settings it puts back. `active` false while
// the terminal is in its own state (before start, during a child, after the end).
void SetEmergency(int writeFd, int settingsFd, const termios& saved, std::string_view bytes,
                  bool active);
// Takes the terminal back from a child, hangs its group up, removes the swap file
// (platform/emergency_cleanup.h), then writes the emergency bytes and restores the settings
// once; safe in a signal handler.
void EmergencyRestore();

// The termination signals the program answers with exit code 128 + the signal's number
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT); every other one ends it as it would have uncaught.
bool AnsweredWithExitCode(int sig);
// Ends the process once the termination signal `sig` has been dealt with (the terminal
// restored, the texts kept): exit code 128 + sig, or ended by `sig` itself (see above).
// Async-signal-safe.
[[noreturn]] void EndAfterTermination(int sig);

// True once a termination signal came (it stays true after it was taken).
bool TerminationPending();
// The program's end is under way: the grace period starts again.
void NoteProgress();

// Noted signals, each taken once (0 / false when none came).
void DrainPipe();
int TakeTermination();
bool TakeResize();
bool TakeStop();
bool TakeContinue();

// Stops the process group the way the default SIGTSTP would, returning once continued (at
// once when the group is orphaned and the stop was discarded).
void StopProcessGroup();

}  // namespace atrel::terminal_signals
