// Terminal plumbing shared by the driver and the tools' sessions. Invariant: these helpers
// keep no state; each caller owns its descriptors and settings.

#include "framework/terminal/terminal_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace atrel::terminal_io {

// Finds the user's terminal, derives raw settings from its saved ones, writes to it in full and
// reads a steady clock. Descriptors, settings and byte totals come in and go out through
// parameters and results, so callers decide when raw mode is applied and undone.
bool OpenTerminal(TerminalFds& fds, std::string& error) {
    if (!isatty(STDIN_FILENO)) {
        error = "standard input is not a terminal";
        return false;
    }
    fds = {STDIN_FILENO, STDOUT_FILENO, false};
    if (!isatty(STDOUT_FILENO)) {
        // O_NOCTTY keeps the open from changing the controlling terminal, and O_CLOEXEC keeps the
        // descriptor out of programs started later.
        int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            error = ErrnoReason("cannot open the terminal");
            return false;
        }
        fds = {fd, fd, true};
    }
    return true;
}

termios RawSettings(const termios& saved) {
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // A read blocks until one byte is there, with no timer, so callers that need a deadline must
    // poll first.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

bool WriteAll(int fd, std::string_view bytes, uint64_t& written) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            // A short write keeps the rest for the next round: if 4 of 10 bytes go out, 6 remain
            // and the caller's running total grows by 4.
            bytes.remove_prefix(static_cast<size_t>(n));
            written += static_cast<uint64_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            // The result is ignored because the next write decides; the 100 ms limit only bounds
            // each wait.
            poll(&p, 1, 100);
        } else {
            return false;  // the terminal is gone; looping on EIO would never end
        }
    }
    return true;
}

// Call it straight after the failure, before another call can change errno.
std::string ErrnoReason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace atrel::terminal_io
