#pragma once
// The plain terminal plumbing the environment's driver and the Tamil tools' sessions share:
// finding the terminal to talk to, the raw-mode settings, a write loop that neither spins
// on a gone terminal nor gives up on a busy one, and the clock the input deadlines use.

#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace atrel::terminal_io {

// The descriptors of the user's terminal: standard input and output, or /dev/tty (owned,
// one descriptor for both) when standard output is redirected.
struct TerminalFds {
    int in = -1;
    int out = -1;
    bool owned = false;
};

// Fails (false, `error` set to a one-line reason) when standard input is not a terminal or
// /dev/tty cannot be opened.
bool OpenTerminal(TerminalFds& fds, std::string& error);

// `saved` in raw mode: no echo, no line editing, no keyboard signals or flow control, no
// output processing, eight-bit characters, reads that return as soon as a byte is there.
termios RawSettings(const termios& saved);

// Writes all of `bytes`, waiting out EINTR and a full terminal. Returns false when the
// terminal is gone (a hang-up, EIO); `written` counts what went out either way.
bool WriteAll(int fd, std::string_view bytes, uint64_t& written);

// `what` followed by the text of the current errno.
std::string ErrnoReason(const char* what);

// A monotonic clock in milliseconds, the time base of the input decoder's deadlines.
int64_t NowMs();

}  // namespace atrel::terminal_io
