/*
 * Answers the Driver calls from memory, with no terminal involved. The script methods append to
 * one queue and return the driver, so they can be chained, and Read takes one entry from the front
 * per call. A checkpoint entry carries a function for the receiving loop to run, which lets a test
 * look at the state between two events. Output, suspends and resumes are only counted or copied
 * into public fields, where the test reads them afterwards.
 */
#pragma once
// A scripted terminal for the view tests: input items are queued in order, a queued pause
// makes one wait end without input (so idle runs), and an exhausted script throws, which
// ends the loop under test instead of letting it wait for ever.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

#include "framework/terminal/driver.h"

namespace atrel::testing {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the input script ran out") {}
};

class FakeDriver : public Driver {
public:
    explicit FakeDriver(Point size = {80, 25}) : size_(size) {}

    Point Size() const override { return size_; }
    int ColourCount() const override { return 16; }
    void Present(const ScreenBuffer& screen) override {
        // A copy, so the picture can still be examined after the caller has changed its buffer.
        shown = screen;
        ++presents;
    }
    void Invalidate() override { ++invalidations; }
    bool Read(int timeoutMs, InputEvent& out) override {
        // Stored before the script is looked at, so a checkpoint sees the timeout of the very wait
        // that delivered it.
        lastTimeout = timeoutMs;
        if (script_.empty()) throw ScriptExhausted();
        std::optional<InputEvent> next = std::move(script_.front());
        script_.pop_front();
        // An empty entry is a queued pause: it is used up like any other, and out is left as it
        // was.
        if (!next) return false;
        out = std::move(*next);
        return true;
    }
    bool LiveModifiers(uint16_t& bits) override {
        // False means the state of the modifiers is unknown, and bits is not written.
        if (!liveKnown) return false;
        bits = live;
        return true;
    }
    int ModifierPollInterval() const override { return pollInterval; }
    void Suspend(bool leaveScreen) override {
        ++suspends;
        leftScreen = leaveScreen;
    }
    void Resume() override { ++resumes; }
    bool RequestRows(int rows, int) override {
        if (!resizable) return false;
        // Only the height changes; the requested width is ignored and no resize event is queued,
        // so the caller has to read Size again.
        size_.y = rows;
        return true;
    }
    uint64_t BytesWritten() const override { return 0; }

    // --- the script ---
    FakeDriver& Key(uint16_t code, uint16_t modifiers = 0) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.keyCode = code;
        e.modifiers = modifiers;
        script_.push_back(e);
        return *this;
    }
    FakeDriver& Buttons(int x, int y, uint8_t buttons, uint16_t modifiers = 0) {
        InputEvent e;
        e.kind = InputEvent::Kind::MouseButton;
        e.where = {x, y};
        e.buttons = buttons;
        e.modifiers = modifiers;
        script_.push_back(e);
        return *this;
    }
    FakeDriver& Move(int x, int y, uint8_t buttons) {
        InputEvent e;
        e.kind = InputEvent::Kind::MouseMove;
        e.where = {x, y};
        e.buttons = buttons;
        script_.push_back(e);
        return *this;
    }
    // Press and release the left button at (x, y).
    FakeDriver& Click(int x, int y, uint8_t button = 1) {
        return Buttons(x, y, button).Buttons(x, y, 0);
    }
    FakeDriver& Raw(InputEvent e) {
        script_.push_back(std::move(e));
        return *this;
    }
    FakeDriver& Pause() {
        script_.push_back(std::nullopt);
        return *this;
    }
    FakeDriver& Checkpoint(std::function<void()> fn) {
        InputEvent e;
        e.kind = InputEvent::Kind::Checkpoint;
        e.checkpoint = std::move(fn);
        script_.push_back(e);
        return *this;
    }
    FakeDriver& ResizeTo(Point size) {
        InputEvent e;
        e.kind = InputEvent::Kind::Resize;
        script_.push_back(e);
        // The size changes when the item is read, as a terminal's would.
        InputEvent c;
        c.kind = InputEvent::Kind::Checkpoint;
        // The new entry goes in front of the resize just queued, so the order is checkpoint, then
        // resize, and Size is already new when the resize is handled. One call thus takes two
        // reads.
        script_.insert(script_.end() - 1, c);
        // After the insertion the checkpoint is the last entry but one. Its function keeps a
        // pointer to this driver, which must not be moved or destroyed before the script has run.
        script_[script_.size() - 2]->checkpoint = [this, size] { size_ = size; };
        return *this;
    }
    // True once the last entry has been taken; one more Read would throw.
    bool Done() const { return script_.empty(); }

    ScreenBuffer shown;
    int presents = 0;
    int invalidations = 0;
    int suspends = 0;
    int resumes = 0;
    bool leftScreen = false;
    // Starts at -2 to differ from -1, which a caller may pass as a real timeout.
    int lastTimeout = -2;
    bool resizable = true;
    bool liveKnown = false;
    uint16_t live = 0;
    int pollInterval = 0;

private:
    Point size_;
    // An entry without a value is a pause.
    std::deque<std::optional<InputEvent>> script_;
};

}  // namespace atrel::testing
