// The program's first screen and its way out, on the headless driver: menu bar with clock,
// status line with free memory, the start-up box over the empty desktop, the commands that
// start disabled, and the copyright box at exit.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "app/message_box.h"
#include "framework/core/command_set.h"
#include "framework/memory/memory_budget.h"
#include "program/commands.h"
#include "program/shell_options.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Keys and checks are queued in order after Start and take effect as Run plays them, so a
// statement outside Check sees the program as Start left it.
class StartupScreen : public ShellHarness {};

TEST_F(StartupScreen, MenuBarStatusLineAndStartupBox) {
    Start();
    Check([&] {
        EXPECT_THAT(Row(0), HasSubstr("\xF0"));
        EXPECT_THAT(Row(0), HasSubstr("File  Edit  Atrel  Window  Options  Desktop"));
        // Eight characters from column 71 end in column 78, one short of the right edge of the
        // 80-column row.
        EXPECT_EQ(Row(0).substr(71, 8), "09:30:00") << ScreenText();
        EXPECT_THAT(Row(24), StartsWith(" Alt-X Exit \xB3 F1 Help"));
        EXPECT_THAT(Row(24), HasSubstr("F10  Menu"));
        // The free buffer memory stands right-aligned in columns 70-78.
        std::string memory = Row(24).substr(70, 9);
        EXPECT_THAT(memory, HasSubstr(std::to_string(memory::BufferAvailable()))) << memory;
        // The start-up box: 40x11 centred on the desktop (rows 1-23), no title.
        int row = FindRow("Welcome to Atrel");
        // Rows 1-23 leave 23 - 11 = 12 spare rows, six of them above the box, so its frame is on
        // row 1 + 6 = 7 and the greeting two rows below, on row 9. Across, (80 - 40) / 2 gives
        // column 20.
        ASSERT_EQ(row, 7 + 2) << ScreenText();
        // Only frame characters may occur in these 40 columns; a single title letter would give a
        // position instead of npos.
        EXPECT_EQ(Row(7).substr(20, 40).find_first_not_of("\xC9\xCD\xBB[]\xFE"), std::string::npos)
            << "untitled frame: " << Row(7).substr(20, 40);
        EXPECT_THAT(Row(15).substr(35, 10), HasSubstr("OK"));
    });
    Keys({key::Enter});
    Check([&] { EXPECT_EQ(FindRow("Welcome to Atrel"), -1) << ScreenText(); });
    QuitScript();
    Run();
}

TEST_F(StartupScreen, EditingAndToolCommandsStartDisabled) {
    Start();
    for (uint16_t c : {cmCutBlock, cmCopyBlock, cmPasteBlock, cmUndoEdit, cmClearBlock, cmSaveFile,
                       cmSaveFileAs, cmCloseAllWindows, cmFindText, cmReplaceText, cmRepeatSearch,
                       cmTransliterate, cmViewFile, cmPrintFile})
        EXPECT_FALSE(IsCommandEnabled(c)) << c;
    // Checked before Run, like the loop above, so neither list depends on a key or an idle pass.
    for (uint16_t c : {cmNewFile, cmOpenFile, cmExitProgram, cmSaveOptions, cmToggleVideo, cmLearn})
        EXPECT_TRUE(IsCommandEnabled(c)) << c;
    Keys({key::Enter});
    // No editor window is visible, so idle greys Tile and Cascade.
    Check([&] {
        EXPECT_FALSE(IsCommandEnabled(cmTileWindows));
        EXPECT_FALSE(IsCommandEnabled(cmCascadeWindows));
    });
    QuitScript();
    Run();
}

TEST_F(StartupScreen, DefaultOptionsWithoutAConfigurationFile) {
    Start();
    const ShellOptions& o = ShellOptionsRecord();
    EXPECT_EQ(o.DefaultExtension, "txt");
    EXPECT_EQ(o.ProgramDirectory, ExeDir());
    EXPECT_EQ(o.WorkingDirectory, HomeDir() + "cache/atrel/") << "no temp/ beside the program";
    EXPECT_EQ(o.StartupDirectory, ExeDir() + "text/");
    EXPECT_TRUE(MakeBackups());
    Keys({key::Enter});
    QuitScript();
    Run();
}

TEST_F(StartupScreen, StartsInTheStartupDirectoryAndReturnsAtExit) {
    // Taken before Start, which already changes the current directory.
    std::string launch = std::filesystem::current_path().string();
    std::filesystem::create_directory(ExeDir() + "text");
    Start();
    // current_path gives no trailing slash while ExeDir ends in one, hence the added "/".
    EXPECT_EQ(std::filesystem::current_path().string() + "/", ExeDir() + "text/");
    Keys({key::Enter});
    QuitScript();
    Run();
    EXPECT_EQ(std::filesystem::current_path().string(), launch);
}

TEST_F(StartupScreen, SaveOptionsWritesTheConfigurationBesideTheProgram) {
    Start();
    Keys({key::Enter, key::AltO});
    Check([&] { EXPECT_GE(FindRow("Save Options   to Atrel.CFG"), 0) << ScreenText(); });
    // The menu opened by Alt-O is still up, so a plain s picks Save Options by its marked letter.
    Keys({'s'});
    Check([&] {
        // Read while the program is still running, so the bytes come from the command and not from
        // the exit. A file that was not written reads as no bytes and fails the comparison.
        std::ifstream in(ExeDir() + "Atrel.CFG", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes, EncodeOptions(DefaultOptions(ExeDir())));
    });
    QuitScript();
    Run();
}

TEST_F(StartupScreen, ExitShowsTheCopyrightBox) {
    Start();
    Keys({key::Enter});
    Script().PushKey(key::AltX, shift::Alt);
    Check([&] { EXPECT_GE(FindRow("Copyright (c) the Atrel developers"), 0) << ScreenText(); });
    Keys({key::Enter});
    Run();
}

}  // namespace
}  // namespace atrel::testing
