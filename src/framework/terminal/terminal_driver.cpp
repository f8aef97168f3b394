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

#include "framework/terminal/input_pump.h"
#include "framework/terminal/terminal_io.h"
#include "framework/terminal/terminal_signals.h"
#include "platform/shift_state.h"

namespace atrel {

namespace {

using terminal_io::NowMs;

constexpr int kSequenceTimeoutMs = 500;
constexpr int kPasteTimeoutMs = 1000;
constexpr int kLateReplyMs = 5000;  // how long a late probe answer is still recognised
constexpr int kDrainMs = 40;        // replies and reports still in flight when leaving
constexpr int kConsolePollMs = 30;

std::string Reason(const char* what) {
    return terminal_io::ErrnoReason(what);
}

}  // namespace

std::unique_ptr<TerminalDriver> TerminalDriver::Open(std::string& error) {
    terminal_io::TerminalFds fds;
    if (!terminal_io::OpenTerminal(fds, error)) return nullptr;
    std::unique_ptr<TerminalDriver> driver(new TerminalDriver(fds.in, fds.out, fds.owned));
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

    raw_ = terminal_io::RawSettings(saved_);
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
    // Set or reset, changeable or not: the terminal has the mode (4 is "permanently reset").
    profile_.leftRightMargins =
        profile_.xtermControls && r.leftRightMargins >= 1 && r.leftRightMargins <= 3;
    modes_.leftRightMargins = profile_.leftRightMargins;
    // A multiplexer answers for itself, wherever TMUX was lost on the way (ssh, sudo).
    if (r.version.rfind("tmux", 0) == 0) profile_.erasesKeepForeground = false;
    const std::vector<Point>& moved = r.cursorReports;
    auto report = [&](size_t i, Point want) {
        return answered && profile_.xtermControls && moved.size() == 2 && moved[i] == want;
    };
    profile_.repeatAny = report(0, {8, 1});
    profile_.repeatAscii = profile_.repeatAny || report(0, {6, 1});
    profile_.repeatWraps = profile_.repeatAny && report(1, {3, 2});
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
    r.leftRightMargins = profile_.leftRightMargins;
    r.erasesKeepForeground = profile_.erasesKeepForeground;
    r.repeatAscii = profile_.repeatAscii;
    r.repeatAny = profile_.repeatAny;
    r.repeatWraps = profile_.repeatWraps;
    renderer_.SetOptions(r);
}

void TerminalDriver::UpdateEmergency(bool active) {
    terminal_signals::SetEmergency(out_, in_, saved_, EmergencyBytes(modes_), active);
}

void TerminalDriver::Write(std::string_view bytes) {
    // Once the terminal is gone, nothing more is tried.
    if (!writeFailed_ && !terminal_io::WriteAll(out_, bytes, bytesWritten_)) writeFailed_ = true;
}

void TerminalDriver::Present(const ScreenBuffer& screen) {
    if (!started_ || suspended_ || closed_) return;
    frame_.clear();
    renderer_.Render(screen, frame_);
    Write(frame_);
}

void TerminalDriver::Pump(int waitMs) {
    InputSource source{in_, pipe_, hungUp_};
    if (!PumpInput(source, decoder_, waitMs, [this] { SampleConsoleModifiers(); })) {
        hungUp_ = true;  // the terminal went away: end as after SIGHUP
        if (signalPending_ == 0) signalPending_ = SIGHUP;
    }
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
    ReadTimeout timeout(timeoutMs);
    for (;;) {
        HandleSignals();
        if (TakePendingEvent(signalPending_, resizePending_, out)) return true;
        if (NextQueued(out)) return true;
        if (decoder_.TakeModifierChange() && profile_.KittyModifierEvents()) return false;
        int wait = -1;
        if (!timeout.NextWait(wait)) return false;
        Pump(wait);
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
    t.outputFd = out_;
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
