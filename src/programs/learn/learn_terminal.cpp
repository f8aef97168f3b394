// Learn.exe's terminal. Invariants: while active the terminal is raw, on the alternate
// screen with autowrap off, and the emergency string of the signal handlers undoes exactly
// that; every way out (Close, a crash, std::terminate, exit) restores the saved settings;
// input is only decoded by the input decoder, so escape sequences never reach the tutor
// as letters.

#include "programs/learn/learn_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "framework/terminal/terminal_profile.h"
#include "framework/terminal/terminal_signals.h"

namespace atrel::learn {

namespace {

constexpr std::string_view kEnterBytes = "\x1b[?1049h\x1b[?7l\x1b[H\x1b[2J";
constexpr std::string_view kLeaveBytes = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::unique_ptr<LearnTerminal> LearnTerminal::Open(std::string& error) {
    if (!isatty(STDIN_FILENO)) {
        error = "standard input is not a terminal";
        return nullptr;
    }
    int in = STDIN_FILENO, out = STDOUT_FILENO;
    bool owns = false;
    if (!isatty(STDOUT_FILENO)) {
        int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            error = Reason("cannot open the terminal");
            return nullptr;
        }
        in = out = fd;
        owns = true;
    }
    std::unique_ptr<LearnTerminal> t(new LearnTerminal(in, out, owns));
    if (!t->Start(error)) return nullptr;
    return t;
}

LearnTerminal::LearnTerminal(int in, int out, bool ownsFd) : in_(in), out_(out), ownsFd_(ownsFd) {}

LearnTerminal::~LearnTerminal() {
    Close();
}

bool LearnTerminal::Start(std::string& error) {
    if (tcgetattr(in_, &saved_) != 0) {
        error = Reason("cannot read the terminal settings");
        return false;
    }
    TerminalProfile profile = ProfileFromEnvironment();
    colour_ = profile.Colours() != ColourMode::Mono;
    InputDecoder::Options o;
    o.underTmux = profile.underTmux;
    o.linuxConsole = profile.linuxConsole;
    o.timeouts.escMs = profile.escTimeoutMs;
    decoder_.SetOptions(o);

    pipe_ = terminal_signals::Install();
    raw_ = saved_;
    raw_.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                           ICRNL | IXON | IXOFF);
    raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw_.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw_.c_cflag |= CS8;
    raw_.c_cc[VMIN] = 1;
    raw_.c_cc[VTIME] = 0;
    terminal_signals::SetEmergency(out_, in_, saved_, kLeaveBytes, true);
    if (tcsetattr(in_, TCSAFLUSH, &raw_) != 0) {
        terminal_signals::SetEmergency(out_, in_, saved_, kLeaveBytes, false);
        error = Reason("cannot set up the terminal");
        return false;
    }
    active_ = true;
    Write(kEnterBytes);
    ReadSize();
    return true;
}

void LearnTerminal::Write(std::string_view bytes) {
    while (!bytes.empty() && !writeFailed_) {
        ssize_t n = write(out_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{out_, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            writeFailed_ = true;  // the terminal is gone
        }
    }
}

void LearnTerminal::ReadSize() {
    winsize ws{};
    if (ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        width_ = ws.ws_col;
        height_ = ws.ws_row;
    }
    shown_.reset();  // the terminal may have moved or dropped what it showed
}

void LearnTerminal::Show(const Frame& frame) {
    if (!active_) return;
    RenderOptions options;
    options.colour = colour_;
    Write(RenderFrame(shown_.get(), frame, options));
    shown_ = std::make_unique<Frame>(frame);
}

void LearnTerminal::Leave() {
    if (!active_) return;
    Write(kLeaveBytes);
    tcdrain(out_);
    tcsetattr(in_, TCSADRAIN, &saved_);
    terminal_signals::SetEmergency(out_, in_, saved_, kLeaveBytes, false);
    active_ = false;
}

void LearnTerminal::Enter() {
    if (active_ || closed_) return;
    tcsetattr(in_, TCSANOW, &raw_);
    terminal_signals::SetEmergency(out_, in_, saved_, kLeaveBytes, true);
    active_ = true;
    Write(kEnterBytes);
    decoder_.Reset();
    ReadSize();
}

void LearnTerminal::Stop() {
    // Stopped from outside (Ctrl+Z is a key here): hand the terminal back while stopped.
    Leave();
    terminal_signals::StopProcessGroup();
    terminal_signals::TakeContinue();
    Enter();
    resized_ = true;
}

void LearnTerminal::Pump(int waitMs) {
    int64_t deadline = decoder_.Deadline();
    if (deadline >= 0) {
        int left = static_cast<int>(std::max<int64_t>(0, deadline - NowMs()));
        waitMs = waitMs < 0 ? left : std::min(waitMs, left);
    }
    pollfd fds[2] = {{pipe_, POLLIN, 0}, {in_, POLLIN, 0}};
    nfds_t count = hungUp_ ? 1 : 2;
    if (poll(fds, count, waitMs) > 0) {
        if (fds[0].revents) terminal_signals::DrainPipe();
        if (count > 1 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[1024];
            ssize_t n = read(in_, buf, sizeof buf);
            if (n > 0) {
                decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), NowMs());
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                hungUp_ = true;  // the terminal went away: end as after a hang-up
                if (signal_ == 0) signal_ = SIGHUP;
            }
        }
    }
    decoder_.Expire(NowMs());
    if (int sig = terminal_signals::TakeTermination()) signal_ = sig;
    if (terminal_signals::TakeStop()) Stop();
    if (terminal_signals::TakeContinue() && active_) {
        // Continued after a stop we did not arrange: the shell may have reset the terminal.
        tcsetattr(in_, TCSANOW, &raw_);
        Write(kEnterBytes);
        ReadSize();
        resized_ = true;
    }
    if (terminal_signals::TakeResize()) {
        ReadSize();
        resized_ = true;
    }
}

LearnTerminal::Event LearnTerminal::Next() {
    for (;;) {
        Event e;
        if (signal_ != 0) {
            e.kind = Event::Kind::Signal;
            e.signal = signal_;
            signal_ = 0;
            return e;
        }
        if (resized_) {
            resized_ = false;
            e.kind = Event::Kind::Resize;
            return e;
        }
        InputEvent in;
        while (decoder_.Next(in)) {
            if (in.kind == InputEvent::Kind::Key && in.keyCode != 0) {
                e.key = in.keyCode;
                return e;
            }
        }
        Pump(-1);
    }
}

void LearnTerminal::Close() {
    if (closed_) return;
    Leave();
    closed_ = true;
    if (ownsFd_) close(in_);
}

}  // namespace atrel::learn
