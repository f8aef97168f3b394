// The menus by mouse: clicks on titles and items, dragging over entries and into a
// submenu, releases on disabled items and separators, clicks outside, and pop-ups that
// ignore the release of the button that opened them.
//
// Screen places in the sample tree: titles ≡ at columns 1-3, File 4-9, Edit 10-15 on row 0;
// the File box spans columns 3-17, rows 1-7 (New 2, Open 3, separator 4, Disk 5, Exit 6);
// Disk's box columns 18-26, rows 4-7 (View 5, Print 6); the Edit box columns 9-28, rows 1-4
// (Copy 2, Paste 3).

#include <gtest/gtest.h>

#include <vector>

#include "framework/views/menu_test_app.h"

namespace atrel {
namespace {

using menutest::DisabledCommands;
using menutest::MenuTestApp;
using menutest::RunScript;
using Commands = std::vector<uint16_t>;

class MenuMouseTest : public ::testing::Test {
  protected:
    menutest::Terminal driver;
    MenuTestApp app{driver, menutest::SampleMenu(), menutest::SampleStatus()};
    size_t children = app.Children().size();
    void TearDown() override {
        EXPECT_FALSE(app.MenuBarView()->IsOpen());
        EXPECT_EQ(app.Children().size(), children);
    }
};

TEST_F(MenuMouseTest, ClickATitleThenAnItem) {
    driver.Click(6, 0).Click(7, 3);
    EXPECT_EQ(RunScript(app, driver), (Commands{211}));
}

TEST_F(MenuMouseTest, PressOnATitleDragToAnItemRelease) {
    driver.Buttons(6, 0, 1).Move(6, 2, 1).Move(6, 4, 1).Move(6, 6, 1).Buttons(6, 6, 0);
    EXPECT_EQ(RunScript(app, driver), (Commands{214}));
}

TEST_F(MenuMouseTest, DraggingAlongTheBarSwitchesBoxes) {
    driver.Buttons(6, 0, 1).Move(12, 0, 1).Move(12, 3, 1).Buttons(12, 3, 0);
    EXPECT_EQ(RunScript(app, driver), (Commands{221}));
}

TEST_F(MenuMouseTest, DraggingOverASubmenuEntryOpensIt) {
    driver.Click(6, 0)
        .Buttons(6, 3, 1)
        .Move(6, 5, 1)
        .Checkpoint([&] {
            EXPECT_EQ(menutest::RowText(app.Screen(), 5, 18, 27), "│ View  │");
            EXPECT_EQ(app.CurrentHelpContext(), 8014);
        })
        .Move(20, 6, 1)
        .Buttons(20, 6, 0);
    EXPECT_EQ(RunScript(app, driver), (Commands{213}));
}

TEST_F(MenuMouseTest, ReleaseOnASeparatorOrTheFrameChoosesNothing) {
    driver.Click(6, 0).Click(6, 4).Click(3, 3).Click(6, 2);
    EXPECT_EQ(RunScript(app, driver), (Commands{210}));
}

TEST_F(MenuMouseTest, DisabledItemCannotBeClicked) {
    DisabledCommands off{221};
    driver.Click(12, 0).Click(12, 3).Click(12, 2);
    EXPECT_EQ(RunScript(app, driver), (Commands{220}));
}

TEST_F(MenuMouseTest, ClickOutsideClosesEverythingAndIsTaken) {
    driver.Click(6, 0).Click(6, 5).Click(50, 12).Checkpoint([&] {
        EXPECT_EQ(app.MenuBarView()->Highlighted(), -1);
        EXPECT_EQ(menutest::RowText(app.Screen(), 2, 3, 6), "░░░");
    });
    EXPECT_EQ(RunScript(app, driver), Commands{});
}

TEST_F(MenuMouseTest, ClickingTheBarOutsideTheTitlesOpensNothing) {
    driver.Click(40, 0);
    EXPECT_EQ(RunScript(app, driver), Commands{});
}

TEST_F(MenuMouseTest, KeyboardTakesOverFromTheMouse) {
    driver.Click(6, 0).Key(key::Down).Key(key::Enter);
    EXPECT_EQ(RunScript(app, driver), (Commands{211}));
}

TEST_F(MenuMouseTest, PopupIgnoresTheReleaseOfTheOpeningButton) {
    Menu popup = {{MenuCommand("~O~ne", "", 0, 250, 0), MenuCommand("~T~wo", "", 0, 251, 0)}};
    // The box sits at (10,5)-(17,9): One on row 6, Two on row 7. The middle button that
    // opened it is released over Two: nothing is chosen until a real click.
    driver.Buttons(12, 7, 0).Checkpoint(
        [&] { EXPECT_EQ(menutest::RowText(app.Screen(), 6, 10, 17), "│ One │"); });
    driver.Click(12, 7);
    EXPECT_EQ(RunPopupMenu(Rect(10, 5, 30, 18), popup), 251);
}

TEST_F(MenuMouseTest, PopupClosesOnAClickOutside) {
    Menu popup = {{MenuCommand("~O~ne", "", 0, 250, 0)}};
    driver.Click(60, 20);
    EXPECT_EQ(RunPopupMenu(Rect(10, 5, 30, 18), popup), 0);
}

}  // namespace
}  // namespace atrel
