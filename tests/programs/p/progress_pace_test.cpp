/*
 * Checks when a progress display is due, from times passed in rather than a real clock, and how
 * its percentage is worked out.
 */
#include "programs/p/progress_pace.h"

#include <gtest/gtest.h>

namespace atrel::p {
namespace {

TEST(ProgressPaceTest, NothingForHalfASecondThenTenTimesASecondAtMost) {
    ProgressPace pace(1000);
    // Each wait counts from the last showing: after 1500, 1599 is too early and 1600 is due.
    const std::pair<int64_t, bool> steps[] = {
        {1000, false}, {1499, false}, {1500, true},  {1550, false},
        {1599, false}, {1600, true},  {1601, false}, {2500, true},
    };
    for (const auto& [now, due] : steps) EXPECT_EQ(pace.Due(now), due) << now;
    EXPECT_TRUE(pace.Shown());
    EXPECT_FALSE(ProgressPace(0).Shown());
}

TEST(ProgressPaceTest, Percentages) {
    EXPECT_EQ(Percent(0, 200), "0%");
    // 49.5 is cut, not rounded.
    EXPECT_EQ(Percent(99, 200), "49%");
    EXPECT_EQ(Percent(200, 200), "100%");
    EXPECT_EQ(Percent(300, 200), "100%");
    EXPECT_EQ(Percent(0, 0), "100%");
    EXPECT_EQ(Percent(size_t{30} << 20, size_t{30} << 20), "100%");
}

}  // namespace
}  // namespace atrel::p
