// The menus by keyboard: one table of key sequences through the sample tree (F10, Alt+hot
// letter, arrows, Enter, Esc, hot letters, submenus, disabled refusals, item keys open and
// closed) and the commands they give; then the help context that follows the highlight,
// the hint it brings to the status line, and the menu's share of the general budget.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/memory/memory_budget.h"
#include "framework/views/menu_test_app.h"

namespace atrel {
namespace {

using menutest::DisabledCommands;
using menutest::MenuTestApp;
using menutest::RunScript;

struct KeyCase {
    const char* name;
    std::vector<uint16_t> keys;
    std::vector<uint16_t> commands;  // handed to the application, in order
    std::vector<uint16_t> disabled;
};

class MenuKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeysTest, KeysGiveCommands) {
    const KeyCase& c = GetParam();
    CommandSet off;
    for (uint16_t d : c.disabled) off.Add(d);
    DisableCommands(off);
    menutest::Terminal driver;
    MenuTestApp app(driver, menutest::SampleMenu(), menutest::SampleStatus());
    size_t children = app.Children().size();
    for (uint16_t k : c.keys) driver.Key(k);
    std::vector<uint16_t> got = RunScript(app, driver);
    EnableCommands(off);
    EXPECT_EQ(got, c.commands);
    // Whatever happened, the menu is closed and every box it opened is gone.
    EXPECT_FALSE(app.MenuBarView()->IsOpen());
    EXPECT_EQ(app.MenuBarView()->Highlighted(), -1);
    EXPECT_EQ(app.Children().size(), children);
}

constexpr uint16_t kMenu = cmd::Menu;

const KeyCase kKeyCases[] = {
    // F10 reaches the application as command 3 (through the status line) and highlights
    // the first title; Enter opens it, Enter again chooses its first item.
    {"F10EnterEnter", {key::F10, key::Enter, key::Enter}, {kMenu, 200}, {}},
    {"F10RightDownEnter", {key::F10, key::Right, key::Down, key::Enter}, {kMenu, 210}, {}},
    {"F10UpOpensWithTheLastEntry", {key::F10, key::Right, key::Up, key::Enter}, {kMenu, 214}, {}},
    {"F10Esc", {key::F10, key::Esc}, {kMenu}, {}},
    {"F10LetterOpensTitle", {key::F10, 'e', key::Enter}, {kMenu, 220}, {}},
    {"AltSpaceOpensTheFirstTitle", {key::AltSpace, key::Enter}, {200}, {}},
    {"AltLetterOpensItsTitle", {key::AltF, key::Enter}, {210}, {}},
    {"DownSkipsTheSeparator", {key::AltF, key::Down, key::Down, key::Enter, key::Enter}, {212}, {}},
    {"UpWrapsToTheLast", {key::AltF, key::Up, key::Enter}, {214}, {}},
    {"DownWrapsToTheFirst", {key::AltE, key::Down, key::Down, key::Enter}, {220}, {}},
    {"EndAndHome", {key::AltF, key::End, key::Home, key::Down, key::Enter}, {211}, {}},
    {"HotLetterChooses", {key::AltF, 'x'}, {214}, {}},
    {"HotLetterUpperCase", {key::AltF, 'O'}, {211}, {}},
    {"HotLettersThroughASubmenu", {key::AltF, 'd', 'p'}, {213}, {}},
    {"EscClosesOneLevel", {key::AltF, 'd', key::Esc, key::Down, key::Enter}, {214}, {}},
    {"EscEscClosesAll", {key::AltF, key::Esc, key::Esc}, {}, {}},
    {"EscLeavesTheBarHighlighted",
     {key::AltF, key::Esc, key::Right, key::Enter, key::Enter},
     {220},
     {}},
    {"RightMovesAnOpenBox", {key::AltF, key::Right, key::Enter}, {220}, {}},
    {"LeftMovesAnOpenBox", {key::AltF, key::Left, key::Enter}, {200}, {}},
    {"LeftWrapsOnTheBar", {key::AltSpace, key::Left, key::Enter}, {220}, {}},
    {"RightFromASubmenuGoesToTheNextTitle", {key::AltF, 'd', key::Right, key::Enter}, {220}, {}},
    {"AltLetterJumpsWhileOpen", {key::AltF, key::Down, key::AltE, key::Enter}, {220}, {}},
    {"ItemKeyWhileOpen", {key::AltF, key::ShiftIns}, {221}, {}},
    {"ItemKeyWhileClosed", {key::ShiftIns}, {221}, {}},
    {"NestedItemKeyWhileClosed", {key::AltX}, {214}, {}},
    {"OtherKeysAreDroppedWhileOpen", {key::AltF, key::F4, 'z', key::Esc, key::Esc}, {}, {}},
    // Disabled items: greyed, neither Enter, a hot letter nor a key chooses them, and a
    // disabled command's key does nothing with the menu closed.
    {"DisabledRefusesEnter", {key::AltE, key::Down, key::Enter, key::Esc, key::Esc}, {}, {221}},
    {"DisabledRefusesHotLetter", {key::AltE, 'p', key::Up, key::Enter}, {220}, {221}},
    {"DisabledKeyWhileOpen", {key::AltE, key::ShiftIns, key::Esc, key::Esc}, {}, {221}},
    {"DisabledKeyWhileClosed", {key::ShiftIns}, {}, {221}},
    {"EnabledKeyBesideDisabled", {key::CtrlIns}, {220}, {221}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, MenuKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& p) {
                             return std::string(p.param.name);
                         });

class MenuContextTest : public ::testing::Test {
  protected:
    menutest::Terminal driver;
    MenuTestApp app{driver, menutest::SampleMenu(), menutest::SampleStatus()};
    std::string StatusRow() { return menutest::RowText(app.Screen(), 24, 0, 40); }
};

TEST_F(MenuContextTest, HelpContextAndHintFollowTheHighlight) {
    app.DesktopView()->helpContext = 5;
    std::vector<uint16_t> seen;
    auto record = [&] { seen.push_back(app.CurrentHelpContext()); };
    driver.Key(key::F10).Checkpoint(record);        // title ≡
    driver.Key(key::Right).Checkpoint(record);      // title File
    driver.Key(key::Down).Checkpoint(record);       // New
    driver.Key(key::Down).Pause().Checkpoint([&] {  // Open..., after an idle turn
        record();
        EXPECT_EQ(StatusRow(), " F1 Help ↑↓ Move │ hint 8012            ");
    });
    driver.Key('d').Checkpoint(record);       // View, in the submenu
    driver.Key(key::Esc).Checkpoint(record);  // Disk
    driver.Key(key::Esc).Checkpoint(record);  // title File again
    driver.Key(key::Esc).Checkpoint([&] {
        record();
        EXPECT_EQ(StatusRow(), " F10 Menu F3 Open F4 Four               ");
    });
    RunScript(app, driver);
    EXPECT_EQ(seen, (std::vector<uint16_t>{8000, 8010, 8011, 8012, 8014, 8013, 8010, 5}));
}

TEST_F(MenuContextTest, StatusKeysOfTheMenuDefinitionWorkWhileOpen) {
    // F1 belongs to the definition of contexts 8000-8999: the status line gives its command
    // while the menu is open; the menu drops it (nothing leaks to the views behind), and
    // F10 (the closed definition's) is an ordinary key there.
    driver.Key(key::AltF).Key(key::F1).Key(key::F10).Key(key::Enter);
    EXPECT_EQ(RunScript(app, driver), (std::vector<uint16_t>{210}));
}

TEST(MenuBudget, TheBarChargesItsItemsUntilItIsDestroyed) {
    size_t before = memory::GeneralInUse();
    auto* bar = new MenuBar(Rect(0, 0, 80, 1), menutest::SampleMenu());
    EXPECT_EQ(memory::GeneralInUse() - before,
              memory::ViewCost + CountMenuItems(bar->Contents()) * memory::MenuItemCost);
    DestroyView(bar);
    EXPECT_EQ(memory::GeneralInUse(), before);
}

TEST(MenuBudget, APopupChargesItsItemsWhileItIsOpen) {
    menutest::Terminal driver;
    MenuTestApp app(driver, menutest::SampleMenu(), menutest::SampleStatus());
    Menu popup = {{MenuCommand("~O~ne", "", 0, 250, 0), MenuCommand("~T~wo", "", 0, 251, 0)}};
    size_t before = memory::GeneralInUse();
    size_t during = 0;
    driver.Checkpoint([&] { during = memory::GeneralInUse(); }).Key(key::Down).Key(key::Enter);
    EXPECT_EQ(RunPopupMenu(Rect(10, 5, 30, 9), popup), 251);
    EXPECT_EQ(during - before, memory::ViewCost + 2 * memory::MenuItemCost);
    EXPECT_EQ(memory::GeneralInUse(), before);
}

}  // namespace
}  // namespace atrel
