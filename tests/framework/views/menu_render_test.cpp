// What the menus look like: the bar closed and with a title highlighted, a box with a
// separator, a submenu arrow, key texts and a shadow, a disabled item plain and highlighted,
// a nested box beside its parent entry, and a pop-up fitted into its rectangle.

#include <gtest/gtest.h>

#include "framework/views/menu_test_app.h"

namespace atrel {
namespace {

using menutest::AttrRuns;
using menutest::DisabledCommands;
using menutest::MenuTestApp;
using menutest::RunScript;
using menutest::ShowsRows;

class MenuRenderTest : public ::testing::Test {
  protected:
    menutest::Terminal driver;
    MenuTestApp app{driver, menutest::SampleMenu(), menutest::SampleStatus()};
    const ScreenBuffer& Screen() { return app.Screen(); }
};

TEST_F(MenuRenderTest, ClosedBarShowsTitlesWithRedHotLetters) {
    app.Redraw();
    EXPECT_TRUE(ShowsRows(Screen(), Rect(0, 0, 20, 1), {"  ≡  File  Edit     "}));
    EXPECT_EQ(AttrRuns(Screen(), 0), "70@0 74@2 70@3 74@5 70@6 74@11 70@12");
}

TEST_F(MenuRenderTest, OpenBoxUnderItsTitle) {
    driver.Key(key::AltF).Checkpoint([&] {
        // The title's highlight covers the blanks beside it; the box's texts line up with
        // the title's.
        EXPECT_EQ(AttrRuns(Screen(), 0), "70@0 74@2 70@3 20@4 24@5 20@6 70@10 74@11 70@12");
        EXPECT_TRUE(ShowsRows(Screen(), Rect(3, 0, 21, 9),
                              {
                                  "  File  Edit      ",
                                  "┌─────────────┐░░░",
                                  "│ New         │░░░",
                                  "│ Open...  F3 │░░░",
                                  "├─────────────┤░░░",
                                  "│ Disk      ► │░░░",
                                  "│ Exit  Alt+X │░░░",
                                  "└─────────────┘░░░",
                                  "░░░░░░░░░░░░░░░░░░",
                              }));
        // The first entry is highlighted in green with its hot letter; the others are black
        // on gray with red hot letters; the shadow darkens two columns and one row.
        EXPECT_EQ(AttrRuns(Screen(), 2, 3, 20), "70@0 20@1 24@2 20@3 70@14 08@15");
        EXPECT_EQ(AttrRuns(Screen(), 3, 3, 20), "70@0 74@2 70@3 08@15");
        EXPECT_EQ(AttrRuns(Screen(), 4, 3, 20), "70@0 08@15");
        EXPECT_EQ(AttrRuns(Screen(), 8, 3, 20), "71@0 08@2");
    });
    driver.Key(key::Esc).Key(key::Esc);
    RunScript(app, driver);
}

TEST_F(MenuRenderTest, DisabledItemIsGreyedPlainAndHighlighted) {
    DisabledCommands off{221};
    driver.Key(key::AltE)
        .Checkpoint([&] {
            EXPECT_TRUE(ShowsRows(Screen(), Rect(9, 1, 29, 5),
                                  {
                                      "┌──────────────────┐",
                                      "│ Copy    Ctrl+Ins │",
                                      "│ Paste  Shift+Ins │",
                                      "└──────────────────┘",
                                  }));
            EXPECT_EQ(AttrRuns(Screen(), 2, 9, 29), "70@0 20@1 24@2 20@3 70@19");
            EXPECT_EQ(AttrRuns(Screen(), 3, 9, 29), "70@0 78@1 70@19");
        })
        .Key(key::Down)
        .Checkpoint([&] {
            EXPECT_EQ(AttrRuns(Screen(), 2, 9, 29), "70@0 74@2 70@3");
            EXPECT_EQ(AttrRuns(Screen(), 3, 9, 29), "70@0 28@1 70@19");
        })
        .Key(key::Esc)
        .Key(key::Esc);
    RunScript(app, driver);
}

TEST_F(MenuRenderTest, SubmenuOpensBesideItsEntry) {
    driver.Key(key::AltF)
        .Key('d')
        .Checkpoint([&] {
            // Disk is entry 3 of the File box (rows 1-7): its box starts right of the
            // parent, its first entry on Disk's row.
            EXPECT_TRUE(ShowsRows(Screen(), Rect(3, 4, 29, 10),
                                  {
                                      "├─────────────┤┌───────┐░░",
                                      "│ Disk      ► ││ View  │░░",
                                      "│ Exit  Alt+X ││ Print │░░",
                                      "└─────────────┘└───────┘░░",
                                      "░░░░░░░░░░░░░░░░░░░░░░░░░░",
                                      "░░░░░░░░░░░░░░░░░░░░░░░░░░",
                                  }));
            // The parent keeps its highlight on Disk while the child highlights View.
            EXPECT_EQ(AttrRuns(Screen(), 5, 3, 18), "70@0 20@1 24@2 20@3 70@14");
            EXPECT_EQ(AttrRuns(Screen(), 5, 18, 27), "70@0 20@1 24@2 20@3 70@8");
        })
        .Key(key::Esc)
        .Key(key::Esc)
        .Key(key::Esc);
    RunScript(app, driver);
}

TEST_F(MenuRenderTest, PopupFitsItsRectangleAndLeavesNothingBehind) {
    Menu popup = {{MenuCommand("Cu~t~", "Shift+Del", key::ShiftDel, 250, 0), MenuSeparator(),
                   MenuCommand("~V~iew File", "F8", key::F8, 251, 0)}};
    // The box (4 + 3 + 2 + 9 = 18 wide, 5 high) fits the given 24x13 area, so it takes
    // the area's top left corner.
    driver.Checkpoint([&] {
        EXPECT_TRUE(ShowsRows(Screen(), Rect(40, 10, 60, 16),
                              {
                                  "┌────────────────┐░░",
                                  "│ Cut  Shift+Del │░░",
                                  "├────────────────┤░░",
                                  "│ View File   F8 │░░",
                                  "└────────────────┘░░",
                                  "░░░░░░░░░░░░░░░░░░░░",
                              }));
    });
    driver.Key(key::Esc);
    app.Redraw();
    std::string before = menutest::RowText(Screen(), 12);
    EXPECT_EQ(RunPopupMenu(Rect(40, 10, 64, 23), popup), 0);
    app.Redraw();
    EXPECT_EQ(menutest::RowText(Screen(), 12), before);
}

}  // namespace
}  // namespace atrel
