#pragma once
// An application on a scripted terminal for the dialog tests. The script holds keys, mouse
// reports, idle turns and checkpoints, read in order by whatever loop is current; a loop
// that still waits when the script has run out ends the test with an exception instead of
// waiting for ever.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

#include "framework/terminal/driver.h"
#include "framework/views/application.h"

namespace atrel::dlgtest {

struct ScriptRanOut : std::runtime_error {
    ScriptRanOut() : std::runtime_error("the input script ran out while a loop still waited") {}
};

class ScriptedDriver : public Driver {
public:
    Point Size() const override { return {80, 25}; }
    int ColourCount() const override { return 16; }
    void Present(const ScreenBuffer&) override {}
    void Invalidate() override {}
    bool Read(int, InputEvent& out) override {
        if (script_.empty()) throw ScriptRanOut();
        std::optional<InputEvent> next = std::move(script_.front());
        script_.pop_front();
        if (!next) return false;
        out = std::move(*next);
        return true;
    }
    bool LiveModifiers(uint16_t&) override { return false; }
    void Suspend(bool) override {}
    void Resume() override {}
    bool RequestRows(int, int) override { return true; }
    uint64_t BytesWritten() const override { return 0; }

    ScriptedDriver& Key(uint16_t code, uint16_t modifiers = 0) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.keyCode = code;
        e.modifiers = modifiers;
        script_.push_back(e);
        return *this;
    }
    ScriptedDriver& Buttons(Point where, uint8_t buttons) {
        InputEvent e;
        e.kind = InputEvent::Kind::MouseButton;
        e.where = where;
        e.buttons = buttons;
        script_.push_back(e);
        return *this;
    }
    ScriptedDriver& Move(Point where, uint8_t buttons) {
        InputEvent e;
        e.kind = InputEvent::Kind::MouseMove;
        e.where = where;
        e.buttons = buttons;
        script_.push_back(e);
        return *this;
    }
    ScriptedDriver& Click(Point where) { return Buttons(where, 1).Buttons(where, 0); }
    // One read that finds no input: the application runs idle.
    ScriptedDriver& Idle() {
        script_.push_back(std::nullopt);
        return *this;
    }
    ScriptedDriver& Checkpoint(std::function<void()> fn) {
        InputEvent e;
        e.kind = InputEvent::Kind::Checkpoint;
        e.checkpoint = std::move(fn);
        script_.push_back(e);
        return *this;
    }
    bool Done() const { return script_.empty(); }

private:
    std::deque<std::optional<InputEvent>> script_;
};

class DialogAppTest : public ::testing::Test {
protected:
    DialogAppTest() : app(driver) { app.Initialise(); }
    ScriptedDriver driver;
    Application app;
};

}  // namespace atrel::dlgtest
