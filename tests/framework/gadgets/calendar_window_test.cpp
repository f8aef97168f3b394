// The calendar window: date arithmetic, the month picture with today marked, and paging by
// keys and by the arrow glyphs, across year ends and up to the ends of the range.

#include "framework/gadgets/calendar_window.h"

#include <gtest/gtest.h>

#include "framework/core/clock.h"
#include "framework/core/palette.h"
#include "framework/views/desktop.h"
#include "framework/views/screen_picture.h"
#include "framework/views/view_fixture.h"

namespace atrel {
namespace {

using testing::AppTest;
using testing::AttrRuns;
using testing::ShowsRows;

TEST(CalendarDates, LeapYearsMonthLengthsAndWeekdays) {
    struct Case {
        int year, month, days, weekdayOfFirst;
    };
    const Case cases[] = {
        {2024, 2, 29, 4},                      // leap year: Thursday the 1st
        {2023, 2, 28, 3},                      // common year
        {1900, 2, 28, 4},                      // a century is not a leap year...
        {2000, 2, 29, 2},                      // ...unless it divides by 400
        {2026, 4, 30, 3},  {2026, 12, 31, 2},  // December 2026 starts on a Tuesday
        {2027, 1, 31, 5},  {1, 1, 31, 1},      // the first month of the range: a Monday
        {9999, 12, 31, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
        EXPECT_EQ(WeekdayOf(c.year, c.month, 1), c.weekdayOfFirst);
    }
    EXPECT_EQ(WeekdayOf(9999, 12, 31), 5);  // a Friday
    EXPECT_EQ(WeekdayOf(2024, 2, 29), 4);
    EXPECT_EQ(WeekdayOf(2024, 3, 1), 5);
    EXPECT_EQ(DaysInMonth(2026, 13), 0);
    EXPECT_EQ(MonthName(9), "September");
}

class CalendarTest : public AppTest {
  protected:
    CalendarTest() {
        InstallClock(&clock);  // 22 December 2026, a Tuesday
        calendar = new CalendarWindow();
        app.DesktopView()->Add(calendar);
    }
    ~CalendarTest() override { InstallClock(nullptr); }

    // The window's rows on the screen: its origin (1,1) on the desktop is screen (1,2).
    ::testing::AssertionResult Shows(const std::vector<std::string>& rows) {
        app.Redraw();
        return ShowsRows(app.Screen(), Rect(1, 2, 25, 12), rows);
    }
    std::string Colours(int row) { return AttrRuns(app.Screen(), 2 + row, 1, 25); }
    std::string YearMonth() const {
        return std::to_string(calendar->Year()) + "-" + std::to_string(calendar->Month());
    }

    FakeClock clock;
    CalendarWindow* calendar = nullptr;
};

TEST_F(CalendarTest, OpensOnTheCurrentMonthWithTodayMarked) {
    EXPECT_EQ(YearMonth(), "2026-12");
    EXPECT_TRUE(Shows({
        "╔═[■]══ Calendar ══════╗",
        "║ ▲  December 2026   ▼ ║",
        "║ Su Mo Tu We Th Fr Sa ║",
        "║        1  2  3  4  5 ║",
        "║  6  7  8  9 10 11 12 ║",
        "║ 13 14 15 16 17 18 19 ║",
        "║ 20 21 22 23 24 25 26 ║",
        "║ 27 28 29 30 31       ║",
        "║                      ║",
        "╚══════════════════════╝",
    }));
    // Cyan frame and yellow-on-cyan text; today ("Current day", the cyan set's selected
    // text) in the cells of the 22nd.
    EXPECT_EQ(Colours(0), "3F@0 3A@3 3F@4");
    EXPECT_EQ(Colours(1), "3F@0 3E@1 3F@23");
    EXPECT_EQ(Colours(6), "3F@0 3E@1 21@8 3E@10 3F@23");
    // Movable and closable only.
    EXPECT_EQ(calendar->flags, wf::Move | wf::Close);
    EXPECT_EQ(calendar->helpContext, 0);
    EXPECT_EQ(calendar->Number(), 0);
}

TEST_F(CalendarTest, LeapFebruaryHasItsTwentyNinthAndTodayOnlyInItsOwnMonth) {
    clock.SetWallTime({2024, 2, 29, 12, 0, 0, 0});
    calendar->Calendar()->ShowMonth(2024, 2);
    EXPECT_TRUE(Shows({
        "╔═[■]══ Calendar ══════╗",
        "║ ▲  February 2024   ▼ ║",
        "║ Su Mo Tu We Th Fr Sa ║",
        "║              1  2  3 ║",
        "║  4  5  6  7  8  9 10 ║",
        "║ 11 12 13 14 15 16 17 ║",
        "║ 18 19 20 21 22 23 24 ║",
        "║ 25 26 27 28 29       ║",
        "║                      ║",
        "╚══════════════════════╝",
    }));
    EXPECT_EQ(Colours(7), "3F@0 3E@1 21@14 3E@16 3F@23");
    // The same day number in another month is not today.
    calendar->Calendar()->ShowMonth(2023, 2);
    EXPECT_TRUE(Shows({
        "╔═[■]══ Calendar ══════╗",
        "║ ▲  February 2023   ▼ ║",
        "║ Su Mo Tu We Th Fr Sa ║",
        "║           1  2  3  4 ║",
        "║  5  6  7  8  9 10 11 ║",
        "║ 12 13 14 15 16 17 18 ║",
        "║ 19 20 21 22 23 24 25 ║",
        "║ 26 27 28             ║",
        "║                      ║",
        "╚══════════════════════╝",
    }));
    for (int row = 3; row <= 7; ++row) EXPECT_EQ(Colours(row), "3F@0 3E@1 3F@23") << row;
}

TEST_F(CalendarTest, SixWeekMonthUsesEveryRow) {
    calendar->Calendar()->ShowMonth(2026, 8);  // 31 days from a Saturday
    app.Redraw();
    EXPECT_EQ(testing::RowText(app.Screen(), 5, 1, 25), "║                    1 ║");
    EXPECT_EQ(testing::RowText(app.Screen(), 10, 1, 25), "║ 30 31                ║");
}

TEST_F(CalendarTest, KeysPageThroughTheMonthsAcrossYearEnds) {
    struct Step {
        uint16_t key;
        const char* after;
    };
    const Step steps[] = {
        {0x4E2B, "2027-1"},      // + on the keypad: over the year end
        {0x0D2B, "2027-2"},      // + on the main keyboard
        {key::PgUp, "2027-1"},   //
        {key::Up, "2026-12"},    // back over the year end
        {0x0C2D, "2026-11"},     // -
        {key::Down, "2026-12"},  //
        {key::PgDn, "2027-1"},   //
    };
    for (const Step& s : steps) {
        driver.Key(s.key).Checkpoint(
            [&, want = std::string(s.after)] { EXPECT_EQ(YearMonth(), want); });
    }
    driver.Checkpoint([&] {
        EXPECT_TRUE(ShowsRows(app.Screen(), Rect(1, 3, 25, 4), {"║ ▲   January 2027   ▼ ║"}));
    });
    RunUntilQuit();
}

TEST_F(CalendarTest, ArrowGlyphsPageWhenClickedAndRepeatWhileHeld) {
    const Point previous{3, 3};  // ▲: view column 1 of row 0, the view being at screen (2,3)
    const Point next{22, 3};     // ▼: view column 20
    driver.Click(next.x, next.y)
        .Checkpoint([&] { EXPECT_EQ(YearMonth(), "2027-1"); })
        .Click(previous.x, previous.y)
        .Click(previous.x - 1, previous.y)  // the blank beside the arrow counts too
        .Checkpoint([&] { EXPECT_EQ(YearMonth(), "2026-11"); })
        .Click(12, 3)  // the heading itself does nothing
        .Checkpoint([&] { EXPECT_EQ(YearMonth(), "2026-11"); })
        // Held on ▼: a step at once, then one for each repeat.
        .Buttons(next.x, next.y, mb::Left)
        .Checkpoint([&] {
            EXPECT_EQ(YearMonth(), "2026-12");
            clock.Advance(400);
        })
        .Pause()
        .Checkpoint([&] {
            EXPECT_EQ(YearMonth(), "2027-1");
            clock.Advance(50);
        })
        .Pause()
        .Buttons(next.x, next.y, 0)
        .Checkpoint([&] { EXPECT_EQ(YearMonth(), "2027-2"); });
    RunUntilQuit();
}

TEST_F(CalendarTest, PagingStopsAtTheEndsOfTheRange) {
    CalendarView* view = calendar->Calendar();
    view->ShowMonth(9999, 11);
    EXPECT_TRUE(view->StepMonths(1));
    EXPECT_FALSE(view->StepMonths(1));
    EXPECT_EQ(YearMonth(), "9999-12");
    view->ShowMonth(1, 2);
    EXPECT_FALSE(view->StepMonths(-3));
    EXPECT_EQ(YearMonth(), "1-1");
    view->ShowMonth(12000, 0);
    EXPECT_EQ(YearMonth(), "9999-1");
    EXPECT_TRUE(view->StepMonths(-12 * 3));
    EXPECT_EQ(YearMonth(), "9996-1");
}

}  // namespace
}  // namespace atrel
