#pragma once
// An application on the headless terminal for the dialog tests. The script holds keys,
// mouse reports, idle turns and checkpoints, read in order by whatever loop is current; a
// loop that still waits when the script has run out ends the test (the headless driver
// throws) instead of waiting for ever.

#include <gtest/gtest.h>

#include <functional>

#include "framework/terminal/headless_driver.h"
#include "framework/views/application.h"

namespace atrel::dlgtest {

// The headless driver with the script steps these tests use, named for what they do.
class ScriptedDriver : public HeadlessDriver {
  public:
    ScriptedDriver& Key(uint16_t code, uint16_t modifiers = 0) {
        PushKey(code, modifiers);
        return *this;
    }
    // A mouse report: `buttons` are all the buttons held after it (0: released).
    ScriptedDriver& Buttons(Point where, uint8_t buttons) {
        PushMouse(InputEvent::Kind::MouseButton, where.x, where.y, buttons);
        return *this;
    }
    ScriptedDriver& Move(Point where, uint8_t buttons) {
        PushMouse(InputEvent::Kind::MouseMove, where.x, where.y, buttons);
        return *this;
    }
    ScriptedDriver& Click(Point where) { return Buttons(where, 1).Buttons(where, 0); }
    ScriptedDriver& Idle() {
        PushIdle();
        return *this;
    }
    ScriptedDriver& Checkpoint(std::function<void()> fn) {
        PushCheckpoint(std::move(fn));
        return *this;
    }
    bool Done() const { return Pending() == 0; }
};

class DialogAppTest : public ::testing::Test {
  protected:
    DialogAppTest() : app(driver) { app.Initialise(); }
    ScriptedDriver driver;
    Application app;
};

}  // namespace atrel::dlgtest
