// Mouse and key events from raw terminal reports. Invariants: every press gets exactly one
// mouse-down and every release one mouse-up, per button; repeats run only while a button is
// held, on the fixed 400/50 ms cadence; a double click needs the same button near the same
// cell, and the press after a double click starts over.

#include "framework/terminal/input_synthesizer.h"

#include "framework/terminal/pasted_text.h"

#include <cstdlib>

#include "framework/core/clock.h"
#include "platform/shift_state.h"

namespace atrel {

namespace {
// Compares each button report with held_ to find what changed, and queues the resulting events for
// Take to hand out one at a time. This array fixes the order in which buttons are handled when
// several change in one report. FeedMouse starts the repeat clock in nextRepeatMs_, Tick moves it
// on, and NextDeadlineMs tells the caller how long it may wait. The shift-state word is updated
// and pasted text converted in Take, so both happen when an event is consumed and not when it is
// queued.
constexpr uint8_t kButtonOrder[] = {mb::Left, mb::Right, mb::Middle};
}

uint8_t InputSynthesizer::Reversed(uint8_t buttons) const {
    if (!reverseButtons_) return buttons;
    // Buttons other than left and right pass through: Left with Middle becomes Right with Middle,
    // and both held stays both held.
    uint8_t swapped = static_cast<uint8_t>(buttons & ~(mb::Left | mb::Right));
    if (buttons & mb::Left) swapped |= mb::Right;
    if (buttons & mb::Right) swapped |= mb::Left;
    return swapped;
}

void InputSynthesizer::Feed(const InputEvent& in) {
    Feed(in, CurrentClock().Milliseconds());
}
void InputSynthesizer::Tick() {
    Tick(CurrentClock().Milliseconds());
}

void InputSynthesizer::Feed(const InputEvent& in, int64_t nowMs) {
    Tick(nowMs);  // a repeat that fell due before this item comes first
    switch (in.kind) {
        case InputEvent::Kind::Key:
            if (in.keyCode != 0) Queue(Event::MakeKey(in.keyCode), in.modifiers);
            break;
        case InputEvent::Kind::MouseButton:
            FeedMouse(in, nowMs);
            break;
        case InputEvent::Kind::MouseMove:
            // A report for the same cell makes no event, even if its modifiers differ.
            if (in.where != where_) {
                where_ = in.where;
                Event e;
                e.what = evt::MouseMove;
                e.mouse.where = where_;
                // held_ is used because it already has the left/right swap applied, which
                // in.buttons has not.
                e.mouse.buttons = held_;
                Queue(e, in.modifiers);
            }
            break;
        case InputEvent::Kind::MouseWheel: {
            where_ = in.where;
            Event e;
            e.what = evt::MouseWheel;
            e.mouse.where = where_;
            e.mouse.buttons = held_;
            e.mouse.wheel = in.wheel;
            Queue(e, in.modifiers);
            break;
        }
        case InputEvent::Kind::Paste:
        case InputEvent::Kind::Text: {
            Event e;
            e.what = evt::Paste;
            // Bypasses Queue, which has no way to pass the text along; modifiers are 0.
            queue_.push_back({e, 0, in.text, in.kind == InputEvent::Kind::Text});
            break;
        }
        default:
            break;
    }
}

void InputSynthesizer::FeedMouse(const InputEvent& in, int64_t nowMs) {
    uint8_t now = Reversed(in.buttons);
    // With Left held and a report of Right alone, Left is released and Right pressed. A repeated
    // report leaves both masks 0 and queues nothing.
    uint8_t released = static_cast<uint8_t>(held_ & ~now);
    uint8_t pressed = static_cast<uint8_t>(now & ~held_);
    where_ = in.where;
    for (uint8_t b : kButtonOrder) {
        if (!(released & b)) continue;
        held_ = static_cast<uint8_t>(held_ & ~b);
        Event e;
        e.what = evt::MouseUp;
        e.mouse.where = where_;
        // A mouse-up names the button let go, while a mouse-down carries all buttons held so far,
        // the new one included.
        e.mouse.buttons = b;
        Queue(e, in.modifiers);
    }
    for (uint8_t b : kButtonOrder) {
        if (!(pressed & b)) continue;
        held_ = static_cast<uint8_t>(held_ | b);
        // By default the limit is 8 * 55 = 440 ms: presses at 1000 and 1440 pair up, presses at
        // 1000 and 1441 do not. The row must match; the column may differ by one.
        bool isDouble = !lastWasDouble_ && b == lastButton_ &&
                        nowMs - lastPressMs_ <= doubleClickMs_ && where_.y == lastWhere_.y &&
                        std::abs(where_.x - lastWhere_.x) <= 1;
        Event e;
        e.what = evt::MouseDown;
        e.mouse.where = where_;
        e.mouse.buttons = held_;
        e.mouse.doubleClick = isDouble;
        Queue(e, in.modifiers);
        lastButton_ = b;
        lastWhere_ = where_;
        lastPressMs_ = nowMs;
        lastWasDouble_ = isDouble;
        // Each new press restarts the 400 ms wait, even when another button was already repeating.
        nextRepeatMs_ = nowMs + kFirstRepeatMs;
    }
    if (held_ == 0) nextRepeatMs_ = -1;
}

void InputSynthesizer::Tick(int64_t nowMs) {
    if (held_ == 0 || nextRepeatMs_ < 0 || nowMs < nextRepeatMs_) return;
    Event e;
    e.what = evt::MouseAuto;
    e.mouse.where = where_;
    e.mouse.buttons = held_;
    Queue(e, 0);
    // A late tick does not make up for the repeats it missed.
    nextRepeatMs_ += kRepeatMs;
    // With a repeat due at 1400 and a tick at 1520, one event is queued; 1450 has already passed,
    // so the next is due at 1570.
    if (nextRepeatMs_ <= nowMs) nextRepeatMs_ = nowMs + kRepeatMs;
}

void InputSynthesizer::Queue(const Event& e, uint16_t modifiers) {
    queue_.push_back({e, static_cast<uint16_t>(modifiers & shift::Modifiers), {}});
}

bool InputSynthesizer::Take(Event& out) {
    shiftChanged_ = false;
    if (queue_.empty()) return false;
    Pending p = std::move(queue_.front());
    queue_.pop_front();
    if (p.event.what == evt::Paste) {
        // Must run before p.text is moved into paste_.utf8 on the next line.
        paste_.bytes = convert_ ? convert_(p.text) : PastedText(p.text);
        paste_.utf8 = std::move(p.text);
        paste_.typed = p.typed;
        p.event.info = &paste_;
    }
    // Read before the inferred bits go in, so the comparison below shows whether this event
    // changed the word.
    uint16_t before = shift::ReadWord();
    shift::AddInferred(p.modifiers);
    out = p.event;
    out.shiftState = shift::ReadWord();
    shiftChanged_ = out.shiftState != before;
    return true;
}

int64_t InputSynthesizer::NextDeadlineMs() const {
    return held_ ? nextRepeatMs_ : -1;
}

void InputSynthesizer::Reset() {
    queue_.clear();
    held_ = 0;
    nextRepeatMs_ = -1;
    // 0 matches no button, so the next press cannot complete a double click begun before the
    // reset.
    lastButton_ = 0;
    lastWasDouble_ = false;
}

}  // namespace atrel
