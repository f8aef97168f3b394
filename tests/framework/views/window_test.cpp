// Window behaviour on the desktop: keyboard and mouse moves and resizes, zoom, the frame's
// icons, selection by number and by click.

#include <gtest/gtest.h>

#include "framework/views/view_fixture.h"

namespace atrel::testing {
namespace {

class WindowTest : public AppTest {};

TEST_F(WindowTest, KeyboardMoveAndResize) {
    constexpr uint16_t Shift = shift::LeftShift;
    struct Case {
        const char* name;
        std::vector<std::pair<uint16_t, uint16_t>> keys;  // code, modifiers
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"arrows move, Enter keeps",
         {{key::Right, 0}, {key::Right, 0}, {key::Down, 0}, {key::Enter, 0}},
         Rect(12, 6, 42, 16)},
        {"Shift+arrows resize",
         {{key::Left, Shift}, {key::Up, Shift}, {key::Up, Shift}, {key::Enter, 0}},
         Rect(10, 5, 39, 13)},
        {"Esc restores", {{key::Right, 0}, {key::Down, Shift}, {key::Esc, 0}}, Rect(10, 5, 40, 15)},
        {"not below the minimum size",
         {{key::Left, Shift}, {key::Left, Shift}, {key::Enter, 0}},
         Rect(10, 5, 26, 15)},
        {"the top line never goes above the desktop",
         {{key::Up, 0},
          {key::Up, 0},
          {key::Up, 0},
          {key::Up, 0},
          {key::Up, 0},
          {key::Up, 0},
          {key::Enter, 0}},
         Rect(10, 0, 40, 10)},
        {"other keys are dropped while sizing",
         {{'a', 0}, {key::F5, 0}, {key::Right, 0}, {key::Enter, 0}},
         Rect(11, 5, 41, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window* w = AddWindow(Rect(10, 5, 40, 15), "w");
        w->growMode = 0;
        if (std::string(c.name).find("minimum") != std::string::npos) {
            w->SetBounds(Rect(10, 5, 27, 15));
        }
        driver.Checkpoint([&] { app.PostEvent(Event::MakeCommand(cmd::Resize)); });
        for (auto [code, mods] : c.keys) driver.Key(code, mods);
        driver.Checkpoint([&, w] {
            EXPECT_EQ(w->Bounds(), c.expected);
            EXPECT_FALSE(w->Has(state::Dragging));
        });
        RunUntilQuit();
        DestroyView(w);
    }
}

TEST_F(WindowTest, ZoomFillsTheDesktopAndComesBack) {
    Window* w = AddWindow(Rect(10, 5, 40, 15), "w");
    app.PostEvent(Event::MakeCommand(cmd::Zoom));
    driver.Checkpoint([&] {
        EXPECT_EQ(w->Bounds(), Rect(0, 0, 80, 23));
        EXPECT_TRUE(w->IsZoomed());
        app.PostEvent(Event::MakeCommand(cmd::Zoom));
    });
    driver.Checkpoint([&] { EXPECT_EQ(w->Bounds(), Rect(10, 5, 40, 15)); });
    RunUntilQuit();
    // A window without the zoom flag ignores the command.
    w->flags = wf::Move;
    Event z = Event::MakeCommand(cmd::Zoom);
    app.OnEvent(z);
    EXPECT_EQ(w->Bounds(), Rect(10, 5, 40, 15));
}

TEST_F(WindowTest, MouseOnTheFrame) {
    Window* w = AddWindow(Rect(10, 5, 40, 15), "w");  // screen rows 6-15
    // Drag the top line by (+5, +2).
    driver.Buttons(20, 6, 1).Move(22, 7, 1).Move(25, 8, 1).Buttons(25, 8, 0);
    driver.Checkpoint([&] { EXPECT_EQ(w->Bounds(), Rect(15, 7, 45, 17)); });
    // Drag the bottom-right corner (screen 44,17) to (49,19).
    driver.Buttons(44, 17, 1).Move(49, 19, 1).Buttons(49, 19, 0);
    driver.Checkpoint([&] { EXPECT_EQ(w->Bounds(), Rect(15, 7, 50, 19)); });
    // Double click on the top line zooms.
    driver.Click(30, 8).Click(30, 8);
    driver.Checkpoint([&] { EXPECT_EQ(w->Bounds(), Rect(0, 0, 80, 23)); });
    // The zoom icon restores.
    driver.Click(76, 1);
    driver.Checkpoint([&] { EXPECT_EQ(w->Bounds(), Rect(15, 7, 50, 19)); });
    // Pressing the close icon and releasing elsewhere does nothing; a full click closes.
    driver.Buttons(18, 8, 1).Move(25, 8, 1).Buttons(25, 8, 0);
    driver.Checkpoint([&] { EXPECT_EQ(app.DesktopView()->Current(), w); });
    driver.Click(18, 8);
    driver.Checkpoint([&] { EXPECT_EQ(app.DesktopView()->Current(), nullptr); });
    RunUntilQuit();
}

// A release the terminal never sent must not hold the drag: a key ends it, Esc puts the
// window back, and any other key is handled as usual afterwards.
TEST_F(WindowTest, AKeyEndsAMouseDragWhoseReleaseNeverCame) {
    Window* other = AddWindow(Rect(50, 10, 70, 20), "other", 2);
    Window* w = AddWindow(Rect(10, 5, 40, 15), "w", 1);  // screen rows 6-15
    driver.Buttons(20, 6, 1).Move(25, 8, 1).Key(key::Esc);
    driver.Checkpoint([&] {
        EXPECT_EQ(w->Bounds(), Rect(10, 5, 40, 15)) << "Esc cancels the move";
        EXPECT_FALSE(w->Has(state::Dragging));
    });
    driver.Buttons(25, 8, 0);                                // the late release of the first press
    driver.Buttons(22, 6, 1).Move(27, 8, 1).Key(key::Alt2);  // not a double click
    driver.Checkpoint([&] {
        EXPECT_EQ(w->Bounds(), Rect(15, 7, 45, 17)) << "the move is kept";
        EXPECT_EQ(app.DesktopView()->Current(), other) << "the key is handled";
    });
    RunUntilQuit();
}

TEST_F(WindowTest, AClickIntoAnInactiveWindowSelectsItAndReachesTheViewUnderTheMouse) {
    Log log;
    Window* w1 = AddWindow(Rect(0, 0, 30, 10), "one");
    auto* p = new Probe(Rect(1, 1, 29, 9), "inside", &log);
    w1->Add(p);
    Window* w2 = AddWindow(Rect(40, 0, 70, 10), "two");
    // Where w1's close icon would be: the activating click neither closes nor zooms.
    driver.Click(3, 1);
    driver.Checkpoint([&] {
        EXPECT_EQ(app.DesktopView()->Current(), w1);
        app.DesktopView()->SetCurrent(w2);
    });
    driver.Click(5, 4);
    driver.Checkpoint([&] {
        EXPECT_EQ(app.DesktopView()->Current(), w1);
        EXPECT_EQ(app.DesktopView()->Children().front(), w1);
        EXPECT_EQ(log, (Log{"inside:down", "inside:up"}));
    });
    // A click on the desktop background changes nothing.
    driver.Click(35, 20);
    driver.Checkpoint([&] { EXPECT_EQ(app.DesktopView()->Current(), w1); });
    RunUntilQuit();
    DestroyView(w1);
}

TEST_F(WindowTest, AltDigitSelectsTheWindowWithThatNumber) {
    Window* w1 = AddWindow(Rect(0, 0, 30, 10), "one", 1);
    Window* w2 = AddWindow(Rect(5, 5, 30, 10), "two", 2);
    Window* w12 = AddWindow(Rect(5, 5, 30, 10), "twelve", 12);
    driver.Key(key::Alt1);
    driver.Checkpoint([&] { EXPECT_EQ(app.DesktopView()->Current(), w1); });
    driver.Key(key::Alt2);
    driver.Checkpoint([&] { EXPECT_EQ(app.DesktopView()->Current(), w2); });
    driver.Key(key::Alt3);  // no such window: nothing changes
    driver.Checkpoint([&] {
        EXPECT_EQ(app.DesktopView()->Current(), w2);
        w1->Hide();
    });
    driver.Key(key::Alt1);  // a hidden window does not select itself
    driver.Checkpoint([&] { EXPECT_EQ(app.DesktopView()->Current(), w2); });
    RunUntilQuit();
    (void)w12;
}

}  // namespace
}  // namespace atrel::testing
