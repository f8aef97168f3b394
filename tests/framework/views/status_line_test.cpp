// The status line: definitions picked by help-context range, the drawn items and hint
// (spacing, colours, greyed items, the hint cut at the line's end), keys and clicks turned
// into commands only for enabled items of the active definition.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/views/menu_test_app.h"

namespace atrel {
namespace {

using menutest::AttrRuns;
using menutest::DisabledCommands;
using menutest::MenuTestApp;
using menutest::RowText;
using menutest::RunScript;
using Commands = std::vector<uint16_t>;

class StatusLineTest : public ::testing::Test {
  protected:
    menutest::Terminal driver;
    MenuTestApp app{driver, menutest::SampleMenu(), menutest::SampleStatus()};
    StatusLine& Line() { return *app.StatusLineView(); }
    // Update makes the line take the context from the desktop and choose its definition; Redraw
    // then brings the screen up to date, so a test can read the row without running the loop.
    void SetContext(uint16_t context) {
        app.DesktopView()->helpContext = context;
        Line().Update();
        app.Redraw();
    }
    std::string Row() { return RowText(app.Screen(), 24); }
};

TEST(StatusDefinitions, TheFirstDefinitionHoldingTheContextWins) {
    menutest::Terminal driver;
    // Both ends of a range belong to it. Contexts 5 to 10 lie in the first two ranges and go to
    // the earlier one, so 10 shows "a" and 11 shows "b"; 21 to 29 and 31 to 39 lie in none.
    MenuTestApp app(driver, Menu{},
                    {{0, 10, {{"a", 0, 0}}},
                     {5, 20, {{"b", 0, 0}}},
                     {30, 30, {{"c", 0, 0}}},
                     {40, 0xFFFF, {{"d", 0, 0}}}});
    struct Case {
        uint16_t context;
        const char* shown;  // the active definition's item, "" for none
    } cases[] = {{0, "a"}, {7, "a"},  {10, "a"}, {11, "b"}, {20, "b"},    {21, ""},
                 {29, ""}, {30, "c"}, {31, ""},  {40, "d"}, {0xFFFF, "d"}};
    for (const Case& c : cases) {
        app.DesktopView()->helpContext = c.context;
        app.StatusLineView()->Update();
        const StatusDefinition* d = app.StatusLineView()->ActiveDefinition();
        // No definition is turned into an empty text here, which is what the "" rows expect. The
        // context is still reported in that case.
        EXPECT_EQ(d != nullptr ? d->items[0].text : std::string(), c.shown) << c.context;
        EXPECT_EQ(app.StatusLineView()->Context(), c.context);
    }
}

TEST_F(StatusLineTest, ItemsOneBlankApartThenTheHint) {
    SetContext(8500);
    // The items and the bar with its blanks fill 19 columns and the hint 9, so 80 - 28 = 52 blanks
    // follow.
    EXPECT_EQ(Row(), " F1 Help ↑↓ Move │ hint 8500" + std::string(52, ' '));
    // Each run is an attribute and the column it starts at. F1 at columns 1-2 stands out as a key;
    // the arrows item has no such part.
    EXPECT_EQ(AttrRuns(app.Screen(), 24), "70@0 74@1 70@3");
}

TEST_F(StatusLineTest, InvisibleItemsTakeNoRoomAndAnEmptyHintShowsNoBar) {
    SetContext(5);
    EXPECT_EQ(Row(), " F10 Menu F3 Open F4 Four" + std::string(55, ' '));
    // The three keys start at columns 1, 10 and 18, with nothing left free for the invisible F5
    // item that the key test below relies on.
    EXPECT_EQ(AttrRuns(app.Screen(), 24), "70@0 74@1 70@4 74@10 70@12 74@18 70@20");
}

TEST_F(StatusLineTest, DisabledItemsAreGreyed) {
    DisabledCommands off{231};
    SetContext(5);
    // The greyed item has one colour from column 18 to 24; its key no longer stands out.
    EXPECT_EQ(AttrRuns(app.Screen(), 24), "70@0 74@1 70@4 74@10 70@12 78@18 70@25");
}

TEST_F(StatusLineTest, TheHintIsCutAtTheEndOfTheLine) {
    SetContext(8999);
    std::string row = Row();
    // The hint starts at column 19, and "long " with 56 letters fills it exactly to column 80.
    EXPECT_EQ(row, " F1 Help ↑↓ Move │ long " + std::string(56, 'h'));
    EXPECT_EQ(RowText(app.Screen(), 23, 0, 3), "░░░");  // nothing spills onto the desktop
}

TEST_F(StatusLineTest, ANarrowLineShowsWholeItemsAndCutsTheHintWhereTold) {
    Line().SetBounds(Rect(0, 24, 15, 25));
    SetContext(5);
    // F3 Open would need columns 10 to 16 of a line that ends at 15, so it is left out whole
    // rather than cut.
    EXPECT_EQ(RowText(app.Screen(), 24, 0, 15), " F10 Menu      ");  // not " F10 Menu F3 Op"
    // Column 12 would be inside F3 Open; an item that is not drawn cannot be hit either.
    EXPECT_EQ(Line().ItemAt(12), -1);
    // F4 Four ends at column 24 and a blank follows it, which makes 26 columns whatever the line's
    // width.
    EXPECT_EQ(Line().ItemsEnd(), 26) << "the items' room, dropped ones included";
    Line().SetBounds(Rect(0, 24, 80, 25));
    // The line is wide again, so this limit alone cuts the hint: 30 - 19 leaves 11 characters,
    // "long " and six letters.
    Line().SetHintEnd(30);
    SetContext(8999);
    EXPECT_EQ(Row(), " F1 Help ↑↓ Move │ long hhhhhh" + std::string(50, ' '));
}

TEST_F(StatusLineTest, TheLineRedrawsWhenTheContextChanges) {
    SetContext(5);
    // Set without Update or Redraw, so the running application has to notice the change by itself
    // during the idle turn.
    app.DesktopView()->helpContext = 8500;
    // Taking eight bytes is fine because the text before the arrows is plain ASCII.
    driver.Pause().Checkpoint([&] { EXPECT_EQ(Row().substr(0, 8), " F1 Help"); });
    RunScript(app, driver);
}

struct KeyCase {
    uint16_t context;
    uint16_t key;
    // What the run must deliver, in order; empty when the key is not turned into a command.
    Commands commands;
    std::vector<uint16_t> disabled;
};

TEST_F(StatusLineTest, KeysOfTheActiveDefinitionBecomeTheirCommands) {
    const KeyCase cases[] = {
        {5, key::F4, {231}, {}},
        {5, key::F5, {230}, {}},  // an invisible item still gives its key
        {5, key::F4, {}, {231}},  // disabled: the key stays a key
        {8500, key::F4, {}, {}},  // not in this definition
        {8500, key::F1, {240}, {}},
        {5, key::F1, {}, {}},
        {9500, key::F1, {}, {}},  // no definition holds 9500
    };
    for (const KeyCase& c : cases) {
        CommandSet off;
        for (uint16_t d : c.disabled) off.Add(d);
        DisableCommands(off);
        app.DesktopView()->helpContext = c.context;
        driver.Key(c.key);
        Commands got = RunScript(app, driver);
        // Enabled again before the check, so a row never inherits the disabled commands of the one
        // before.
        EnableCommands(off);
        EXPECT_EQ(got, c.commands) << "context " << c.context << " key " << c.key;
    }
}

TEST_F(StatusLineTest, TranslateTurnsTheEventIntoTheCommandInPlace) {
    app.DesktopView()->helpContext = 5;
    Event e = Event::MakeKey(key::F4);
    Line().Translate(e);
    EXPECT_EQ(e.what, evt::Command);
    EXPECT_EQ(e.command, 231);
    Event other = Event::MakeKey(key::F6);
    Line().Translate(other);
    // A key without an item passes through with its type and code untouched, so other views can
    // still use it.
    EXPECT_EQ(other.what, evt::KeyDown);
    EXPECT_EQ(other.keyCode, key::F6);
}

TEST_F(StatusLineTest, APressedItemIsHighlightedUntilTheRelease) {
    app.DesktopView()->helpContext = 5;
    driver.Buttons(12, 24, 1)
        .Checkpoint([&] {
            // The pressed item, columns 10 to 16, changes both its colours, 24 for the key and 20
            // for the text; the blanks around it do not.
            EXPECT_EQ(AttrRuns(app.Screen(), 24, 0, 26),
                      "70@0 74@1 70@4 24@10 20@12 70@17 74@18 70@20");
        })
        .Move(20, 24, 1)
        .Checkpoint([&] {
            // Moving with the button held takes the highlight along: F3 Open is back to normal and
            // F4 Four is lit.
            EXPECT_EQ(AttrRuns(app.Screen(), 24, 0, 26),
                      "70@0 74@1 70@4 74@10 70@12 24@18 20@20 70@25");
        })
        .Buttons(20, 24, 0)
        .Checkpoint([&] {
            EXPECT_EQ(AttrRuns(app.Screen(), 24, 0, 26), "70@0 74@1 70@4 74@10 70@12 74@18 70@20");
        });
    // The script is played here; the lines above just queue it. The command belongs to the item
    // under the release, 231, not to the pressed one.
    EXPECT_EQ(RunScript(app, driver), (Commands{231}));
}

struct ClickCase {
    const char* name;
    Point press;
    Point release;
    uint8_t button;
    Commands commands;
    std::vector<uint16_t> disabled;
};

TEST_F(StatusLineTest, AClickGivesTheEnabledItemUnderTheRelease) {
    // Context 5: F10 Menu at columns 1-8, F3 Open 10-16, F4 Four 18-24.
    const ClickCase cases[] = {
        {"on an item", {12, 24}, {12, 24}, 1, {211}, {}},
        {"any button", {12, 24}, {12, 24}, 2, {211}, {}},
        {"released on another item", {12, 24}, {20, 24}, 1, {231}, {}},
        {"released off the line", {12, 24}, {12, 20}, 1, {}, {}},
        {"released between items", {12, 24}, {17, 24}, 1, {}, {}},
        {"on a disabled item", {20, 24}, {20, 24}, 1, {}, {231}},
        {"after the items", {60, 24}, {60, 24}, 1, {}, {}},
    };
    for (const ClickCase& c : cases) {
        CommandSet off;
        for (uint16_t d : c.disabled) off.Add(d);
        DisableCommands(off);
        app.DesktopView()->helpContext = 5;
        // The second report has no button held, which is the release.
        driver.Buttons(c.press.x, c.press.y, c.button).Buttons(c.release.x, c.release.y, 0);
        Commands got = RunScript(app, driver);
        EnableCommands(off);
        EXPECT_EQ(got, c.commands) << c.name;
    }
}

TEST_F(StatusLineTest, F10OpensTheMenuThroughTheStatusLine) {
    // The item's command goes on to the menu bar, which opens with its first entry highlighted.
    // Esc then leaves the menu without a choice, so Menu is the one command seen.
    driver.Key(key::F10).Checkpoint([&] { EXPECT_EQ(app.MenuBarView()->Highlighted(), 0); });
    driver.Key(key::Esc);
    EXPECT_EQ(RunScript(app, driver), (Commands{cmd::Menu}));
}

}  // namespace
}  // namespace atrel
