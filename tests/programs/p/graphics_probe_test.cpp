/*
 * Checks the query that asks a terminal about its graphics and the parser that sorts what comes
 * back. The parser takes bytes in pieces of any size, gathers the answers it knows in
 * GraphicsReplies and hands the rest out through TakeOther. The attributes reply closes the
 * exchange, so done stays false until it arrives.
 */
#include "programs/p/graphics_probe.h"

#include <gtest/gtest.h>

namespace atrel::p {
namespace {

TEST(GraphicsProbeTest, TheQueryEndsWithTheAttributesRequest) {
    const std::string bytes = GraphicsProbeBytes();
    EXPECT_EQ(bytes.rfind("\x1b_G", 0), 0u);
    EXPECT_NE(bytes.find("\x1b[14t"), std::string::npos);
    // Terminals answer requests in order, so the attributes reply, asked for last, tells that no
    // earlier answer is still to come.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x1b[c");
}

TEST(GraphicsProbeTest, Replies) {
    // Size reports give height before width: 4;600;800 is a window 800 wide, and 6;20;10 is a cell
    // 20 high.
    struct Case {
        std::string replies;
        bool kitty, sixel, done;
        int windowWidth, cellHeight, registers;
    } cases[] = {
        {"\x1b[?62;4;22c", false, true, true, 0, 0, 0},
        {"\x1b[?1;2c", false, false, true, 0, 0, 0},
        {"\x1b[?64;14c", false, false, true, 0, 0, 0},  // 14 is not 4
        {"\x1b_Gi=31;OK\x1b\\\x1b[4;600;800t\x1b[6;20;10t\x1b[?62;c", true, false, true, 800, 20,
         0},
        {"\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;c", false, false, true, 0, 0, 0},
        {"\x1b[4;600;800t", false, false, false, 800, 0, 0},  // no DA1 yet: keep waiting
        {"\x1b[?1;0;16S\x1b[?62;4c", false, true, true, 0, 0, 16},
        {"\x1b[?1;3;0S\x1b[?62c", false, false, true, 0, 0, 0},  // "no sixel here"
    };
    for (const Case& c : cases) {
        GraphicsProbeParser parser;
        parser.Feed(c.replies);
        const GraphicsReplies& r = parser.Replies();
        EXPECT_EQ(r.kitty, c.kitty) << c.replies;
        EXPECT_EQ(r.sixel, c.sixel) << c.replies;
        EXPECT_EQ(r.done, c.done) << c.replies;
        EXPECT_EQ(r.windowWidthPx, c.windowWidth) << c.replies;
        EXPECT_EQ(r.cellHeightPx, c.cellHeight) << c.replies;
        EXPECT_EQ(r.colourRegisters, c.registers) << c.replies;
        EXPECT_EQ(parser.TakeOther(), "") << c.replies;
    }
}

TEST(GraphicsProbeTest, SplitRepliesJoinAndKeysTypedMeanwhileAreKept) {
    const std::string stream = "q\x1b_Gi=31;OK\x1b\\\x1b[6~\x1b[?62;4c ";
    GraphicsProbeParser parser;
    // Byte by byte, the parser must keep half a sequence between calls. The key ESC [6~ begins
    // like the cell report ESC [6;20;10t, so only later bytes tell them apart.
    for (char c : stream) parser.Feed(std::string(1, c));
    EXPECT_TRUE(parser.Replies().kitty);
    EXPECT_TRUE(parser.Replies().sixel);
    EXPECT_EQ(parser.TakeOther(), "q\x1b[6~ ");
    EXPECT_EQ(parser.TakeOther(), "");
}

}  // namespace
}  // namespace atrel::p
