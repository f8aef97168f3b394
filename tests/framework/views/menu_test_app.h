#pragma once
// A small application for the menu and status-line tests: a headless terminal with chaining
// script calls, an application with a given menu tree and status definitions that records
// every command it is handed, a runner that feeds it the script until an end marker, screen
// rows as UTF-8 and attribute runs, and the sample menu tree and status definitions the
// tests share.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/terminal/cp437.h"
#include "framework/terminal/headless_driver.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/menu.h"
#include "framework/views/screen_picture.h"
#include "framework/views/status_line.h"

namespace atrel::menutest {

using atrel::testing::AttrRuns;
using atrel::testing::RowText;
using atrel::testing::ShowsRows;

// Ends a script: the harness stops when the application hands it this key.
inline constexpr uint16_t kEndOfScript = 0xFFFE;

// The headless terminal with short script calls that chain.
class Terminal : public HeadlessDriver {
  public:
    Terminal& Key(uint16_t code) {
        PushKey(code);
        return *this;
    }
    // A mouse report: `buttons` held after it (0: released).
    Terminal& Buttons(int x, int y, int buttons) {
        PushMouse(InputEvent::Kind::MouseButton, x, y, buttons);
        return *this;
    }
    Terminal& Move(int x, int y, int buttons) {
        PushMouse(InputEvent::Kind::MouseMove, x, y, buttons);
        return *this;
    }
    Terminal& Click(int x, int y) { return Buttons(x, y, 1).Buttons(x, y, 0); }
    Terminal& Pause() {
        PushIdle();
        return *this;
    }
    Terminal& Checkpoint(std::function<void()> fn) {
        PushCheckpoint(std::move(fn));
        return *this;
    }
};

// A status line whose hint names the context, so tests see which context it drew for;
// contexts below 8000 have none, and 8999 has one longer than any line.
class NamingStatusLine : public StatusLine {
  public:
    using StatusLine::StatusLine;
    std::string Hint(uint16_t context) override {
        if (context == 8999) return "long " + std::string(100, 'h');
        return context >= 8000 ? "hint " + std::to_string(context) : std::string();
    }
};

class MenuTestApp : public Application {
  public:
    MenuTestApp(Driver& driver, Menu menu, std::vector<StatusDefinition> definitions)
        : Application(driver), menu_(std::move(menu)), definitions_(std::move(definitions)) {
        Initialise();
    }

    MenuBar* BuildMenuBar(const Rect& extent) override {
        return new MenuBar(Rect(extent.a.x, extent.a.y, extent.b.x, extent.a.y + 1), menu_);
    }
    StatusLine* BuildStatusLine(const Rect& extent) override {
        return new NamingStatusLine(Rect(extent.a.x, extent.b.y - 1, extent.b.x, extent.b.y),
                                    definitions_);
    }
    void OnEvent(Event& e) override {
        if (e.what == evt::Command) commands.push_back(e.command);
        Application::OnEvent(e);
    }

    std::vector<uint16_t> commands;

  private:
    Menu menu_;
    std::vector<StatusDefinition> definitions_;
};

// Runs what is scripted on `driver` through the application's own loop step by step (read,
// hand to the application) until the end marker this adds arrives; returns the commands
// handed over meanwhile.
inline std::vector<uint16_t> RunScript(MenuTestApp& app, Terminal& driver) {
    driver.Key(kEndOfScript);
    app.commands.clear();
    for (;;) {
        Event e;
        app.NextEvent(e);
        if (e.what == evt::KeyDown && e.keyCode == kEndOfScript) break;
        if (e.what != evt::Nothing) app.OnEvent(e);
    }
    return app.commands;
}

// The sample tree: three titles, a separator, a submenu two levels down, item keys.
//   ≡ (8000): About 200 (8001)
//   File (8010): New 210 (8011), Open... F3 211 (8012), separator, Disk (8013) > View 212
//                (8014), Print 213 (8015); Exit Alt+X 214 (8016)
//   Edit (8020): Copy Ctrl+Ins 220 (8021), Paste Shift+Ins 221 (8022)
inline Menu SampleMenu() {
    return Menu{{
        MenuSubmenu("~\xF0~", 8000, {MenuCommand("~A~bout", "", 0, 200, 8001)}),
        MenuSubmenu("~F~ile", 8010,
                    {MenuCommand("~N~ew", "", 0, 210, 8011),
                     MenuCommand("~O~pen...", "F3", key::F3, 211, 8012), MenuSeparator(),
                     MenuSubmenu("~D~isk", 8013,
                                 {MenuCommand("~V~iew", "", 0, 212, 8014),
                                  MenuCommand("~P~rint", "", 0, 213, 8015)}),
                     MenuCommand("E~x~it", "Alt+X", key::AltX, 214, 8016)}),
        MenuSubmenu("~E~dit", 8020,
                    {MenuCommand("~C~opy", "Ctrl+Ins", key::CtrlIns, 220, 8021),
                     MenuCommand("~P~aste", "Shift+Ins", key::ShiftIns, 221, 8022)}),
    }};
}

// Contexts 0-7999: F10 menu, F3 open, an invisible F5, F4; 8000-8999 (menus): F1 and a
// label without a key.
inline std::vector<StatusDefinition> SampleStatus() {
    return {
        {0,
         7999,
         {{"~F10~ Menu", key::F10, cmd::Menu},
          {"~F3~ Open", key::F3, 211},
          {"", key::F5, 230},
          {"~F4~ Four", key::F4, 231}}},
        {8000, 8999, {{"~F1~ Help", key::F1, 240}, {"\x18\x19 Move", 0, 0}}},
    };
}

// Disables commands for one test and enables them again afterwards.
class DisabledCommands {
  public:
    explicit DisabledCommands(std::initializer_list<uint16_t> commands) {
        for (uint16_t c : commands) {
            DisableCommand(c);
            set_.Add(c);
        }
    }
    ~DisabledCommands() { EnableCommands(set_); }

  private:
    CommandSet set_;
};

}  // namespace atrel::menutest
