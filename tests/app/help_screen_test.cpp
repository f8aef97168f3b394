// Context help in the running program: F1 on a highlighted menu item, in a dialog's field and
// on its button, the Help button of a message box that stays open, the right button that
// opens help and closes it again, Alt held with the right button, the middle button's local
// menu, where the help file is looked for, and the box shown when there is none.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/help_support.h"
#include "app/menu_tree.h"
#include "app/message_box.h"
#include "framework/core/commands.h"
#include "framework/help/help_compiler.h"
#include "framework/help/help_file.h"
#include "framework/help/help_window.h"
#include "framework/memory/memory_budget.h"
#include "platform/directories.h"
#include "platform/environment_block.h"
#include "program/help_contexts.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;

// The program's help file as the build made it.
std::string BuiltTopicTitle(uint16_t context) {
    auto file = HelpFile::Open(ATREL_HELP_FILE);
    if (file == nullptr) return "(no help file at " ATREL_HELP_FILE ")";
    auto topic = file->TopicFor(context);
    if (!topic) return "(no topic for " + std::to_string(context) + ")";
    return file->ReadTopic(*topic)->title;
}

class HelpScreen : public ShellHarness {
  protected:
    // The program lives in the scratch directory; the current directory is an empty one
    // below it, so the help file is found beside the program unless a test puts one there.
    void SetUp() override {
        ShellHarness::SetUp();
        savedProgramPath_ = ProgramPath();
        ProgramPath() = ExeDir() + "atrel";
        workDir_ = ExeDir() + "work/";
        std::filesystem::create_directory(workDir_);
        ASSERT_TRUE(ChangeDirectory(workDir_).Ok());
        HelpShowing = false;
    }
    void TearDown() override {
        ShellHarness::TearDown();
        ProgramPath() = savedProgramPath_;
        EXPECT_FALSE(HelpShowing);
    }
    void InstallHelpFile() {
        std::filesystem::copy_file(ATREL_HELP_FILE, ExeDir() + "AtrelEnv.HLP",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The row of the help window's top frame line showing `title`, or -1.
    int HelpTitleRow(const std::string& title) const {
        return FindRow("\xCD " + title + " \xCD");  // between the double lines of its frame
    }
    void RightClick(int x, int y, uint16_t modifiers = 0) {
        Script().PushMouse(InputEvent::Kind::MouseButton, x, y, mb::Right, modifiers);
        Script().PushMouse(InputEvent::Kind::MouseButton, x, y, 0, modifiers);
    }
    void MiddleClick(int x, int y) {
        Script().PushMouse(InputEvent::Kind::MouseButton, x, y, mb::Middle);
        Script().PushMouse(InputEvent::Kind::MouseButton, x, y, 0);
    }

    std::string workDir_;

  private:
    std::string savedProgramPath_;
};

TEST_F(HelpScreen, TheBuiltFileHasATopicForEveryContextThatCanBeAskedFor) {
    const uint16_t contexts[] = {hcNoContext,      hcCopyrightBox,        hcToolExitCode,
                                 hcToolDosError,   hcShiftHeld,           hcAltHeld,
                                 hcCtrlHeld,       hcEditorOptionsDialog, hcDirectoriesDialog,
                                 hcStartUpDialog,  hcOutputDialog,        hcCalculatorWindow,
                                 hcCalendarWindow, hcAsciiChartWindow,    hcChangeDirDialog,
                                 hcMouseDialog,    hcColorsDialog};
    auto file = HelpFile::Open(ATREL_HELP_FILE);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->Valid());
    for (uint16_t c : contexts) EXPECT_TRUE(file->TopicFor(c).has_value()) << c;
    for (uint16_t c = 5001; c <= 5005; ++c) EXPECT_TRUE(file->TopicFor(c).has_value()) << c;
    for (uint16_t c = 5101; c <= 5103; ++c) EXPECT_TRUE(file->TopicFor(c).has_value()) << c;
    for (uint16_t c = 5301; c <= 5314; ++c) EXPECT_TRUE(file->TopicFor(c).has_value()) << c;
    // Every menu, submenu and item of the menu bar and the local menu.
    std::function<void(const Menu&)> walk = [&](const Menu& menu) {
        for (const MenuItem& item : menu.items) {
            if (item.kind == MenuItem::Kind::Separator) continue;
            EXPECT_TRUE(file->TopicFor(item.helpContext).has_value()) << item.text;
            if (item.submenu) walk(*item.submenu);
        }
    };
    walk(ShellMenuTree());
    walk(LocalMenu());
    ASSERT_TRUE(file->IndexTopic().has_value());
    // Every topic reads back, and the index leads somewhere.
    for (uint16_t t = 0; t < file->TopicCount(); ++t) EXPECT_TRUE(file->ReadTopic(t)) << t;
    EXPECT_FALSE(file->ReadTopic(*file->IndexTopic())->crossRefs.empty());
}

TEST_F(HelpScreen, F1OnTheHighlightedOpenItemShowsItsTopicAndTheMenuStaysOpen) {
    InstallHelpFile();
    const std::string title = BuiltTopicTitle(hcOpenFile);
    Start();
    Keys({key::Enter, key::AltF, key::Down, key::F1});
    Check([&] {
        EXPECT_TRUE(HelpShowing);
        EXPECT_GE(HelpTitleRow(title), 0) << ScreenText();
        EXPECT_GE(FindRow("F3 opens the \"Open a file\" dialog"), 0) << ScreenText();
    });
    // F1 inside help opens no second window: one Esc closes it and the menu is back.
    Keys({key::F1, key::Esc});
    Check([&] {
        EXPECT_FALSE(HelpShowing);
        EXPECT_EQ(HelpTitleRow(title), -1);
        EXPECT_GE(FindRow("Retrieve..."), 0) << "the File menu is still open";
    });
    Keys({key::Esc, key::Esc});
    QuitScript();
    Run();
}

TEST_F(HelpScreen, F1InADialogUsesTheFocusedFieldThenTheDialog) {
    InstallHelpFile();
    Start();
    Keys({key::Enter, key::AltO, 'e', key::F1});
    Check([&] { EXPECT_GE(HelpTitleRow(BuiltTopicTitle(hcDefaultExtension)), 0) << ScreenText(); });
    // Esc closes help only; four Tabs reach the OK button, which has no context of its own.
    Keys({key::Esc, key::Tab, key::Tab, key::Tab, key::Tab, key::F1});
    Check([&] {
        EXPECT_GE(HelpTitleRow(BuiltTopicTitle(hcEditorOptionsDialog)), 0) << ScreenText();
    });
    Keys({key::Esc, key::Esc});
    QuitScript();
    Run();
}

TEST_F(HelpScreen, TheHelpButtonOfAMessageBoxUsesTheBoxsContextAndTheBoxStaysOpen) {
    InstallHelpFile();
    uint16_t result = 0;
    Start();
    Keys({key::Enter});
    Check([&] {
        result = HelpMessageBox("Input file not found", {}, mbError | mbOkButton | mbHelpButton,
                                hcToolExitCode);
    });
    Keys({'h'});
    Check([&] { EXPECT_GE(HelpTitleRow(BuiltTopicTitle(hcToolExitCode)), 0) << ScreenText(); });
    Keys({key::Esc});
    Check([&] {
        EXPECT_GE(FindRow("Input file not found"), 0) << "the box is still waiting";
        EXPECT_EQ(result, 0);
    });
    Keys({'k'});
    Check([&] { EXPECT_EQ(result, cmd::Ok); });
    QuitScript();
    Run();
}

TEST_F(HelpScreen, RightClickOpensHelpAndASecondClosesIt) {
    InstallHelpFile();
    const std::string editor = BuiltTopicTitle(hcNoContext);
    Start();
    Keys({key::Enter});
    RightClick(40, 12);
    Check([&] {
        EXPECT_TRUE(HelpShowing);
        EXPECT_GE(HelpTitleRow(editor), 0) << ScreenText();
    });
    RightClick(40, 12);
    Check([&] {
        EXPECT_FALSE(HelpShowing);
        EXPECT_EQ(HelpTitleRow(editor), -1) << ScreenText();
    });
    // On the menu bar too; and with Alt held, over the empty desktop, the Alt keys' topic.
    RightClick(10, 0);
    Check([&] { EXPECT_GE(HelpTitleRow(editor), 0) << ScreenText(); });
    RightClick(10, 0);
    RightClick(40, 12, shift::Alt);
    Check([&] { EXPECT_GE(HelpTitleRow(BuiltTopicTitle(hcAltHeld)), 0) << ScreenText(); });
    Keys({key::Esc});
    QuitScript();
    Run();
}

TEST_F(HelpScreen, WithoutAHelpFileTheErrorBoxIsShownAndTheProgramGoesOn) {
    Start();
    Keys({key::Enter, key::F1});
    Check([&] {
        EXPECT_TRUE(HelpShowing);
        EXPECT_GE(FindRow("Could not open help file."), 0) << ScreenText();
        EXPECT_GE(FindRow(" Error "), 0);
    });
    Keys({key::Enter});
    Check([&] {
        EXPECT_FALSE(HelpShowing);
        EXPECT_EQ(FindRow("Could not open help file."), -1);
    });
    QuitScript();
    Run();
}

TEST_F(HelpScreen, AFileOfAnotherKindShowsTheViewersNotice) {
    std::ofstream(ExeDir() + "AtrelEnv.HLP") << "This is not a help file.\n";
    Start();
    Keys({key::Enter, key::F1});
    Check([&] {
        EXPECT_GE(FindRow("No help is available: the help file is damaged"), 0) << ScreenText();
        EXPECT_EQ(FindRow("Could not open help file."), -1);
    });
    Keys({key::Esc});
    QuitScript();
    Run();
}

TEST_F(HelpScreen, LowMemoryGivesTheOutOfMemoryResponseInsteadOfTheWindow) {
    InstallHelpFile();
    Start();
    Keys({key::Enter});
    Check([&] { memory::SetGeneralBudget(memory::GeneralInUse() + memory::SafetyReserve / 2); });
    Keys({key::F1});
    Check([&] {
        EXPECT_GE(FindRow("Not enough memory available"), 0) << ScreenText();
        EXPECT_EQ(HelpTitleRow(BuiltTopicTitle(hcNoContext)), -1);
    });
    Keys({key::Enter});
    Check([&] {
        EXPECT_FALSE(HelpShowing);
        memory::SetGeneralBudget(memory::DefaultGeneralBudget);
    });
    QuitScript();
    Run();
}

TEST_F(HelpScreen, TheCurrentDirectoryIsSearchedBeforeTheProgramsDirectory) {
    EXPECT_EQ(LocateHelpFile(), "");
    InstallHelpFile();
    EXPECT_EQ(LocateHelpFile(), ExeDir() + "AtrelEnv.HLP");

    std::vector<std::string> errors;
    const std::string local =
        BuildHelpFile(".topic Here 0\n.title From the current directory\nLocal help.\n", errors);
    ASSERT_TRUE(errors.empty());
    std::ofstream(workDir_ + "AtrelEnv.HLP", std::ios::binary) << local;
    EXPECT_EQ(LocateHelpFile(), "AtrelEnv.HLP");
    Start();
    Keys({key::Enter, key::F1});
    Check([&] { EXPECT_GE(HelpTitleRow("From the current directory"), 0) << ScreenText(); });
    Keys({key::Esc});
    QuitScript();
    Run();

    // Without a known program path only the current directory counts.
    std::filesystem::remove(workDir_ + "AtrelEnv.HLP");
    ProgramPath() = "";
    EXPECT_EQ(LocateHelpFile(), "");
}

TEST_F(HelpScreen, MiddleButtonOpensTheLocalMenuOnlyOverAFocusedEditorBetweenTheBars) {
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    MiddleClick(30, 10);
    Check([&] { EXPECT_GE(FindRow("Transliterate File"), 0) << ScreenText(); });
    Keys({key::Esc});
    // On the menu bar's row the press is dropped: no menu opens.
    MiddleClick(8, 0);
    Check([&] {
        EXPECT_EQ(FindRow("Transliterate File"), -1);
        EXPECT_EQ(FindRow("Retrieve..."), -1) << ScreenText();
    });
    // With the calculator in front the press is an ordinary click.
    Keys({key::AltSpace, 'a'});
    MiddleClick(30, 10);
    Check([&] { EXPECT_EQ(FindRow("Transliterate File"), -1) << ScreenText(); });
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing
