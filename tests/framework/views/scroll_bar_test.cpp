// The scroll bar: its parts and thumb, its picture, the announcement of user changes only,
// and the mouse, wheel and keyboard ways of changing the value.

#include "framework/views/scroll_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/clock.h"
#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/terminal/headless_driver.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/group.h"
#include "framework/views/window.h"

namespace atrel::testing {
namespace {

// An owner that records the broadcasts its children send it.
class Listener : public Group {
  public:
    Listener() : Group(Rect(0, 0, 40, 20)) {}
    void OnEvent(Event& e) override {
        // The entry is made before the group handles the event, so it holds the command and info
        // as they were sent even if handling changes the event.
        if (e.what == evt::Broadcast) heard.push_back({e.command, e.info});
        Group::OnEvent(e);
    }
    struct Heard {
        uint16_t command;
        void* info;
    };
    std::vector<Heard> heard;
    int Changes() const {
        int n = 0;
        // The comparison adds 1 or 0, so click announcements are passed over and the count covers
        // value changes alone.
        for (const Heard& h : heard) n += h.command == cmd::ScrollBarChanged;
        return n;
    }
};

// The point is in the coordinates of the view that gets the event. The Listener starts at 0,0, so
// column 10 there is the column of a bar placed at x 10.
Event MouseDownAt(Point where) {
    Event e;
    e.what = evt::MouseDown;
    e.mouse.where = where;
    e.mouse.buttons = mb::Left;
    return e;
}

TEST(ScrollBar, OrientationThumbAndParts) {
    ScrollBar vertical(Rect(0, 0, 1, 10));
    ScrollBar horizontal(Rect(0, 0, 10, 1));
    EXPECT_TRUE(vertical.Vertical());
    EXPECT_FALSE(horizontal.Vertical());
    struct Case {
        // The arrows take rows 0 and 9, which leaves the thumb rows 1 to 8, seven steps. The
        // expected rows fit 1 + value * 7 / 100 rounded to the nearest: 50 gives 3.5, rounded to
        // 4, so row 5; 99 gives 6.93, so row 8.
        int value, thumb;
    } cases[] = {{0, 1}, {100, 8}, {50, 5}, {1, 1}, {99, 8}};
    for (const Case& c : cases) {
        vertical.SetParams(c.value, 0, 100, 10, 1);
        EXPECT_EQ(vertical.ThumbPosition(), c.thumb) << c.value;
    }
    vertical.SetParams(50, 0, 100, 10, 1);
    using Part = ScrollBar::Part;
    // With the thumb on row 5, rows 1-4 page back and rows 6-8 page forward. Column 1 lies beside
    // the one-column bar and so belongs to no part.
    EXPECT_EQ(vertical.PartAt({0, 0}), Part::ArrowBack);
    EXPECT_EQ(vertical.PartAt({0, 2}), Part::PageBack);
    EXPECT_EQ(vertical.PartAt({0, 5}), Part::Thumb);
    EXPECT_EQ(vertical.PartAt({0, 7}), Part::PageForward);
    EXPECT_EQ(vertical.PartAt({0, 9}), Part::ArrowForward);
    EXPECT_EQ(vertical.PartAt({1, 5}), Part::None);
}

TEST(ScrollBar, ARangeBelowItsMinimumIsClamped) {
    ScrollBar bar(Rect(0, 0, 1, 10));
    // The arguments are value, minimum, maximum, page step and arrow step. The maximum 3 is below
    // the minimum 10 and is raised to it; the value 7 is then brought into the range 10 to 10.
    bar.SetParams(7, 10, 3, 4, 1);
    EXPECT_EQ(bar.Minimum(), 10);
    EXPECT_EQ(bar.Maximum(), 10);
    EXPECT_EQ(bar.Value(), 10);
    bar.SetRange(0, 20);
    // A value past the end is cut to the maximum as well, and puts the thumb on row 8, the last
    // one before the arrow.
    bar.SetValue(25);
    EXPECT_EQ(bar.Value(), 20);
    EXPECT_EQ(bar.ThumbPosition(), 8);
}

TEST(ScrollBar, Picture) {
    auto* window = new Window(Rect(0, 0, 20, 10), "", 0);
    auto* vertical = new ScrollBar(Rect(19, 1, 20, 6));
    auto* horizontal = new ScrollBar(Rect(2, 9, 8, 10));
    window->Add(vertical);
    window->Add(horizontal);
    // One bar stands at its minimum and the other at its maximum, so the thumb is drawn once next
    // to the first arrow and once next to the last.
    vertical->SetParams(0, 0, 10, 1, 1);
    horizontal->SetParams(10, 0, 10, 1, 1);
    ScreenBuffer buffer(20, 10);
    Canvas canvas(buffer, {0, 0}, buffer.Extent(), window);
    window->PaintChild(vertical, canvas);
    window->PaintChild(horizontal, canvas);
    std::string column;
    // The bar covers rows 1 to 5 of the window: arrow, thumb, two page cells, arrow.
    for (int y = 1; y < 6; ++y) column.push_back(static_cast<char>(buffer.At(19, y).ch));
    EXPECT_EQ(column, "\x1E\xFE\xB1\xB1\x1F");
    EXPECT_EQ(buffer.RowText(9).substr(2, 6), "\x11\xB1\xB1\xB1\xFE\x10");
    // The colours are looked up through the window. Row 3 is a page cell, while the arrow on row 1
    // and the thumb on row 2 share the other colour.
    uint8_t page = window->Attribute(4), icons = window->Attribute(5);
    EXPECT_EQ(buffer.At(19, 3).attr, page);
    EXPECT_EQ(buffer.At(19, 1).attr, icons);
    EXPECT_EQ(buffer.At(19, 2).attr, icons);
    // This window was never put on a desktop, so the test has to delete it.
    delete window;
}

TEST(ScrollBar, OnlyTheUsersChangesAreAnnounced) {
    Listener owner;
    auto* bar = new ScrollBar(Rect(10, 0, 11, 10));
    owner.Add(bar);
    bar->SetParams(5, 0, 20, 4, 1);
    // Calls made by the program stay silent; an owner that sets the value while handling a change
    // would otherwise be told of its own call.
    bar->SetValue(6);
    EXPECT_TRUE(owner.heard.empty());

    struct Case {
        int row;
        // Each case starts from 6, where the thumb is on row 3 (6 * 7 / 20 is about 2). Row 1
        // therefore pages back to 6 - 4 = 2 and row 8 pages forward to 6 + 4 = 10.
        int want;
    } cases[] = {{0, 5}, {9, 7}, {1, 2}, {8, 10}};  // arrows by 1, page areas by 4
    for (const Case& c : cases) {
        bar->SetValue(6);
        owner.heard.clear();
        Event e = MouseDownAt({10, c.row});
        owner.OnEvent(e);
        EXPECT_EQ(bar->Value(), c.want) << c.row;
        // Exactly two broadcasts, the click before the change. The info of the change is the bar
        // itself, which lets an owner with several bars tell them apart.
        ASSERT_EQ(owner.heard.size(), 2u) << c.row;
        EXPECT_EQ(owner.heard[0].command, cmd::ScrollBarClicked);
        EXPECT_EQ(owner.heard[1].command, cmd::ScrollBarChanged);
        EXPECT_EQ(owner.heard[1].info, bar);
    }
    // At the top the up arrow changes nothing, so nothing is announced but the click.
    bar->SetValue(0);
    owner.heard.clear();
    Event e = MouseDownAt({10, 0});
    owner.OnEvent(e);
    EXPECT_EQ(owner.Changes(), 0);
}

TEST(ScrollBar, WheelAndKeyboard) {
    Listener owner;
    auto* bar = new ScrollBar(Rect(10, 0, 11, 10));
    owner.Add(bar);
    bar->SetParams(10, 0, 50, 8, 2);
    Event wheel;
    wheel.what = evt::MouseWheel;
    // Here an arrow step is 2, so the value goes from 10 to 10 + 3 * 2 = 16.
    wheel.mouse.wheel = 1;  // one notch: three arrow steps
    bar->OnEvent(wheel);
    EXPECT_EQ(bar->Value(), 16);

    Event ignored = Event::MakeKey(key::Down);
    bar->OnEvent(ignored);
    EXPECT_EQ(ignored.what, evt::KeyDown);  // keys only when asked

    bar->keyboard = true;
    struct Case {
        uint16_t key;
        // The rows build on each other and must stay in this order: from 16, Down adds 2, PgDn
        // adds the page of 8, and the Ctrl keys jump to the ends of the range.
        int want;
    } cases[] = {{key::Down, 18}, {key::Up, 16},       {key::PgDn, 24},
                 {key::PgUp, 16}, {key::CtrlPgDn, 50}, {key::CtrlPgUp, 0}};
    for (const Case& c : cases) {
        Event k = Event::MakeKey(c.key);
        bar->OnEvent(k);
        // A key the bar has used is cleared, so no other view acts on it too.
        EXPECT_EQ(k.what, evt::Nothing);
        EXPECT_EQ(bar->Value(), c.want) << std::hex << c.key;
    }
    // One change from the wheel and six from the keys; SetParams and the ignored key add none.
    EXPECT_EQ(owner.Changes(), 7);

    auto* across = new ScrollBar(Rect(0, 12, 10, 13));
    owner.Add(across);
    across->keyboard = true;
    across->SetParams(5, 0, 30, 6, 1);
    // Home has to reach the minimum wherever the two keys before it left the value.
    for (uint16_t k : {key::Right, key::CtrlRight, key::Home}) {
        Event e = Event::MakeKey(k);
        across->OnEvent(e);
    }
    EXPECT_EQ(across->Value(), 0);
    Event end = Event::MakeKey(key::End);
    across->OnEvent(end);
    EXPECT_EQ(across->Value(), 30);
}

class BarApp : public Application {
  public:
    explicit BarApp(Driver& driver) : Application(driver) { Initialise(); }
};

// A vertical bar of 10 rows in a window on a running application.
class ScrollBarMouse : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallClock(&clock);
        window = new Window(Rect(0, 0, 20, 12), "", 0);
        bar = new ScrollBar(Rect(19, 1, 20, 11));
        window->Add(bar);
        app.DesktopView()->Add(window);
        // The thumb has seven steps between the arrows for a range of 70, so one row of dragging
        // is worth 10.
        bar->SetParams(0, 0, 70, 10, 1);
    }
    // The clock is a member of the fixture, so it is taken out of use before it is destroyed.
    void TearDown() override { InstallClock(nullptr); }
    Point At(int row) const { return bar->ToGlobal({0, row}); }
    void Run() {
        // Queued last, so it quits after the script's other input is used up; a script that runs
        // dry would throw out of Run instead.
        driver.PushCheckpoint([this] { app.PostEvent(Event::MakeCommand(cmd::Quit)); });
        EXPECT_NO_THROW(app.Run());
    }

    FakeClock clock;
    // Declared before the application that is built on it, so it is also destroyed after it.
    HeadlessDriver driver;
    BarApp app{driver};
    Window* window = nullptr;
    ScrollBar* bar = nullptr;
};

TEST_F(ScrollBarMouse, DraggingTheThumb) {
    driver.PushMouse(InputEvent::Kind::MouseButton, At(1).x, At(1).y, mb::Left);
    // Four rows down from row 1 makes 4 * 10 = 40.
    driver.PushMouse(InputEvent::Kind::MouseMove, At(5).x, At(5).y, mb::Left);
    driver.PushCheckpoint([this] { EXPECT_EQ(bar->Value(), 40); });
    // Row 12 is past the bar's last row 9; the drag goes on outside the bar and the value stops at
    // the maximum.
    driver.PushMouse(InputEvent::Kind::MouseMove, At(12).x, At(12).y, mb::Left);
    driver.PushMouse(InputEvent::Kind::MouseButton, At(12).x, At(12).y, 0);
    driver.PushCheckpoint([this] { EXPECT_EQ(bar->Value(), 70); });
    Run();
}

TEST_F(ScrollBarMouse, HoldingAnArrowRepeats) {
    driver.PushMouse(InputEvent::Kind::MouseButton, At(9).x, At(9).y, mb::Left);
    driver.PushCheckpoint([this] {
        // The press itself makes the first step, without any time passing. The clock moves by
        // hand, and the idle turn after it lets the loop notice.
        EXPECT_EQ(bar->Value(), 1);
        clock.Advance(450);
    });
    driver.PushIdle();
    driver.PushCheckpoint([this] {
        EXPECT_EQ(bar->Value(), 2);
        // Repeats come faster than the first one: 450 was allowed for step two, 60 is enough for
        // step three. Each advance must give a single step.
        clock.Advance(60);
    });
    driver.PushIdle();
    driver.PushMouse(InputEvent::Kind::MouseButton, At(9).x, At(9).y, 0);
    driver.PushCheckpoint([this] { EXPECT_EQ(bar->Value(), 3); });
    Run();
}

}  // namespace
}  // namespace atrel::testing
