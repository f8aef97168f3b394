// The shared input loop. Invariants: bytes from the terminal reach nothing but the
// decoder; a read end or error on the terminal is reported once, after which it is no
// longer polled (a hung-up terminal never turns the wait into a busy loop); a termination
// signal is always delivered before a resize.

#include "framework/terminal/input_pump.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "framework/terminal/terminal_io.h"
#include "framework/terminal/terminal_signals.h"

namespace atrel {

bool PumpInput(InputSource& source, InputDecoder& decoder, int waitMs,
               const std::function<void()>& beforeFeed) {
    using terminal_io::NowMs;
    int64_t deadline = decoder.Deadline();
    if (deadline >= 0) {
        int untilDeadline = static_cast<int>(std::max<int64_t>(0, deadline - NowMs()));
        waitMs = waitMs < 0 ? untilDeadline : std::min(waitMs, untilDeadline);
    }
    bool wentAway = false;
    pollfd fds[2] = {{source.signalPipe, POLLIN, 0}, {source.in, POLLIN, 0}};
    nfds_t count = source.hungUp ? 1 : 2;
    if (poll(fds, count, waitMs) > 0) {
        if (fds[0].revents) terminal_signals::DrainPipe();
        if (count > 1 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[4096];
            ssize_t n = read(source.in, buf, sizeof buf);
            if (n > 0) {
                if (beforeFeed) beforeFeed();
                decoder.Feed(std::string_view(buf, static_cast<size_t>(n)), NowMs());
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                source.hungUp = true;
                wentAway = true;
            }
        }
    }
    decoder.Expire(NowMs());
    return !wentAway;
}

bool TakePendingEvent(int& signal, bool& resized, InputEvent& out) {
    if (signal != 0) {
        out = InputEvent{};
        out.kind = InputEvent::Kind::Signal;
        out.signal = signal;
        signal = 0;
        return true;
    }
    if (resized) {
        resized = false;
        out = InputEvent{};
        out.kind = InputEvent::Kind::Resize;
        return true;
    }
    return false;
}

ReadTimeout::ReadTimeout(int timeoutMs)
    : end_(timeoutMs < 0 ? -1 : terminal_io::NowMs() + timeoutMs) {}

bool ReadTimeout::NextWait(int& waitMs) {
    waitMs = -1;
    if (end_ >= 0) {
        int64_t left = end_ - terminal_io::NowMs();
        if (left <= 0 && polled_) return false;
        waitMs = static_cast<int>(std::max<int64_t>(0, left));
    }
    polled_ = true;
    return true;
}

}  // namespace atrel
