// The Tamil tools' terminal session. Invariants: while active the terminal is raw with the
// tool's enter string in force and the emergency restore armed with its leave string;
// every way out (Close, the destructor, a crash, std::terminate, exit) writes the leave
// string and puts the saved settings back once; input reaches the tool only through the
// input decoder or, asked for explicitly, raw for a probe.

#include "framework/terminal/tool_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "framework/core/keys.h"
#include "framework/terminal/input_pump.h"
#include "framework/terminal/terminal_io.h"
#include "framework/terminal/terminal_signals.h"

namespace atrel {

namespace signals = terminal_signals;
using terminal_io::NowMs;

InputDecoder::Options ToolSession::DecoderOptionsFor(const TerminalProfile& profile) {
    InputDecoder::Options o;
    o.underTmux = profile.underTmux;
    o.linuxConsole = profile.linuxConsole;
    o.timeouts.escMs = profile.escTimeoutMs;
    return o;
}

std::unique_ptr<ToolSession> ToolSession::Open(Setup setup, std::string& error) {
    terminal_io::TerminalFds fds;
    if (!terminal_io::OpenTerminal(fds, error)) return nullptr;
    std::unique_ptr<ToolSession> s(new ToolSession(fds.in, fds.out, fds.owned, std::move(setup)));
    if (!s->Start(error)) return nullptr;
    return s;
}

ToolSession::ToolSession(int in, int out, bool ownsFd, Setup setup)
    : in_(in), out_(out), ownsFd_(ownsFd), setup_(std::move(setup)) {}

ToolSession::~ToolSession() {
    Close();
}

bool ToolSession::Start(std::string& error) {
    if (tcgetattr(in_, &saved_) != 0) {
        error = terminal_io::ErrnoReason("cannot read the terminal settings");
        if (ownsFd_) close(in_);
        closed_ = true;
        return false;
    }
    decoder_.SetOptions(setup_.decoder);
    pipe_ = signals::Install();
    raw_ = terminal_io::RawSettings(saved_);
    ArmEmergency(true);
    if (tcsetattr(in_, TCSAFLUSH, &raw_) != 0) {
        ArmEmergency(false);
        error = terminal_io::ErrnoReason("cannot set up the terminal");
        if (ownsFd_) close(in_);
        closed_ = true;
        return false;
    }
    active_ = true;
    Write(setup_.enter);
    ReadSize();
    return true;
}

void ToolSession::ArmEmergency(bool active) {
    signals::SetEmergency(out_, in_, saved_, setup_.leave, active);
}

void ToolSession::SetLeave(std::string leave) {
    setup_.leave = std::move(leave);
    if (active_) ArmEmergency(true);
}

void ToolSession::Write(std::string_view bytes) {
    if (!active_) return;  // the terminal is the shell's
    if (!writeFailed_ && !terminal_io::WriteAll(out_, bytes, bytesWritten_)) writeFailed_ = true;
}

void ToolSession::ReadSize() {
    winsize ws{};
    if (ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        size_ = {ws.ws_col, ws.ws_row};
        pixels_ = {ws.ws_xpixel, ws.ws_ypixel};
    }
    decoder_.SetScreenSize(size_);
}

void ToolSession::Leave() {
    if (!active_) return;
    Write(setup_.leave);
    tcdrain(out_);
    // Input still in flight (keys typed for us, late replies) is dropped with the settings.
    tcsetattr(in_, TCSAFLUSH, &saved_);
    ArmEmergency(false);
    active_ = false;
}

void ToolSession::Enter() {
    if (active_ || closed_) return;
    tcsetattr(in_, TCSANOW, &raw_);
    ArmEmergency(true);
    active_ = true;
    Write(setup_.enter);
    decoder_.Reset();
    ReadSize();
}

void ToolSession::StopSelf() {
    // Stopped (Ctrl+Z, or a stop signal from outside): the shell has the terminal as the user
    // had it while we are stopped.
    Leave();
    signals::StopProcessGroup();
    signals::TakeContinue();
    Enter();
    resized_ = true;
}

void ToolSession::HandleSignals() {
    if (int sig = signals::TakeTermination()) signal_ = sig;
    if (signals::TakeStop()) StopSelf();
    if (signals::TakeContinue() && active_) {
        // Continued after a stop we did not arrange: the shell may have reset the terminal.
        tcsetattr(in_, TCSANOW, &raw_);
        Write(setup_.enter);
        ReadSize();
        resized_ = true;
    }
    if (signals::TakeResize()) {
        ReadSize();
        resized_ = true;
    }
}

void ToolSession::Pump(int waitMs) {
    InputSource source{in_, pipe_, hungUp_};
    if (!PumpInput(source, decoder_, waitMs)) {
        hungUp_ = true;  // the terminal went away: end as after a hang-up
        if (signal_ == 0) signal_ = SIGHUP;
    }
    HandleSignals();
}

bool ToolSession::Read(int timeoutMs, InputEvent& out) {
    ReadTimeout timeout(timeoutMs);
    for (;;) {
        HandleSignals();
        if (TakePendingEvent(signal_, resized_, out)) return true;
        if (decoder_.Next(out)) {
            // Ctrl+Z means nothing to the tools: it stops them, as it would any full-screen
            // program, and they come back redrawn (a shell without job control ignores it).
            if (out.kind == InputEvent::Kind::Key && out.keyCode == key::CtrlZ) {
                StopSelf();
                continue;
            }
            return true;
        }
        int wait = -1;
        if (!timeout.NextWait(wait)) return false;
        Pump(wait);
    }
}

bool ToolSession::ReadRaw(int timeoutMs, std::string& bytes) {
    if (hungUp_ || closed_) return false;
    pollfd p{in_, POLLIN, 0};
    int r = poll(&p, 1, timeoutMs);
    if (r <= 0) return false;
    char buf[4096];
    ssize_t n = read(in_, buf, sizeof buf);
    if (n > 0) {
        bytes.assign(buf, static_cast<size_t>(n));
        return true;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        hungUp_ = true;
        if (signal_ == 0) signal_ = SIGHUP;
    }
    return false;
}

void ToolSession::Feed(std::string_view bytes) {
    if (!bytes.empty()) decoder_.Feed(bytes, NowMs());
}

void ToolSession::Close() {
    if (closed_) return;
    Leave();
    closed_ = true;
    if (ownsFd_) close(in_);
}

}  // namespace atrel
