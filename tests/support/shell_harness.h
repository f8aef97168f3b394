#pragma once
// The whole program on the headless driver: a scratch program directory, a fake clock, the
// program-wide state reset, and a script of keys, clicks and checkpoints. A script ends by
// quitting; the copyright box shown on the way out needs its own Enter (QuitScript adds both).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell_app.h"
#include "framework/core/clock.h"
#include "framework/core/keys.h"
#include "framework/terminal/headless_driver.h"
#include "platform/shift_state.h"

namespace atrel::testing {

class ShellHarness : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the application (the start-up box is then the first thing the loop shows).
    void Start(std::vector<std::string> arguments = {});
    // Alt+X, then Enter for the copyright box.
    void QuitScript();
    // Runs the loop over the script, then destroys the application (the copyright box).
    void Run();

    HeadlessDriver& Script() { return driver_; }
    void Keys(std::initializer_list<uint16_t> codes);
    void Check(std::function<void()> fn) { driver_.PushCheckpoint(std::move(fn)); }

    // Row y of the screen as presented, code page 437 bytes.
    std::string Row(int y) const { return driver_.RowText(y); }
    // The whole screen, one row a line, for failure messages.
    std::string ScreenText() const;
    // The first row holding `text`, or -1.
    int FindRow(const std::string& text) const;
    // Attribute of the cell at x,y.
    uint8_t AttrAt(int x, int y) const;

    const std::string& ExeDir() const { return exeDir_; }
    // A file in the program's directory, bytes as they are: written (its path returned) and
    // read back (empty when it is not there).
    std::string WriteExeFile(const std::string& name, const std::string& bytes) const;
    std::string ReadExeFile(const std::string& name) const;
    // The test's own home: XDG_CONFIG_HOME is its "config/", XDG_CACHE_HOME its "cache/".
    const std::string& HomeDir() const { return homeDir_; }
    ShellApp& App() { return *app_; }
    FakeClock clock;

  private:
    HeadlessDriver driver_;
    std::unique_ptr<ShellApp> app_;
    std::string exeDir_;
    std::string homeDir_;
    std::string savedCwd_;
};

}  // namespace atrel::testing
