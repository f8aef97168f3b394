// Menu data and box geometry: builders, lookups over the tree, moving over entries, box
// sizes and placement. No views are involved.

#include <gtest/gtest.h>

#include "framework/core/command_set.h"
#include "framework/core/keys.h"
#include "framework/views/menu.h"

namespace atrel {
namespace {

Menu SampleTree() {
    return Menu{{
        MenuSubmenu("~\xF0~", 10, {MenuCommand("~A~bout", "", 0, 100, 11)}),
        MenuSubmenu(
            "~F~ile", 20,
            {MenuCommand("~O~pen...", "F3", key::F3, 31, 21), MenuSeparator(),
             MenuSubmenu("~D~isk", 22, {MenuCommand("~V~iew", "Alt-V", key::AltV, 104, 23)}),
             MenuCommand("E~x~it", "Alt+X", key::AltX, 1, 24)}),
        MenuSubmenu("~E~dit", 30, {MenuCommand("~S~earch...    ", "Alt-S", key::AltS, 82, 31)}),
    }};
}

class MenuDataTest : public ::testing::Test {
  protected:
    void TearDown() override { EnableCommands(disabled_); }
    void Disable(uint16_t c) {
        DisableCommand(c);
        disabled_.Add(c);
    }
    CommandSet disabled_;
};

TEST_F(MenuDataTest, BuildersKeepTextsExactly) {
    MenuItem search = MenuCommand("~S~earch...    ", "Alt-S", 0x1F00, 82, 8204);
    EXPECT_EQ(search.kind, MenuItem::Kind::Command);
    EXPECT_EQ(search.text, "~S~earch...    ");
    EXPECT_EQ(search.text.size(), 15u);  // the blanks line the key texts up
    EXPECT_EQ(TildeWidth(search.text), 13);
    EXPECT_EQ(search.keyText, "Alt-S");
    EXPECT_EQ(search.keyCode, 0x1F00);
    EXPECT_EQ(search.command, 82);
    EXPECT_EQ(search.helpContext, 8204);

    MenuItem sub = MenuSubmenu("~D~isk File", 8212, {MenuSeparator(), MenuSeparator()});
    EXPECT_EQ(sub.kind, MenuItem::Kind::Submenu);
    ASSERT_NE(sub.submenu, nullptr);
    EXPECT_EQ(sub.submenu->items.size(), 2u);
    EXPECT_EQ(MenuSeparator().kind, MenuItem::Kind::Separator);
}

TEST_F(MenuDataTest, CountsEveryEntryOfTheTree) {
    // 3 titles; About; Open, separator, Disk, Exit; View; Search.
    EXPECT_EQ(CountMenuItems(SampleTree()), 10u);
    EXPECT_EQ(CountMenuItems(Menu{}), 0u);
}

TEST_F(MenuDataTest, ItemKeysAreFoundAnywhereWhileTheirCommandIsEnabled) {
    Menu tree = SampleTree();
    EXPECT_EQ(FindEnabledCommandByKey(tree, key::F3), 31);
    EXPECT_EQ(FindEnabledCommandByKey(tree, key::AltV), 104);  // two levels down
    EXPECT_EQ(FindEnabledCommandByKey(tree, key::AltS), 82);
    EXPECT_EQ(FindEnabledCommandByKey(tree, key::F4), 0);
    EXPECT_EQ(FindEnabledCommandByKey(tree, 0), 0);  // items without a key never match
    Disable(104);
    EXPECT_EQ(FindEnabledCommandByKey(tree, key::AltV), 0);
}

TEST_F(MenuDataTest, AnEnabledItemWinsOverADisabledOneWithTheSameKey) {
    Menu menu{
        {MenuCommand("~O~ne", "F9", key::F9, 40, 0), MenuCommand("~T~wo", "F9", key::F9, 41, 0)}};
    EXPECT_EQ(FindEnabledCommandByKey(menu, key::F9), 40);
    Disable(40);
    EXPECT_EQ(FindEnabledCommandByKey(menu, key::F9), 41);
}

TEST_F(MenuDataTest, HotLettersMatchEitherCaseAndSkipSeparators) {
    Menu tree = SampleTree();
    const Menu& file = *tree.items[1].submenu;
    EXPECT_EQ(FindHotLetter(file, 'o'), 0);
    EXPECT_EQ(FindHotLetter(file, 'O'), 0);
    EXPECT_EQ(FindHotLetter(file, 'd'), 2);
    EXPECT_EQ(FindHotLetter(file, 'x'), 3);
    EXPECT_EQ(FindHotLetter(file, 'e'), -1);  // "E~x~it": only the marked letter counts
    EXPECT_EQ(FindHotLetter(file, 0), -1);
}

TEST_F(MenuDataTest, TitleAltKeys) {
    struct Case {
        const char* text;
        uint16_t key;
    } cases[] = {
        {"~\xF0~", key::AltSpace},
        {"~F~ile", key::AltF},
        {"~e~dit", key::AltE},
        {"~W~indow", key::AltW},
        {"Opt~2~", key::Alt2},
        {"Plain", 0},
        {"~-~dash", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AltKeyOfTitle(c.text), c.key) << c.text;
}

TEST_F(MenuDataTest, ChoosableEntries) {
    Menu tree = SampleTree();
    const Menu& file = *tree.items[1].submenu;
    EXPECT_TRUE(IsChoosable(file.items[0]));
    EXPECT_FALSE(IsChoosable(file.items[1]));  // separator
    EXPECT_TRUE(IsChoosable(file.items[2]));   // submenu
    Disable(31);
    EXPECT_FALSE(IsChoosable(file.items[0]));
    EXPECT_FALSE(IsChoosable(MenuCommand("~N~othing", "", 0, 0, 0)));
}

TEST_F(MenuDataTest, NextEntrySkipsSeparatorsAndWraps) {
    Menu m{{MenuSeparator(), MenuCommand("~A~", "", 0, 1, 0), MenuSeparator(),
            MenuCommand("~B~", "", 0, 2, 0), MenuSeparator()}};
    EXPECT_EQ(NextEntry(m, -1, 1), 1);   // first
    EXPECT_EQ(NextEntry(m, -1, -1), 3);  // last
    EXPECT_EQ(NextEntry(m, 1, 1), 3);
    EXPECT_EQ(NextEntry(m, 3, 1), 1);   // wraps forwards
    EXPECT_EQ(NextEntry(m, 1, -1), 3);  // wraps backwards
    EXPECT_EQ(NextEntry(Menu{{MenuSeparator()}}, -1, 1), -1);
    EXPECT_EQ(NextEntry(Menu{}, -1, 1), -1);
}

TEST_F(MenuDataTest, BoxSizeComesFromTheLongestTextAndKeyText) {
    // Widest entry: "Search...    " (13 shown) + two blanks + "Alt-S" (5) = 20, plus the
    // frame and a blank on each side.
    Menu edit{{MenuCommand("~U~ndo", "Alt-BkSpace", 0x0800, 23, 0), MenuSeparator(),
               MenuCommand("~S~earch...    ", "Alt-S", 0x1F00, 82, 0),
               MenuCommand("S~h~ow Clipboard", "", 0, 1012, 0)}};
    EXPECT_EQ(MenuBoxSize(edit), (Point{24, 6}));
    // A submenu entry reserves a blank and its arrow.
    Menu withSub{{MenuSubmenu("~D~isk File", 0, {})}};
    EXPECT_EQ(MenuBoxSize(withSub), (Point{4 + 9 + 2, 3}));
    EXPECT_EQ(MenuBoxSize(Menu{}), (Point{4, 2}));
}

TEST_F(MenuDataTest, PlacementKeepsBoxesOnScreen) {
    Rect screen(0, 0, 80, 25);
    // Under a title: one column left of the highlight, kept inside the screen.
    EXPECT_EQ(PlaceBoxUnder({20, 8}, 4, 1, screen), Rect(3, 1, 23, 9));
    EXPECT_EQ(PlaceBoxUnder({20, 8}, 1, 1, screen), Rect(0, 1, 20, 9));
    EXPECT_EQ(PlaceBoxUnder({20, 8}, 70, 1, screen), Rect(60, 1, 80, 9));
    // Beside a parent: right of it, first entry on the parent entry's row; left of it when
    // the right has no room; moved up when it would leave the bottom.
    EXPECT_EQ(PlaceBoxBeside({12, 4}, Rect(10, 1, 30, 9), 5, screen), Rect(30, 4, 42, 8));
    EXPECT_EQ(PlaceBoxBeside({12, 4}, Rect(60, 1, 75, 9), 5, screen), Rect(48, 4, 60, 8));
    EXPECT_EQ(PlaceBoxBeside({12, 4}, Rect(10, 15, 30, 25), 23, screen), Rect(30, 21, 42, 25));
    // A pop-up in an area: at the area's corner when it fits, else ending at its far edge.
    EXPECT_EQ(FitBoxIn({20, 13}, Rect(10, 2, 34, 15), screen), Rect(10, 2, 30, 15));
    EXPECT_EQ(FitBoxIn({26, 13}, Rect(52, 2, 76, 15), screen), Rect(50, 2, 76, 15));
    EXPECT_EQ(FitBoxIn({26, 13}, Rect(70, 20, 94, 33), screen), Rect(54, 12, 80, 25));
    // Larger than the screen: pinned at the top left.
    EXPECT_EQ(KeepOnScreen(Rect(5, 5, 95, 35), screen), Rect(0, 0, 90, 30));
}

}  // namespace
}  // namespace atrel
