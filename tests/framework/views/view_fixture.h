#pragma once
// Shared pieces of the view tests: the headless driver with short script calls, an
// application on it, a probe view that logs what reaches it, and a modal window that ends on
// chosen keys. An exhausted script throws, which ends the loop under test.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/terminal/headless_driver.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/window.h"
#include "platform/shift_state.h"

namespace atrel::testing {

using Log = std::vector<std::string>;

class ScriptedDriver : public HeadlessDriver {
  public:
    using HeadlessDriver::HeadlessDriver;
    ScriptedDriver& Key(uint16_t code, uint16_t modifiers = 0) {
        PushKey(code, modifiers);
        return *this;
    }
    // All buttons held after the report (0: released).
    ScriptedDriver& Buttons(int x, int y, uint8_t buttons, uint16_t modifiers = 0) {
        PushMouse(InputEvent::Kind::MouseButton, x, y, buttons, modifiers);
        return *this;
    }
    ScriptedDriver& Move(int x, int y, uint8_t buttons) {
        PushMouse(InputEvent::Kind::MouseMove, x, y, buttons);
        return *this;
    }
    ScriptedDriver& Click(int x, int y, uint8_t button = mb::Left) {
        return Buttons(x, y, button).Buttons(x, y, 0);
    }
    ScriptedDriver& Pause() {
        PushIdle();
        return *this;
    }
    ScriptedDriver& Checkpoint(std::function<void()> fn) {
        PushCheckpoint(std::move(fn));
        return *this;
    }
    ScriptedDriver& ResizeTo(Point size) {
        PushResize(size.x, size.y);
        return *this;
    }
    ScriptedDriver& Raw(InputEvent e) {
        Push(std::move(e));
        return *this;
    }
    bool Done() const { return Pending() == 0; }
    // A terminal that refuses to change its rows.
    bool RequestRows(int rows, int waitMs) override {
        return resizable && HeadlessDriver::RequestRows(rows, waitMs);
    }
    bool resizable = true;
};

inline std::string KindName(const Event& e) {
    switch (e.what) {
        case evt::MouseDown:
            return "down";
        case evt::MouseUp:
            return "up";
        case evt::MouseMove:
            return "move";
        case evt::MouseAuto:
            return "auto";
        case evt::MouseWheel:
            return "wheel";
        case evt::KeyDown:
            return "key";
        case evt::Command:
            return "cmd" + std::to_string(e.command);
        case evt::Broadcast:
            return "bc" + std::to_string(e.command);
        default:
            return "?";
    }
}

// Logs "name:kind" for every event that reaches it; takes the kinds in `takes`.
class Probe : public View {
  public:
    Probe(const Rect& r, std::string name, Log* log, uint16_t takes = 0)
        : View(r), name_(std::move(name)), log_(log), takes_(takes) {}
    void Paint(Canvas& c) override { c.Fill(Extent(), 'p', 0x07); }
    void OnEvent(Event& e) override {
        View::OnEvent(e);
        if (e.what == evt::Nothing) return;
        if (log_ != nullptr && !(e.what == evt::Broadcast && ignoreBroadcasts))
            log_->push_back(name_ + ":" + KindName(e));
        if (e.what & takes_) Consume(e);
    }
    bool IsValid(uint16_t command) override { return command != refuse; }
    bool ignoreBroadcasts = true;
    uint16_t refuse = 0xFFFF;

  private:
    std::string name_;
    Log* log_;
    uint16_t takes_;
};

// A window that, run modally, ends with the command mapped to a key.
class KeyedWindow : public Window {
  public:
    KeyedWindow(const Rect& r, std::string title, std::map<uint16_t, uint16_t> keys)
        : Window(r, std::move(title), 0), keys_(std::move(keys)) {}
    void OnEvent(Event& e) override {
        Window::OnEvent(e);
        if (e.what != evt::KeyDown) return;
        auto it = keys_.find(e.keyCode);
        if (it == keys_.end()) return;
        Consume(e);
        if (onKey) {
            onKey(e.keyCode);
            return;
        }
        FinishModal(it->second);
    }
    std::function<void(uint16_t)> onKey;

  private:
    std::map<uint16_t, uint16_t> keys_;
};

class TestApp : public Application {
  public:
    explicit TestApp(Driver& d) : Application(d) { Initialise(); }
    void OnIdle() override {
        ++idles;
        Application::OnIdle();
    }
    void OnModifiersChanged() override {
        ++modifierChanges;
        Application::OnModifiersChanged();
    }
    int NextTimerMs() override { return timerMs; }
    void OutOfMemory() override { ++outOfMemory; }
    int idles = 0;
    int modifierChanges = 0;
    int outOfMemory = 0;
    int timerMs = -1;
};

// Every test starts with all commands enabled and a clear shift word.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnableCommands(AllCommands());
        TakeCommandSetChange();
        shift::WriteWord(0);
    }
    static CommandSet AllCommands() {
        CommandSet s;
        for (int c = 0; c < 65536; ++c) s.Add(static_cast<uint16_t>(c));
        return s;
    }
    // Runs the application until the script posts cmd::Quit.
    void RunUntilQuit() {
        driver.Checkpoint([this] { app.PostEvent(Event::MakeCommand(cmd::Quit)); });
        EXPECT_NO_THROW(app.Run());
    }
    Window* AddWindow(const Rect& r, const std::string& title, int number = 0) {
        auto* w = new Window(r, title, number);
        app.DesktopView()->Add(w);
        return w;
    }

    ScriptedDriver driver;
    TestApp app{driver};
};

}  // namespace atrel::testing
