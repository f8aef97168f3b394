#include "framework/gadgets/clock_view.h"

#include <gtest/gtest.h>

#include "framework/core/palette.h"
#include "framework/dialogs/control_picture.h"

namespace atrel {
namespace {

using dlgtest::HasRows;
using dlgtest::PaintAlone;

class ClockViewTest : public ::testing::Test {
  protected:
    void SetUp() override { InstallClock(&clock); }
    void TearDown() override { InstallClock(nullptr); }
    FakeClock clock;  // 09:30:00 at 1,000,000 ms
};

TEST_F(ClockViewTest, ShowsTheTimeAndRefreshesOnlyWhenTheSecondChanges) {
    ClockView view(Rect(71, 0, 79, 1));
    EXPECT_EQ(view.Shown(), "09:30:00");
    EXPECT_FALSE(view.Update());
    clock.Advance(999);
    EXPECT_FALSE(view.Update());
    clock.Advance(1);
    EXPECT_TRUE(view.Update());
    EXPECT_EQ(view.Shown(), "09:30:01");
    EXPECT_FALSE(view.Update());
    clock.Advance(59'000);
    EXPECT_TRUE(view.Update());
    ScreenBuffer screen = PaintAlone(view);
    EXPECT_TRUE(HasRows(screen, {"09:31:00"}));
    // On its own the view takes the menu bar's normal colour.
    std::string_view pal = palette::Standard(palette::Variant::Colour);
    EXPECT_EQ(screen.At(0, 0).attr, static_cast<uint8_t>(pal[palette::app::MenuNormal - 1]));
}

TEST_F(ClockViewTest, PredictsTheNextSecondOnceItHasSeenOneChange) {
    const int64_t t0 = clock.Milliseconds();
    clock.Advance(400);  // somewhere inside second 0
    ClockView view(Rect(0, 0, 8, 1));
    EXPECT_EQ(view.NextTickMs(), t0 + 400 + ClockView::PollMs);  // phase unknown: poll
    clock.Advance(600);                                          // the change is seen on time
    EXPECT_TRUE(view.Update());
    EXPECT_EQ(view.NextTickMs(), t0 + 2000);
    clock.Advance(300);
    EXPECT_FALSE(view.Update());
    EXPECT_EQ(view.NextTickMs(), t0 + 2000);
    EXPECT_EQ(view.MsUntilNextTick(), 700);
    // A late wake-up keeps the learnt phase rather than the moment it woke.
    clock.Advance(2200);  // t0 + 3500
    EXPECT_TRUE(view.Update());
    EXPECT_EQ(view.Shown(), "09:30:03");
    EXPECT_EQ(view.NextTickMs(), t0 + 4000);
}

TEST_F(ClockViewTest, PredictedTickWithoutChangeFallsBackToPolling) {
    const int64_t t0 = clock.Milliseconds();
    ClockView view(Rect(0, 0, 8, 1));
    clock.Advance(1000);
    ASSERT_TRUE(view.Update());
    EXPECT_EQ(view.NextTickMs(), t0 + 2000);
    // The wall clock is set back by a second just as the next tick is due.
    clock.SetWallTime({2026, 12, 22, 9, 29, 59, 2});
    clock.Advance(1000);
    EXPECT_FALSE(view.Update());
    EXPECT_EQ(view.NextTickMs(), t0 + 2000 + ClockView::PollMs);
}

TEST(FormatClockTime, TwoDigitsEach) {
    EXPECT_EQ(FormatClockTime({2026, 1, 2, 7, 5, 9, 5}), "07:05:09");
    EXPECT_EQ(FormatClockTime({2026, 1, 2, 23, 59, 59, 5}), "23:59:59");
}

}  // namespace
}  // namespace atrel
