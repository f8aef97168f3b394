// Geometry of the message boxes: where the 40x9 box stands and where its buttons go.

#include <gtest/gtest.h>

#include "app/message_box.h"

namespace atrel {
namespace {

TEST(MessageBoxGeometry, CentredInTheArea) {
    struct Case {
        Point area;
        Rect expected;
    } cases[] = {
        {{80, 23}, Rect(20, 7, 60, 16)},   // the desktop of an 80x25 screen
        {{80, 25}, Rect(20, 8, 60, 17)},   // the whole application
        {{80, 48}, Rect(20, 19, 60, 28)},  // a 50-row screen's desktop
        {{39, 8}, Rect(0, 0, 40, 9)},      // smaller than the box: (-1)/2 truncates to 0
        {{37, 6}, Rect(-1, -1, 39, 8)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredMessageBoxRect(c.area), c.expected) << c.area.x << "x" << c.area.y;
}

TEST(MessageBoxGeometry, ButtonColumns) {
    EXPECT_EQ(MessageBoxButtonColumns(40, 1), (std::vector<int>{15}));
    EXPECT_EQ(MessageBoxButtonColumns(40, 2), (std::vector<int>{9, 21}));
    EXPECT_EQ(MessageBoxButtonColumns(40, 3), (std::vector<int>{3, 15, 27}));
    EXPECT_EQ(MessageBoxButtonColumns(40, 4), (std::vector<int>{-3, 9, 21, 33}));
    EXPECT_EQ(MessageBoxButtonColumns(60, 2), (std::vector<int>{19, 31}));
}

}  // namespace
}  // namespace atrel
