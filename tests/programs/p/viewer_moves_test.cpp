/*
 * Checks the way from a key to a new view. MoveForKey turns a key code into a Move; ApplyMove
 * carries it out on a text position counted in lines, and ImagePosition does the same for page
 * images. Both change the position in place and return whether anything changed.
 */
#include "programs/p/viewer_moves.h"

#include <gtest/gtest.h>

#include "framework/core/keys.h"

namespace atrel::p {
namespace {

TEST(ViewerMovesTest, Keys) {
    // In the codes written as numbers the low byte is the character: 0x71 is q, 0x7A is z and 3 is
    // Ctrl+C.
    const std::pair<uint16_t, Move> cases[] = {
        {key::Esc, Move::Leave},        {0x1071, Move::Leave},  // q
        {0x2E03, Move::Leave},                                  // Ctrl+C
        {key::PgDn, Move::Forward},     {key::PgUp, Move::Back},
        {key::Down, Move::LineForward}, {key::Right, Move::PageForward},
        {key::End, Move::Last},         {0x2C7A, Move::Zoom},  // z
        {0x1E61, Move::None},                                  // a
    };
    for (const auto& [k, move] : cases) EXPECT_EQ(MoveForKey(k), move) << std::hex << k;
}

TEST(ViewerMovesTest, PagerStopsAtTheLastScreen) {
    // Fifty lines on screens of 24 rows start at 0, 24 and 48. The last screen keeps its start at
    // 48 and shows two lines, so Forward does not stop at 26.
    PagerPosition p{0, 50, 24};
    EXPECT_TRUE(ApplyMove(p, Move::Forward));
    EXPECT_TRUE(ApplyMove(p, Move::Forward));
    EXPECT_EQ(p.top, 48u);
    EXPECT_FALSE(ApplyMove(p, Move::Forward));
    EXPECT_FALSE(ApplyMove(p, Move::LineForward));
    EXPECT_TRUE(ApplyMove(p, Move::LineBack));
    EXPECT_EQ(p.top, 47u);
    // Back goes a full screen from wherever the top is, 47 - 24 = 23, and does not snap to a
    // multiple of 24.
    EXPECT_TRUE(ApplyMove(p, Move::Back));
    EXPECT_EQ(p.top, 23u);
    EXPECT_TRUE(ApplyMove(p, Move::First));
    EXPECT_FALSE(ApplyMove(p, Move::Back));
}

TEST(ViewerMovesTest, PageImages) {
    // Three pages; zoomed, a page is 1000 rows and the screen shows 400 of them.
    struct Case {
        // The values are page, zoomed and top row.
        ImagePosition before;
        Move move;
        ImagePosition after;
        bool changed;
    } cases[] = {
        {{0, false, 0}, Move::Forward, {1, false, 0}, true},
        {{0, false, 0}, Move::LineForward, {1, false, 0}, true},
        {{2, false, 0}, Move::Forward, {2, false, 0}, false},
        {{0, false, 0}, Move::Back, {0, false, 0}, false},
        {{1, false, 0}, Move::Last, {2, false, 0}, true},
        {{1, false, 0}, Move::Zoom, {1, true, 0}, true},
        {{1, true, 300}, Move::Zoom, {1, false, 0}, true},
        {{0, true, 0}, Move::Forward, {0, true, 400}, true},
        {{0, true, 400}, Move::Forward, {0, true, 600}, true},  // the page's last screen
        {{0, true, 600}, Move::Forward, {1, true, 0}, true},    // then the next page's top
        {{1, true, 0}, Move::Back, {0, true, 600}, true},       // back to the previous bottom
        {{0, true, 0}, Move::Back, {0, true, 0}, false},
        {{0, true, 0}, Move::LineForward, {0, true, 100}, true},
        {{0, true, 600}, Move::LineForward, {0, true, 600}, false},
        {{0, true, 500}, Move::PageForward, {1, true, 0}, true},
        {{2, true, 900}, Move::LineBack, {2, true, 500}, true},  // a larger screen since
    };
    for (const Case& c : cases) {
        ImagePosition p = c.before;
        // The lowest top row is 1000 - 400 = 600, so Forward from 400 stops there and not at 800.
        // A top of 900 is first brought down to 600, and LineBack then takes 100 off, giving 500.
        EXPECT_EQ(p.Apply(c.move, 3, 1000, 400), c.changed)
            << c.before.page << "/" << c.before.top << " move " << static_cast<int>(c.move);
        EXPECT_EQ(p.page, c.after.page) << static_cast<int>(c.move);
        EXPECT_EQ(p.zoomed, c.after.zoomed) << static_cast<int>(c.move);
        EXPECT_EQ(p.top, c.after.top) << c.before.top << " move " << static_cast<int>(c.move);
    }
}

}  // namespace
}  // namespace atrel::p
