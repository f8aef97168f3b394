// The desktop: tile and cascade geometry as tables, their application to the windows, and
// cycling through the windows with Next and Prev.

#include <gtest/gtest.h>

#include "framework/views/background.h"
#include "framework/views/view_fixture.h"

namespace atrel::testing {
namespace {

TEST(DesktopGeometry, TileIsANearSquareGrid) {
    // Cells fill column by column, top to bottom. Edges are rounded down from the exact division:
    // 80 columns in three give 0, 26, 53, 80, and 23 rows in three give 0, 7, 15, 23, so tiles
    // meet without gaps and the last one takes the remainder. Windows that do not fit an even grid
    // go to the right: five make columns of two and three.
    const Rect area(0, 0, 80, 23);
    struct Case {
        int count;
        std::vector<Rect> rects;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {Rect(0, 0, 80, 23)}},
        {2, {Rect(0, 0, 80, 11), Rect(0, 11, 80, 23)}},
        {3, {Rect(0, 0, 80, 7), Rect(0, 7, 80, 15), Rect(0, 15, 80, 23)}},
        {4, {Rect(0, 0, 40, 11), Rect(0, 11, 40, 23), Rect(40, 0, 80, 11), Rect(40, 11, 80, 23)}},
        {5,
         {Rect(0, 0, 40, 11), Rect(0, 11, 40, 23), Rect(40, 0, 80, 7), Rect(40, 7, 80, 15),
          Rect(40, 15, 80, 23)}},
        {9,
         {Rect(0, 0, 26, 7), Rect(0, 7, 26, 15), Rect(0, 15, 26, 23), Rect(26, 0, 53, 7),
          Rect(26, 7, 53, 15), Rect(26, 15, 53, 23), Rect(53, 0, 80, 7), Rect(53, 7, 80, 15),
          Rect(53, 15, 80, 23)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Desktop::TileRects(c.count, area), c.rects);
    }
    // Ten windows: three columns, the right-most holding four.
    std::vector<Rect> ten = Desktop::TileRects(10, area);
    // Stops the test before the indexing below if the count is wrong. Index 6 is the top of the
    // third column, after two columns of three; its four tiles split 23 rows at 5, 11 and 17.
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten[6], Rect(53, 0, 80, 5));
    EXPECT_EQ(ten[9], Rect(53, 17, 80, 23));
}

TEST(DesktopGeometry, CascadeStepsOneRowAndColumn) {
    // The bottom right corner stays fixed while the top left moves, so each window is one row and
    // one column smaller than the one before. In the second call the height allows 8 - 6 = 2 steps
    // and the width 20 - 16 = 4; the smaller limit wins, and the fourth window repeats the third's
    // place.
    EXPECT_EQ(Desktop::CascadeRects(3, Rect(0, 0, 80, 23), {16, 6}),
              (std::vector<Rect>{Rect(0, 0, 80, 23), Rect(1, 1, 80, 23), Rect(2, 2, 80, 23)}));
    // Steps stop where the front window would get smaller than the minimum.
    EXPECT_EQ(Desktop::CascadeRects(4, Rect(0, 0, 20, 8), {16, 6}),
              (std::vector<Rect>{Rect(0, 0, 20, 8), Rect(1, 1, 20, 8), Rect(2, 2, 20, 8),
                                 Rect(2, 2, 20, 8)}));
}

class DesktopTest : public AppTest {
  protected:
    // Every window starts with the same bounds, so one that an arrangement skipped is recognised
    // by still having Rect(3, 3, 40, 15).
    Window* Tileable(const std::string& title) {
        Window* w = AddWindow(Rect(3, 3, 40, 15), title);
        w->options |= opt::Tileable;
        return w;
    }
};

TEST_F(DesktopTest, TileAndCascadeArrangeTheVisibleTileableWindows) {
    Window* a = Tileable("a");
    Window* b = Tileable("b");
    Window* hidden = Tileable("hidden");
    hidden->Hide();
    Window* plain = AddWindow(Rect(3, 3, 40, 15), "calculator");  // not tileable
    Window* front = Tileable("front");
    EXPECT_TRUE(app.DesktopView()->HasTileableWindow());

    app.PostEvent(Event::MakeCommand(cmd::Tile));
    // The checks run inside the loop started by RunUntilQuit, not here, which is why the windows
    // are hidden only after that call.
    driver.Checkpoint([&] {
        EXPECT_EQ(front->Bounds(), Rect(0, 0, 80, 7));  // the front-most takes the first tile
        EXPECT_EQ(b->Bounds(), Rect(0, 7, 80, 15));
        EXPECT_EQ(a->Bounds(), Rect(0, 15, 80, 23));
        EXPECT_EQ(hidden->Bounds(), Rect(3, 3, 40, 15));
        EXPECT_EQ(plain->Bounds(), Rect(3, 3, 40, 15));
        // Posted from within the checkpoint, so that the first arrangement has been checked before
        // the second replaces it.
        app.PostEvent(Event::MakeCommand(cmd::Cascade));
    });
    driver.Checkpoint([&] {
        EXPECT_EQ(a->Bounds(), Rect(0, 0, 80, 23));  // the back-most at the top left
        EXPECT_EQ(b->Bounds(), Rect(1, 1, 80, 23));
        EXPECT_EQ(front->Bounds(), Rect(2, 2, 80, 23));
    });
    RunUntilQuit();
    // The calculator window is still visible, but without the Tileable option it does not count.
    front->Hide();
    a->Hide();
    b->Hide();
    EXPECT_FALSE(app.DesktopView()->HasTileableWindow());
}

TEST_F(DesktopTest, NextAndPrevCycleThroughTheVisibleWindows) {
    Window* w1 = AddWindow(Rect(0, 0, 30, 10), "1");
    Window* clip = AddWindow(Rect(0, 0, 30, 10), "clip");
    clip->Hide();
    Window* w2 = AddWindow(Rect(0, 0, 30, 10), "2");
    Window* w3 = AddWindow(Rect(0, 0, 30, 10), "3");
    Desktop* d = app.DesktopView();
    // Titles of the visible windows from front to back. The cast skips children that are not
    // windows, such as the background.
    auto order = [&] {
        std::string s;
        for (View* v : d->Children())
            if (auto* w = dynamic_cast<Window*>(v); w != nullptr && w->Visible()) s += w->Title(10);
        return s;
    };
    EXPECT_EQ(order(), "321");
    Event next = Event::MakeCommand(cmd::Next);
    // The hidden window lies between "2" and "1" and is passed over: "321" becomes "132".
    app.OnEvent(next);  // F6: the back-most comes to the front
    EXPECT_EQ(order(), "132");
    EXPECT_EQ(d->Current(), w1);
    Event prev = Event::MakeCommand(cmd::Prev);
    app.OnEvent(prev);  // Shift+F6: the current one goes to the back
    EXPECT_EQ(order(), "321");
    EXPECT_EQ(d->Current(), w3);
    // A window sent to the back must still stop in front of the background, which stays the last
    // child.
    EXPECT_EQ(d->Children().back(), d->BackgroundView());
    (void)w2;
}

}  // namespace
}  // namespace atrel::testing
