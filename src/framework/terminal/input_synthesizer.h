#pragma once
// Raw input items (what the terminal reports) to framework events: mouse-down and mouse-up
// per button, mouse-move, mouse-auto while a button is held, double clicks, wheel and keys.
// Time comes from the caller or CurrentClock(), so tests step it with a FakeClock.
//
// Use: Feed every key or mouse item the driver reads; Take events until it answers false;
// when a wait ends without input, Tick() and Take again. NextDeadlineMs() is the clock time
// of the next mouse repeat, so the wait for input never outlasts it.

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <string>

#include "framework/core/event.h"
#include "framework/terminal/driver.h"

namespace atrel {

class InputSynthesizer {
  public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 50;
    static constexpr int kTickMs = 55;

    // Two presses of one button within this time, near the same place, make a double click.
    void SetDoubleClickMs(int ms) { doubleClickMs_ = ms; }
    void SetDoubleClickTicks(int ticks) { doubleClickMs_ = ticks * kTickMs; }
    // Swaps the left and right buttons before anything else looks at a report.
    void SetReverseButtons(bool on) { reverseButtons_ = on; }

    // Key, MouseButton, MouseMove, MouseWheel, Paste and Text items; other kinds are ignored.
    // A paste or typed text becomes one evt::Paste event whose text stays here until the
    // next one is taken; its bytes are made by the converter (UTF-8 in, the program's bytes
    // out), PastedText's unless the application sets another.
    void SetTextConverter(std::function<std::string(std::string_view)> convert) {
        convert_ = std::move(convert);
    }
    void Feed(const InputEvent& in, int64_t nowMs);
    void Feed(const InputEvent& in);
    // Queues the mouse repeat when it is due.
    void Tick(int64_t nowMs);
    void Tick();
    // The next event in order. The modifiers decoded with it enter the shift-state word as
    // inferred bits (shift::AddInferred) and the event carries the word (shift::ReadWord).
    bool Take(Event& out);
    // Whether the last Take changed the shift-state word.
    bool ShiftChanged() const { return shiftChanged_; }

    // Clock time of the next mouse repeat, or -1 when no button is held.
    int64_t NextDeadlineMs() const;
    uint8_t ButtonsHeld() const { return held_; }

    // Forgets held buttons and the last click (terminal taken back, focus lost).
    void Reset();

  private:
    struct Pending {
        Event event;
        uint16_t modifiers = 0;
        std::string text;  // a paste's, or typed text's (UTF-8)
        bool typed = false;
    };
    void FeedMouse(const InputEvent& in, int64_t nowMs);
    void Queue(const Event& e, uint16_t modifiers);
    uint8_t Reversed(uint8_t buttons) const;

    int doubleClickMs_ = 8 * kTickMs;
    bool reverseButtons_ = false;
    std::deque<Pending> queue_;
    uint8_t held_ = 0;
    Point where_;
    int64_t nextRepeatMs_ = -1;
    // The last press, for double clicks.
    uint8_t lastButton_ = 0;
    Point lastWhere_;
    int64_t lastPressMs_ = 0;
    bool lastWasDouble_ = false;
    bool shiftChanged_ = false;
    TextInput paste_;  // the text of the paste taken last
    std::function<std::string(std::string_view)> convert_;
};

}  // namespace atrel
