// Windows: frame, title and number, colour set, zoom, close, moving and sizing by mouse and
// by keyboard, and the window commands that follow the selection. Invariant: a window's
// size stays within MinMaxSize and at least one cell of it stays inside its owner, with its
// top line never above the owner's top.

#include "framework/views/window.h"

#include <algorithm>

#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/views/application.h"
#include "framework/views/frame.h"
#include "platform/shift_state.h"

namespace atrel {

Window::Window(const Rect& bounds, std::string title, int number)
    : Group(bounds), title_(std::move(title)), number_(number), zoomRect_(bounds) {
    state_ |= state::Shadow;
    options |= opt::Selectable | opt::TopSelect | opt::FirstClick;
    growMode = grow::All | grow::Relative;
    frame_ = new Frame(Extent());
    Add(frame_);
}

std::string Window::Title(int) {
    return title_;
}

void Window::SetTitle(std::string title) {
    title_ = std::move(title);
    Invalidate();
}

void Window::SetNumber(int n) {
    number_ = n;
    Invalidate();
}

std::string_view Window::PaletteMap() const {
    return palette::WindowMap(static_cast<int>(colours));
}

void Window::MinMaxSize(Point& min, Point& max) const {
    View::MinMaxSize(min, max);
    min = {MinWidth, MinHeight};
}

// --- zoom and close ---

bool Window::IsZoomed() const {
    Point min, max;
    MinMaxSize(min, max);
    return Owner() != nullptr && Size() == max;
}

void Window::Zoom() {
    Point min, max;
    MinMaxSize(min, max);
    if (Size() != max) {
        zoomRect_ = Bounds();
        SetBounds(Rect({0, 0}, max));
    } else {
        // The size kept from before the zoom may be from a larger screen (a resize since,
        // or a desktop file saved at another size): it comes back within the owner.
        Rect r = zoomRect_;
        r.b.x = r.a.x + std::clamp(r.Width(), min.x, std::max(min.x, max.x));
        r.b.y = r.a.y + std::clamp(r.Height(), min.y, std::max(min.y, max.y));
        SetBounds(Owner() != nullptr ? MovedInside(r, Owner()->Extent()) : r);
    }
}

void Window::Close() {
    if (Has(state::Modal)) {
        FinishModal(cmd::Cancel);
        return;
    }
    if (IsValid(cmd::Close)) DestroyView(this);
}

// --- state ---

// The five window commands follow the selected window: those its flags allow are enabled
// while it is selected, and all five are disabled when it loses the selection, so a command
// the last window left enabled (Zoom after a dialog without a zoom icon) never outlives it.
void Window::UpdateWindowCommands(bool enable) {
    const CommandSet all{cmd::Close, cmd::Zoom, cmd::Resize, cmd::Next, cmd::Prev};
    DisableCommands(all);
    if (!enable) return;
    CommandSet set{cmd::Next, cmd::Prev};
    if (flags & (wf::Move | wf::Grow)) set.Add(cmd::Resize);
    if (flags & wf::Close) set.Add(cmd::Close);
    if (flags & wf::Zoom) set.Add(cmd::Zoom);
    EnableCommands(set);
}

void Window::SetStateFlag(uint16_t flag, bool on) {
    bool changed = Has(flag) != on;
    Group::SetStateFlag(flag, on);
    if (!changed || flag != state::Selected) return;
    SetStateFlag(state::Active, on);
    UpdateWindowCommands(on);
}

// --- moving and sizing ---

void Window::MoveGrow(Point origin, Point size) {
    Point min, max;
    MinMaxSize(min, max);
    size.x = std::clamp(size.x, min.x, std::max(min.x, max.x));
    size.y = std::clamp(size.y, min.y, std::max(min.y, max.y));
    Rect limits = Owner() != nullptr ? Owner()->Extent() : Rect(origin, origin + size);
    origin.x = std::min(std::max(origin.x, limits.a.x - size.x + 1), limits.b.x - 1);
    origin.y = std::min(std::max(origin.y, limits.a.y - size.y + 1), limits.b.y - 1);
    origin.y = std::max(origin.y, limits.a.y);
    Rect r(origin, origin + size);
    if (r != Bounds()) SetBounds(r);
}

void Window::DragAndResize(Event& e, uint8_t mode, bool byKeyboard) {
    Application* app = Application::Current();
    if (app == nullptr || Owner() == nullptr) return;
    mode &= flags & (wf::Move | wf::Grow);
    if (mode == 0) return;
    SetStateFlag(state::Dragging, true);

    if (!byKeyboard) {
        const Rect before = Bounds();
        Point mouse = Owner()->ToLocal(e.mouse.where);
        if (mode & wf::Move) {
            Point offset = Origin() - mouse;
            while (WaitMouse(e, evt::MouseMove | evt::MouseAuto))
                MoveGrow(Owner()->ToLocal(e.mouse.where) + offset, Size());
        } else {
            Point offset = Size() - (mouse - Origin());
            while (WaitMouse(e, evt::MouseMove | evt::MouseAuto))
                MoveGrow(Origin(), Owner()->ToLocal(e.mouse.where) - Origin() + offset);
        }
        if (DragCancelled(e)) SetBounds(before);
        SetStateFlag(state::Dragging, false);
        return;
    }

    const Rect saved = Bounds();
    for (;;) {
        Event k;
        app->NextEvent(k);
        if (k.what != evt::KeyDown) continue;  // everything else is dropped while sizing
        if (k.keyCode == key::Enter) break;
        if (k.keyCode == key::Esc) {
            SetBounds(saved);
            break;
        }
        const bool shifted = (k.shiftState & (shift::LeftShift | shift::RightShift)) != 0;
        Point d;
        // By scan code, so Shift+arrow reads as the arrow whatever character it carries.
        const uint16_t scan = k.keyCode & 0xFF00;
        if (scan == key::Left)
            d = {-1, 0};
        else if (scan == key::Right)
            d = {1, 0};
        else if (scan == key::Up)
            d = {0, -1};
        else if (scan == key::Down)
            d = {0, 1};
        else
            continue;
        Point p = Origin();
        Point s = Size();
        if (shifted && (mode & wf::Grow))
            s = s + d;
        else if (!shifted && (mode & wf::Move))
            p = p + d;
        else
            continue;
        MoveGrow(p, s);
    }
    SetStateFlag(state::Dragging, false);
}

// --- events ---

void Window::OnEvent(Event& e) {
    // Selecting this window broadcasts focus changes that come back through here, so the
    // flag is kept across re-entry rather than recomputed.
    const bool outer = activatedByClick_;
    if (e.what == evt::MouseDown && !Has(state::Selected)) activatedByClick_ = true;
    Group::OnEvent(e);
    activatedByClick_ = outer;

    if (e.what == evt::Command) {
        const bool mine = e.info == nullptr || e.info == this;
        switch (e.command) {
            case cmd::Close:
                if ((flags & wf::Close) && mine) {
                    Consume(e);
                    Close();  // may destroy this window: nothing may follow
                }
                return;
            case cmd::Zoom:
                if ((flags & wf::Zoom) && mine) {
                    Zoom();
                    Consume(e);
                }
                return;
            case cmd::Resize:
                if ((flags & (wf::Move | wf::Grow)) && mine) {
                    DragAndResize(e, wf::Move | wf::Grow, true);
                    Consume(e);
                }
                return;
            default:
                return;
        }
    }
    if (e.what == evt::KeyDown) {
        if (e.keyCode == key::Tab || e.keyCode == key::ShiftTab) {
            FocusNext(e.keyCode == key::Tab);
            Consume(e);
        }
        return;
    }
    if (e.what == evt::Broadcast && e.command == cmd::SelectWindowNumber && e.infoLong == number_ &&
        number_ != 0 && Visible() && (options & opt::Selectable)) {
        Select();
        Consume(e);
    }
}

}  // namespace atrel
