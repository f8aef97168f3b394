#pragma once
// Signals of the terminal session. Resize, stop, continue and the termination signals only
// note themselves and wake the event loop through a self-pipe; the loop does the work.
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
// Writes the emergency bytes and restores the settings once; safe in a signal handler.
void EmergencyRestore();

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
