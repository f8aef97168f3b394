// The message boxes on the screen: where they stand, their titles and buttons, which button
// has the focus, what Esc and Enter answer, the Help button that leaves the box open, text
// that wraps and is cut, and the information box.

#include "app/message_box.h"

#include <gmock/gmock.h>

#include "framework/memory/memory_budget.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;

class MessageBoxScreen : public ShellHarness {
  protected:
    // Runs `show` from inside the loop, after the start-up box has been closed.
    void Show(std::function<void()> show) {
        Start();
        Keys({key::Enter});
        Check(std::move(show));
    }
};

TEST_F(MessageBoxScreen, ErrorWithOkStandsCentredOnTheDesktop) {
    uint16_t result = 0;
    Show([&] { result = ShellMessageBox("Disk %s is full.", {"A"}, mbError | mbOkButton); });
    Check([&] {
        // Desktop rows 7-15 are screen rows 8-16; columns 20-59.
        EXPECT_EQ(static_cast<uint8_t>(Row(8)[20]), 0xC9) << ScreenText();
        EXPECT_EQ(static_cast<uint8_t>(Row(16)[59]), 0xBC) << ScreenText();
        EXPECT_THAT(Row(8), HasSubstr(" Error "));
        EXPECT_THAT(Row(10).substr(23, 35), HasSubstr("Disk A is full."));
        EXPECT_EQ(Row(14).substr(35, 9).find("OK"), 3u) << Row(14);
    });
    Keys({key::Enter});
    Check([&] { EXPECT_EQ(result, 10); });
    QuitScript();
    Run();
}

TEST_F(MessageBoxScreen, InformationYesNoCancelFocusesYesAndEscCancels) {
    uint16_t result = 0;
    Show([&] {
        result = ShellMessageBox("%s has been modified. Save?", {"NOTES.TXT"},
                                 mbInformation | mbYesButton | mbNoButton | mbCancelButton);
    });
    Check([&] {
        EXPECT_THAT(Row(8), HasSubstr(" Information "));
        std::string buttons = Row(14);
        EXPECT_EQ(buttons.find("Yes"), 23u + 3u) << buttons;
        EXPECT_EQ(buttons.find("No"), 35u + 3u) << buttons;
        EXPECT_EQ(buttons.find("Cancel"), 47u + 1u) << buttons;
        // The focused Yes button is drawn unlike the others.
        EXPECT_NE(AttrAt(26, 14), AttrAt(39, 14));
    });
    Keys({key::Esc});
    Check([&] { EXPECT_EQ(result, 11); });
    Check([&] { result = ShellMessageBox("Again?", {}, mbConfirm | mbYesButton | mbNoButton); });
    Keys({key::Enter});
    Check([&] { EXPECT_EQ(result, 12); });
    QuitScript();
    Run();
}

TEST_F(MessageBoxScreen, HelpButtonLeavesTheBoxWaiting) {
    uint16_t result = 0;
    Show([&] {
        result = HelpMessageBox("Input file not found", {}, mbError | mbOkButton | mbHelpButton, 5);
    });
    Check([&] { EXPECT_EQ(App().CurrentHelpContext(), 5); });
    Keys({'h'});
    // Help opens over the box; with no help file here that is the box saying so.
    Check([&] { EXPECT_GE(FindRow("Could not open help file."), 0) << ScreenText(); });
    Keys({key::Enter});
    Check(
        [&] { EXPECT_GE(FindRow("Input file not found"), 0) << "the Help button closed the box"; });
    Keys({'k'});
    Check([&] { EXPECT_EQ(result, 10); });
    QuitScript();
    Run();
}

TEST_F(MessageBoxScreen, LongTextWrapsAndIsCutAtTheLastTextRow) {
    std::string words;
    for (int i = 1; i <= 40; ++i) words += "word" + std::to_string(i) + " ";
    Show([&] { ShellMessageBox(words, {}, mbWarning | mbOkButton); });
    Check([&] {
        EXPECT_THAT(Row(8), HasSubstr(" Warning "));
        EXPECT_THAT(Row(10), HasSubstr("word1 "));
        EXPECT_THAT(Row(13), HasSubstr("word"));
        EXPECT_EQ(FindRow("word40"), -1) << ScreenText();
    });
    Keys({key::Enter});
    QuitScript();
    Run();
}

TEST_F(MessageBoxScreen, InApplicationCentresOnTheWholeScreen) {
    Show([&] { ShellMessageBox("Whole screen", {}, mbInApplication | mbError | mbOkButton); });
    Check([&] {
        EXPECT_EQ(static_cast<uint8_t>(Row(8)[20]), 0xC9) << ScreenText();
        EXPECT_EQ(static_cast<uint8_t>(Row(16)[59]), 0xBC);
        EXPECT_THAT(Row(10), HasSubstr("Whole screen"));
    });
    Keys({key::Enter});
    QuitScript();
    Run();
}

TEST_F(MessageBoxScreen, AboutBoxShowsThreeCentredLines) {
    Start();
    Keys({key::Enter, key::AltSpace});
    Keys({'s'});
    Check([&] {
        int top = 1 + 6;  // desktop row 6 of a 23-row desktop
        EXPECT_THAT(Row(top), HasSubstr(" About "));
        EXPECT_EQ(Row(top + 2).substr(20, 40).find("Atrel Integrated Environment"), 6u);
        EXPECT_THAT(Row(top + 4), HasSubstr("Version 1.0"));
        EXPECT_THAT(Row(top + 6), HasSubstr("June 1993"));
        EXPECT_THAT(Row(top + 8).substr(35, 10), HasSubstr("OK"));
    });
    Keys({key::Enter});
    Check([&] { EXPECT_EQ(FindRow("June 1993"), -1); });
    QuitScript();
    Run();
}

TEST_F(MessageBoxScreen, LowMemoryGivesTheOutOfMemoryResponseInsteadOfTheBox) {
    Show([&] {
        memory::SetGeneralBudget(memory::GeneralInUse() + memory::SafetyReserve / 2);
        ShowInfoBox("About", "one", "two", "three");
    });
    Check([&] {
        EXPECT_GE(FindRow("Not enough memory available"), 0) << ScreenText();
        EXPECT_EQ(FindRow("three"), -1);
    });
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindRow("Not enough memory available"), -1);
        memory::SetGeneralBudget(memory::DefaultGeneralBudget);
    });
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing
