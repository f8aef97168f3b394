// The real terminal driver. Invariants: the terminal is in raw mode with our modes on
// exactly while started and not suspended, and the emergency string then matches the modes
// in force; every frame goes out in one write loop; input is only ever decoded by the
// input decoder, so replies and partial sequences never reach the application as keys.

#include "framework/terminal/terminal_driver.h"

#include <fcntl.h>
#include <linux/tiocl.h>
#include <linux/vt.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "framework/terminal/terminal_signals.h"
#include "platform/shift_state.h"

namespace atrel {

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr int kSequenceTimeoutMs = 500;
constexpr int kPasteTimeoutMs = 1000;
constexpr int kLateReplyMs = 5000;  // how long a late probe answer is still recognised
constexpr int kDrainMs = 40;        // replies and reports still in flight when leaving
constexpr int kConsolePollMs = 30;

std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::unique_ptr<TerminalDriver> TerminalDriver::Open(std::string& error) {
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
    std::unique_ptr<TerminalDriver> driver(new TerminalDriver(in, out, owns));
    if (!driver->Start(error)) return nullptr;
    return driver;
}

TerminalDriver::TerminalDriver(int in, int out, bool ownsFd)
    : in_(in), out_(out), ownsFd_(ownsFd) {}

TerminalDriver::~TerminalDriver() {
    Close();
}

bool TerminalDriver::Start(std::string& error) {
    if (tcgetattr(in_, &saved_) != 0) {
        error = Reason("cannot read the terminal settings");
        return false;
    }
    profile_ = ProfileFromEnvironment();
    char query = TIOCL_GETSHIFTSTATE;
    if (ioctl(in_, TIOCLINUX, &query) == 0) {
        profile_.linuxConsole = true;
        const char* name = ttyname(in_);
        if (name && std::strncmp(name, "/dev/tty", 8) == 0) consoleVt_ = std::atoi(name + 8);
        if (consoleVt_ <= 0) consoleVt_ = -1;  // a console of unknown number: no VT check
    }
    modes_.linuxConsole = profile_.linuxConsole;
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
    // The user's settings without keyboard signals: what the terminal holds while it passes
    // between a child and us, so that Ctrl+C never reaches our group.
    held_ = saved_;
    held_.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    UpdateEmergency(true);
    if (tcsetattr(in_, TCSAFLUSH, &raw_) != 0) {
        UpdateEmergency(false);
        error = Reason("cannot set up the terminal");
        return false;
    }
    started_ = true;

    InputDecoder::Options o;
    o.underTmux = profile_.underTmux;
    o.linuxConsole = profile_.linuxConsole;
    o.timeouts = {profile_.escTimeoutMs, kSequenceTimeoutMs, kPasteTimeoutMs};
    decoder_.SetOptions(o);

    Write(EnterScreenBytes(modes_));
    if (profile_.linuxConsole)
        modes_.modifyOtherKeys = false;
    else
        Probe(profile_.probeTimeoutMs);
    EnterModes();
    ReadSize();
    UpdateEmergency(true);
    return true;
}

void TerminalDriver::Probe(int capMs) {
    const TerminalReplies& r = decoder_.Replies();
    int before = r.primaryAttributes;
    decoder_.SetRepliesExpected(true);
    Write(ProbeBytes());
    bool answered = WaitForReplies(before, capMs);
    profile_.syncOutput = r.syncOutput >= 1 && r.syncOutput <= 3;
    modes_.metaSendsEscape = r.metaSendsEscape;
    modes_.altSendsEscape = r.altSendsEscape;
    if (answered && r.kittyFlags >= 0 && profile_.kittyWanted != KittyMode::Off) {
        int flags = profile_.kittyWanted == KittyMode::Full ? 1 | 2 | 8 | 16 : 1;
        before = r.primaryAttributes;
        modes_.kittyFlags = flags;  // pushed: popped on the way out whatever is granted
        UpdateEmergency(true);
        Write(KittyPushBytes(flags));
        answered = WaitForReplies(before, capMs);
        profile_.kittyFlags = answered && r.kittyFlags >= 0 ? r.kittyFlags : flags;
    } else {
        modes_.modifyOtherKeys = true;
    }
    if (answered) {
        decoder_.SetRepliesExpected(false);
    } else {
        // A slow link: the answers may still come; keep them from being read as keys.
        repliesPending_ = true;
        primaryWanted_ = before + 1;
        repliesUntilMs_ = NowMs() + kLateReplyMs;
    }
}

bool TerminalDriver::WaitForReplies(int primaryBefore, int capMs) {
    int64_t end = NowMs() + capMs;
    while (decoder_.Replies().primaryAttributes <= primaryBefore) {
        int64_t left = end - NowMs();
        if (left <= 0 || hungUp_) return false;
        Pump(static_cast<int>(left));
    }
    return true;
}

void TerminalDriver::EnterModes() {
    Write(EnterInputBytes(modes_));
    RenderOptions r;
    r.colours = profile_.Colours();
    r.cursor = profile_.Cursor();
    r.syncOutput = profile_.syncOutput;
    r.blinkIsBrightBackground = profile_.linuxConsole;
    if (profile_.xtermControls) r.EnableEconomies();
    renderer_.SetOptions(r);
}

void TerminalDriver::UpdateEmergency(bool active) {
    terminal_signals::SetEmergency(out_, in_, saved_, EmergencyBytes(modes_), active);
}

void TerminalDriver::Write(std::string_view bytes) {
    while (!bytes.empty() && !writeFailed_) {
        ssize_t n = write(out_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            bytesWritten_ += static_cast<uint64_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{out_, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            writeFailed_ = true;  // the terminal is gone; do not loop on EIO
        }
    }
}

void TerminalDriver::Present(const ScreenBuffer& screen) {
    if (!started_ || suspended_ || closed_) return;
    frame_.clear();
    renderer_.Render(screen, frame_);
    Write(frame_);
}

void TerminalDriver::Pump(int waitMs) {
    int64_t deadline = decoder_.Deadline();
    if (deadline >= 0) {
        int untilDeadline = static_cast<int>(std::max<int64_t>(0, deadline - NowMs()));
        waitMs = waitMs < 0 ? untilDeadline : std::min(waitMs, untilDeadline);
    }
    pollfd fds[2] = {{pipe_, POLLIN, 0}, {in_, POLLIN, 0}};
    int count = hungUp_ ? 1 : 2;
    int r = poll(fds, static_cast<nfds_t>(count), waitMs);
    if (r > 0) {
        if (fds[0].revents) terminal_signals::DrainPipe();
        if (count > 1 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[4096];
            ssize_t n = read(in_, buf, sizeof buf);
            if (n > 0) {
                SampleConsoleModifiers();
                decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), NowMs());
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                hungUp_ = true;  // the terminal went away: end as after SIGHUP
                if (signalPending_ == 0) signalPending_ = SIGHUP;
            }
        }
    }
    decoder_.Expire(NowMs());
    if (repliesPending_ &&
        (decoder_.Replies().primaryAttributes >= primaryWanted_ || NowMs() > repliesUntilMs_)) {
        repliesPending_ = false;
        decoder_.SetRepliesExpected(false);
    }
    HandleSignals();
}

void TerminalDriver::HandleSignals() {
    if (int sig = terminal_signals::TakeTermination()) signalPending_ = sig;
    if (terminal_signals::TakeStop()) StopSelf();
    if (terminal_signals::TakeContinue() && started_ && !suspended_ && !closed_) {
        // Continued after a stop we did not arrange (SIGSTOP): the shell may have reset the
        // terminal meanwhile, so set everything again and redraw.
        tcsetattr(in_, TCSANOW, &raw_);
        Write(EnterScreenBytes(modes_) + EnterInputBytes(modes_));
        ReadSize();
        resizePending_ = true;
    }
    if (terminal_signals::TakeResize()) {
        ReadSize();
        resizePending_ = true;
    }
}

void TerminalDriver::StopSelf() {
    if (!started_ || suspended_ || closed_) return;
    Suspend(true);
    // The shell gets the terminal as the user had it, keyboard signals included: no child of
    // ours is about to take it.
    tcsetattr(in_, TCSADRAIN, &saved_);
    terminal_signals::StopProcessGroup();
    terminal_signals::TakeContinue();
    Resume();
    resizePending_ = true;
}

void TerminalDriver::ReadSize() {
    winsize ws{};
    if (ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        size_ = {ws.ws_col, ws.ws_row};
    renderer_.SetTerminalSize(size_);  // also forgets what the terminal shows
    decoder_.SetScreenSize(size_);
}

bool TerminalDriver::NextQueued(InputEvent& out) {
    if (!decoder_.Next(out)) return false;
    // A flood of motion reports (a fast drag) comes out as its last position.
    while (out.kind == InputEvent::Kind::MouseMove) {
        const InputEvent* next = decoder_.Peek();
        if (!next || next->kind != InputEvent::Kind::MouseMove || next->buttons != out.buttons ||
            next->modifiers != out.modifiers)
            break;
        decoder_.Next(out);
    }
    return true;
}

bool TerminalDriver::Read(int timeoutMs, InputEvent& out) {
    int64_t end = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
    bool polled = false;  // even a zero timeout looks at the terminal once
    for (;;) {
        HandleSignals();
        if (signalPending_ != 0) {
            out = InputEvent{};
            out.kind = InputEvent::Kind::Signal;
            out.signal = signalPending_;
            signalPending_ = 0;
            return true;
        }
        if (resizePending_) {
            resizePending_ = false;
            out = InputEvent{};
            out.kind = InputEvent::Kind::Resize;
            return true;
        }
        if (NextQueued(out)) return true;
        if (decoder_.TakeModifierChange() && profile_.KittyModifierEvents()) return false;
        int wait = -1;
        if (end >= 0) {
            int64_t left = end - NowMs();
            if (left <= 0 && polled) return false;
            wait = static_cast<int>(std::max<int64_t>(0, left));
        }
        Pump(wait);
        polled = true;
    }
}

bool TerminalDriver::ConsoleShiftState(uint16_t& bits) {
    char state = TIOCL_GETSHIFTSTATE;
    if (ioctl(in_, TIOCLINUX, &state) != 0) return false;
    vt_stat vt{};
    if (consoleVt_ > 0 && ioctl(in_, VT_GETSTATE, &vt) == 0 && vt.v_active != consoleVt_) {
        bits = 0;  // the keyboard belongs to another console now
        return true;
    }
    // Kernel KG_ bits: 0x01 Shift, 0x02 AltGr (not Alt), 0x04 Ctrl, 0x08 Alt, 0x10/0x20 left
    // and right Shift, 0x40/0x80 left and right Ctrl.
    auto b = static_cast<unsigned char>(state);
    bits = 0;
    if (b & 0x10) bits |= shift::LeftShift;
    if (b & 0x20) bits |= shift::RightShift;
    if ((b & 0x01) && !(b & 0x30)) bits |= shift::LeftShift;  // side unknown
    if (b & 0xC4) bits |= shift::Ctrl;
    if (b & 0x08) bits |= shift::Alt;
    return true;
}

void TerminalDriver::SampleConsoleModifiers() {
    uint16_t bits = 0;
    if (profile_.linuxConsole && consoleVt_ != 0 && ConsoleShiftState(bits))
        decoder_.SetSampledModifiers(bits);
}

bool TerminalDriver::LiveModifiers(uint16_t& bits) {
    if (profile_.linuxConsole && consoleVt_ != 0) return ConsoleShiftState(bits);
    if (profile_.KittyModifierEvents()) {
        bits = decoder_.KittyModifiers();
        return true;
    }
    return false;
}

int TerminalDriver::ModifierPollInterval() const {
    return profile_.linuxConsole && consoleVt_ != 0 ? kConsolePollMs : 0;
}

void TerminalDriver::Leave(const std::string& bytes, const termios& settings) {
    Write(bytes);
    tcdrain(out_);
    poll(nullptr, 0, kDrainMs);  // let mouse reports and late replies arrive, then drop them
    tcflush(in_, TCIFLUSH);
    tcsetattr(in_, TCSADRAIN, &settings);
}

void TerminalDriver::Suspend(bool leaveScreen) {
    if (!started_ || suspended_ || closed_) return;
    Leave(LeaveBytes(modes_, leaveScreen), held_);
    // Whatever ends us meanwhile leaves the terminal as the user had it: what the child set
    // reset, the kept alternate screen left, the user's own settings back.
    suspended_ = true;
    leftScreen_ = leaveScreen;
    terminal_signals::SetEmergency(out_, in_, saved_, GiveUpWhileSuspendedBytes(), true);
}

std::string TerminalDriver::GiveUpWhileSuspendedBytes() const {
    if (leftScreen_) return LeftoverResetBytes(modes_, false);
    if (modes_.linuxConsole) return LeftoverResetBytes(modes_, true) + "\x1b[H\x1b[2J";
    return LeftoverResetBytes(modes_, true) + "\x1b[?1049l" + LeftoverResetBytes(modes_, false);
}

ChildTerminal TerminalDriver::HandedTerminal() const {
    ChildTerminal t;
    if (!started_ || closed_) return t;
    t.fd = in_;
    t.child = saved_;
    t.held = held_;
    t.wakeFd = pipe_;
    t.endRequested = terminal_signals::TerminationPending;
    return t;
}

void TerminalDriver::Resume() {
    if (!started_ || !suspended_ || closed_) return;
    tcsetattr(in_, TCSANOW, &raw_);
    // What the child left switched on goes first (a string it left open would swallow the
    // rest), on the screen it used (the cursor kept there, since leaving our screen at the
    // end brings it back) and again on ours.
    std::string s =
        leftScreen_ ? LeftoverResetBytes(modes_, false) + EnterScreenBytes(modes_) : std::string();
    s += LeftoverResetBytes(modes_, true);
    if (modes_.kittyFlags != 0) s += "\x1b[>" + std::to_string(modes_.kittyFlags) + "u";
    s += EnterInputBytes(modes_);
    Write(s);
    tcflush(in_, TCIFLUSH);  // what was typed for the child is not ours
    decoder_.Reset();
    Point before = size_;
    ReadSize();
    renderer_.Invalidate();
    suspended_ = false;
    UpdateEmergency(true);
    if (size_ != before) resizePending_ = true;
}

bool TerminalDriver::RequestRows(int rows, int waitMs) {
    if (rows == size_.y) return true;
    if (!started_ || suspended_ || closed_) return false;
    Write("\x1b[8;" + std::to_string(rows) + ";" + std::to_string(size_.x) + "t");
    int64_t end = NowMs() + waitMs;
    for (;;) {
        if (size_.y == rows) {
            resizePending_ = false;  // the caller lays out for the size it asked for
            return true;
        }
        int64_t left = end - NowMs();
        if (left <= 0) return false;
        Pump(static_cast<int>(left));
    }
}

void TerminalDriver::Close() {
    if (closed_) return;
    if (started_ && !suspended_) {
        // The shell's screen comes back untouched; the console has none and is cleared.
        Leave(modes_.linuxConsole ? LeftoverResetBytes(modes_, true) + LeaveBytes(modes_, true)
                                  : EmergencyBytes(modes_),
              saved_);
    } else if (started_) {
        // Given up during a child's run: its leftovers go, our kept screen too.
        Leave(GiveUpWhileSuspendedBytes(), saved_);
    }
    closed_ = true;
    UpdateEmergency(false);
    if (ownsFd_) close(in_);
}

}  // namespace atrel
