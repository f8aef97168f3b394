// The application: construction of the root, the event reader every modal loop shares, idle
// and wake-ups, painting and the terminal cursor, resizes and screen modes, and the framework's
// own commands. Invariant: the screen buffer is always the application's size, which is the
// terminal's (never below MinimumSize, under which a notice replaces the picture), and every
// event passes NextEvent, at whatever modal depth it is read.

#include "framework/views/application.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "framework/core/clock.h"
#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/memory/memory_budget.h"
#include "framework/terminal/input_synthesizer.h"
#include "framework/views/desktop.h"
#include "framework/views/menu.h"
#include "framework/views/menu_box.h"
#include "framework/views/menu_session.h"
#include "framework/views/status_line.h"
#include "framework/views/window.h"
#include "platform/adapter.h"
#include "platform/shift_state.h"

namespace atrel {

namespace {
Application* gCurrent = nullptr;
constexpr int kModeChangeWaitMs = 250;
}  // namespace

Application* Application::Current() {
    return gCurrent;
}

Point Application::ScreenSizeFor(Point terminal) {
    return {std::max(MinimumSize.x, terminal.x), std::max(MinimumSize.y, terminal.y)};
}

bool Application::TerminalTooSmall() const {
    Point t = driver_.Size();
    return t.x < MinimumSize.x || t.y < MinimumSize.y;
}

uint16_t Application::DetectScreenMode(const Driver& driver) {
    uint16_t mode = mode::Colour;
    Adapter a = CurrentAdapter();
    const char* noColour = std::getenv("NO_COLOR");
    if (a == Adapter::Mono || a == Adapter::Hercules || a == Adapter::EgaMono)
        mode = mode::Mono;
    else if ((noColour != nullptr && *noColour != '\0') || driver.ColourCount() < 8)
        mode = mode::BlackWhite;
    if (driver.Size().y > 25) mode |= mode::Font8x8;
    return mode;
}

Application::Application(Driver& driver)
    : Group(Rect({0, 0}, ScreenSizeFor(driver.Size()))),
      driver_(driver),
      input_(std::make_unique<InputSynthesizer>()) {
    gCurrent = this;
    Point s = Size();
    screen_.Resize(s.x, s.y);
    state_ |= state::Selected | state::Focused | state::Exposed;
    screenMode_ = DetectScreenMode(driver);
}

Application::~Application() {
    // Children go while the application is still whole: their destructors may ask for it.
    while (!Children().empty()) DestroyView(Children().front());
    desktop_ = nullptr;
    menuBar_ = nullptr;
    statusLine_ = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
}

void Application::Initialise() {
    Rect r = Extent();
    statusLine_ = BuildStatusLine(r);
    menuBar_ = BuildMenuBar(r);
    Rect d = r;
    if (menuBar_ != nullptr) d.a.y = menuBar_->Bounds().b.y;
    if (statusLine_ != nullptr) d.b.y = statusLine_->Bounds().a.y;
    desktop_ = BuildDesktop(d);
    if (desktop_ != nullptr) {
        desktop_->growMode = grow::HiX | grow::HiY;
        Add(desktop_);
    }
    if (statusLine_ != nullptr) {
        statusLine_->growMode = grow::LoY | grow::HiX | grow::HiY;
        Add(statusLine_);
    }
    if (menuBar_ != nullptr) {
        menuBar_->growMode = grow::HiX;
        Add(menuBar_);
    }
}

Desktop* Application::BuildDesktop(const Rect& extent) {
    return new Desktop(extent);
}

MenuBar* Application::BuildMenuBar(const Rect& extent) {
    return new MenuBar(Rect(extent.a.x, extent.a.y, extent.b.x, extent.a.y + 1), Menu{});
}

StatusLine* Application::BuildStatusLine(const Rect& extent) {
    return new StatusLine(Rect(extent.a.x, extent.b.y - 1, extent.b.x, extent.b.y), {});
}

std::string_view Application::ApplicationPalette() const {
    return palette::Standard(palette::VariantForMode(screenMode_));
}

// --- reading events ---

void Application::PostEvent(const Event& e) {
    pending_ = e;
}

void Application::NextEvent(Event& e) {
    e = Event{};
    if (pending_) {
        e = *pending_;
        pending_.reset();
    } else {
        ReadInput(e);
    }
    if (statusLine_ != nullptr && (e.what == evt::KeyDown || e.what == evt::MouseDown))
        statusLine_->Translate(e);
}

int Application::NextTimerMs() {
    return -1;
}

int Application::WaitTimeoutMs() {
    int timeout = -1;
    auto consider = [&](int64_t ms) {
        if (ms < 0) return;
        int v = static_cast<int>(std::min<int64_t>(ms, 1 << 30));
        timeout = timeout < 0 ? v : std::min(timeout, v);
    };
    consider(NextTimerMs());
    int64_t deadline = input_->NextDeadlineMs();
    if (deadline >= 0) consider(std::max<int64_t>(0, deadline - CurrentClock().Milliseconds()));
    int poll = driver_.ModifierPollInterval();
    if (poll > 0) consider(poll);
    return timeout;
}

void Application::PollLiveModifiers() {
    uint16_t bits = 0;
    if (!driver_.LiveModifiers(bits)) return;
    bits &= shift::Modifiers;
    if (bits == liveModifiers_) return;
    liveModifiers_ = bits;
    shift::SetLiveModifiers(bits);
}

void Application::PrepareInputEvent(Event&) {
    // The synthesiser has put the event's modifiers into the shift word as inferred bits
    // and stamped the event with the word; the program's modifier context follows here,
    // before the status line sees the event.
    if (input_->ShiftChanged()) OnModifiersChanged();
}

Rect Application::ArrangeArea() const {
    return desktop_ != nullptr ? desktop_->Extent() : Rect();
}

void Application::SetTextConverter(std::function<std::string(std::string_view)> convert) {
    input_->SetTextConverter(std::move(convert));
}

void Application::RunIdlePass() {
    shift::ClearInferred();
    PollLiveModifiers();
    idleDone_ = true;
    OnIdle();
}

void Application::ReadInput(Event& e) {
    input_->SetDoubleClickTicks(doubleClickTicks);
    input_->SetReverseButtons(reverseButtons);
    for (;;) {
        if (pending_) {  // posted by a checkpoint or a resize handler meanwhile
            e = *pending_;
            pending_.reset();
            idleDone_ = false;
            return;
        }
        if (input_->Take(e)) {
            idleDone_ = false;
            PrepareInputEvent(e);
            return;
        }
        // Nothing waits: one idle pass before the loop goes to sleep, so what the last event
        // changed (commands, help context, modifiers) shows before the next one comes.
        if (!idleDone_) {
            RunIdlePass();
            e = Event{};
            return;
        }
        Redraw();
        InputEvent in;
        if (driver_.Read(WaitTimeoutMs(), in)) {
            switch (in.kind) {
                case InputEvent::Kind::Resize:
                    ApplyScreenSize(driver_.Size());
                    // Idle work that follows the layout (views laid out anew) runs before
                    // the next wait, as after an event.
                    idleDone_ = false;
                    break;
                case InputEvent::Kind::Checkpoint:
                    Redraw();
                    if (in.checkpoint) in.checkpoint();
                    break;
                case InputEvent::Kind::Signal:
                    OnTerminationSignal(in.signal);
                    break;
                case InputEvent::Kind::Key:
                case InputEvent::Kind::MouseButton:
                case InputEvent::Kind::MouseMove:
                case InputEvent::Kind::MouseWheel:
                case InputEvent::Kind::Paste:
                case InputEvent::Kind::Text:
                    // Under the too-small notice nothing of the program shows, so nothing
                    // may be typed or clicked into it blind.
                    if (!TerminalTooSmall()) input_->Feed(in, CurrentClock().Milliseconds());
                    break;
            }
            continue;
        }
        // The wait ended without input: due timers, else a wake-up that runs idle.
        input_->Tick(CurrentClock().Milliseconds());
        if (input_->Take(e)) {
            idleDone_ = false;
            PrepareInputEvent(e);
            return;
        }
        RunIdlePass();
        e = Event{};
        return;
    }
}

void Application::OnModifiersChanged() {
    if (statusLine_ != nullptr) statusLine_->Update();
}

void Application::OnTerminationSignal(int signal) {
    driver_.Close();
    _exit(128 + signal);
}

void Application::OnIdle() {
    if (statusLine_ != nullptr) statusLine_->Update();
    if (TakeCommandSetChange()) {
        Event b = Event::MakeBroadcast(cmd::CommandSetChanged);
        Group::OnEvent(b);
    }
}

// --- running ---

void Application::Run() {
    Group::RunLoop();
}

uint16_t Application::RunModalView(View* view, Group* over) {
    if (over == nullptr) over = desktop_ != nullptr ? static_cast<Group*>(desktop_) : this;
    return over->RunModal(view);
}

View* Application::ValidView(View* view) {
    if (view == nullptr) return nullptr;
    if (memory::LowMemory()) {
        DestroyView(view);
        OutOfMemory();
        return nullptr;
    }
    if (!view->IsValid(cmd::Valid)) {
        DestroyView(view);
        return nullptr;
    }
    return view;
}

void Application::OutOfMemory() {}

uint16_t Application::CurrentHelpContext() const {
    return Group::CurrentHelpContext();
}

void Application::OnEvent(Event& e) {
    if (e.what == evt::KeyDown && (e.keyCode & 0xFF) == 0 && e.keyCode >= key::Alt1 &&
        e.keyCode <= key::Alt9) {
        Event b = Event::MakeBroadcast(cmd::SelectWindowNumber);
        b.infoLong = ((e.keyCode - key::Alt1) >> 8) + 1;
        Consume(e);
        if (desktop_ != nullptr) desktop_->OnEvent(b);
        return;
    }
    Group::OnEvent(e);
    if (e.what != evt::Command) return;
    switch (e.command) {
        case cmd::Quit:
            Consume(e);
            if (IsValid(cmd::Quit)) FinishModal(cmd::Quit);
            break;
        case cmd::Menu:
            Consume(e);
            if (menuBar_ != nullptr) menuBar_->Activate(-1, false);
            break;
        case cmd::Tile:
            Consume(e);
            if (desktop_ != nullptr) desktop_->Tile(ArrangeArea());
            break;
        case cmd::Cascade:
            Consume(e);
            if (desktop_ != nullptr) desktop_->Cascade(ArrangeArea());
            break;
        case cmd::Next:
        case cmd::Prev:
            // Reaches here only when the desktop was not in the focus chain.
            Consume(e);
            if (desktop_ != nullptr) {
                if (e.command == cmd::Next)
                    desktop_->SelectNextWindow();
                else
                    desktop_->SelectPrevWindow();
            }
            break;
        default:
            break;
    }
}

// --- screen ---

View* Application::FocusedView() const {
    const View* v = this;
    for (;;) {
        auto* g = dynamic_cast<const Group*>(v);
        if (g == nullptr || g->Current() == nullptr || !g->Current()->Focused()) break;
        v = g->Current();
    }
    return const_cast<View*>(v);
}

Point Application::TextCursorPosition() const {
    const View* f = FocusedView();
    return f->ToGlobal(f->CursorPoint());
}

void Application::PlaceTerminalCursor() {
    screen_.cursor.visible = false;
    View* v = FocusedView();
    while (v != nullptr && !v->Has(state::CursorVisible)) v = v->Owner();
    if (v == nullptr || v == this) return;
    Point local = v->CursorPoint();
    if (!v->Extent().Contains(local)) return;
    Point g = v->ToGlobal(local);
    if (!screen_.Extent().Contains(g) || screen_.PainterAt(g.x, g.y) != v) return;
    screen_.cursor.where = g;
    screen_.cursor.visible = true;
    screen_.cursor.block = v->Has(state::BlockCursor);
}

void Application::Redraw() {
    screen_.Fill(Cell{' ', 0x07});
    if (TerminalTooSmall()) {
        // Too few cells for menus and dialogs: one line says so until the terminal grows.
        Canvas canvas(screen_, {0, 0}, Rect({0, 0}, driver_.Size()), this);
        canvas.Text(0, 0, TooSmallNotice, 0x07);
        screen_.cursor.visible = false;
    } else {
        Canvas canvas(screen_, {0, 0}, screen_.Extent(), this);
        Paint(canvas);
        PlaceTerminalCursor();
    }
    driver_.Present(screen_);
    dirty_ = false;
}

void Application::ApplyScreenSize(Point size) {
    Point s = ScreenSizeFor(size);
    screen_.Resize(s.x, s.y);
    SetBounds(Rect({0, 0}, s));
    // Windows run over the whole application (help) stay between the menu bar and the
    // status line as the desktop's own do; anything else open over it (a pull-down menu)
    // stays on the screen.
    Rect area = desktop_ != nullptr ? desktop_->Bounds() : Extent();
    // Each goes back as far towards where it belongs as the new size allows; open menus
    // are placed again as if opened now, whole where they fit.
    for (View* v : std::vector<View*>(Children())) {
        if (v == desktop_ || v == menuBar_ || v == statusLine_) continue;
        if (auto* box = dynamic_cast<MenuBox*>(v); box != nullptr && box->Session() != nullptr) {
            box->Session()->Relayout();
            continue;
        }
        const bool window = dynamic_cast<Window*>(v) != nullptr;
        Rect bounds = v->NaturalBounds();
        if (dynamic_cast<MenuBox*>(v) != nullptr) bounds = FitMenuBoxHeight(bounds, Extent());
        v->FitTo(MovedInside(bounds, window ? area : Extent()));
    }
    if (s.y > 25)
        screenMode_ |= mode::Font8x8;
    else
        screenMode_ &= static_cast<uint16_t>(~mode::Font8x8);
    driver_.Invalidate();
    MarkDirty();
}

bool Application::SetScreenMode(uint16_t newMode, int tallRows) {
    int rows = (newMode & mode::Font8x8) ? tallRows : 25;
    if (driver_.Size().y != rows && !driver_.RequestRows(rows, kModeChangeWaitMs)) return false;
    screenMode_ = static_cast<uint16_t>(newMode & 0xFF);
    ApplyScreenSize(driver_.Size());
    return true;
}

void Application::SuspendForChild(bool leaveScreen) {
    driver_.Suspend(leaveScreen);
}

void Application::ResumeAfterChild() {
    driver_.Resume();
    input_->Reset();
    ApplyScreenSize(driver_.Size());
    Redraw();
}

}  // namespace atrel
