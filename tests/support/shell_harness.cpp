// Sets the program-wide state back to that of a fresh process before each screen test and
// removes the scratch program directory afterwards.

#include "support/shell_harness.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/core/command_set.h"
#include "framework/memory/memory_budget.h"
#include "options/options_app.h"
#include "platform/directories.h"
#include "platform/shift_state.h"
#include "program/launch_directory.h"

namespace atrel::testing {

std::string ShellHarness::WriteExeFile(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is closed at the end of this statement, so the whole file is written out
    // before its path is returned. A file already there is replaced.
    std::ofstream(exeDir_ + name, std::ios::binary) << bytes;
    return exeDir_ + name;
}

std::string ShellHarness::ReadExeFile(const std::string& name) const {
    std::ifstream in(exeDir_ + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ShellHarness::SetUp() {
    char pattern[] = "/tmp/atrel-screen-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array. A
    // failed ASSERT ends SetUp here, and gtest then skips the test body but still calls TearDown.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    exeDir_ = std::string(pattern) + "/";
    // The user's XDG folders, where the program keeps what its own folder refuses: private
    // to the test, never the machine's.
    char home[] = "/tmp/atrel-home-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    homeDir_ = std::string(home) + "/";
    setenv("XDG_CONFIG_HOME", (homeDir_ + "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (homeDir_ + "cache").c_str(), 1);
    savedCwd_ = CurrentDirectory();
    OverrideExeDirectory(exeDir_);
    InstallClock(&clock);
    ResetEnabledCommands();
    shift::WriteWord(0);
    memory::SetGeneralBudget(memory::DefaultGeneralBudget);
    memory::SetBufferBudget(memory::DefaultBufferBudget);
}

void ShellHarness::TearDown() {
    // Destroyed first, while the fake clock and the scratch directories are still in place. After
    // Run it is already null and this does nothing.
    app_.reset();
    InstallClock(nullptr);
    OverrideExeDirectory("");
    // Empty when SetUp stopped before it saved the directory; then there is nothing to go back to.
    if (!savedCwd_.empty()) (void)ChangeDirectory(savedCwd_);
    std::error_code ignored;
    std::filesystem::remove_all(exeDir_, ignored);
    std::filesystem::remove_all(homeDir_, ignored);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CACHE_HOME");
}

void ShellHarness::Start(std::vector<std::string> arguments) {
    app_ = std::make_unique<ShellApp>(driver_, std::move(arguments));
}

void ShellHarness::QuitScript() {
    driver_.PushKey(key::AltX, shift::Alt);
    driver_.PushKey(key::Enter);
}

void ShellHarness::Run() {
    app_->Run();
    app_.reset();
    EXPECT_EQ(driver_.Pending(), 0u) << "script items left unread";
}

void ShellHarness::Keys(std::initializer_list<uint16_t> codes) {
    for (uint16_t c : codes) driver_.PushKey(c);
}

std::string ShellHarness::ScreenText() const {
    std::string all;
    // The bars make blanks at a row's ends visible.
    for (int y = 0; y < driver_.Screen().Height(); ++y) all += "|" + Row(y) + "|\n";
    return all;
}

int ShellHarness::FindRow(const std::string& text) const {
    // The text must lie within one row: a phrase wrapped over two rows gives -1.
    for (int y = 0; y < driver_.Screen().Height(); ++y)
        if (Row(y).find(text) != std::string::npos) return y;
    return -1;
}

uint8_t ShellHarness::AttrAt(int x, int y) const {
    return driver_.Screen().At(x, y).attr;
}

}  // namespace atrel::testing
