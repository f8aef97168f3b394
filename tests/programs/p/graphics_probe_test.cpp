/*
 * Checks how a terminal is asked about its graphics and how its answers are read. The queries go
 * out as one string closed by an attributes request, whose reply tells the parser that the round
 * is over. The parser takes bytes in pieces of any size, gathers what it recognises in Replies(),
 * and hands back the rest through TakeOther(). NextRound() must come between two rounds, so that
 * the second waits for its own attributes reply.
 */
#include "programs/p/graphics_probe.h"

#include <gtest/gtest.h>

namespace atrel::p {
namespace {

TEST(GraphicsProbeTest, TheQueryEndsWithTheAttributesRequest) {
    const std::string bytes = GraphicsProbeBytes();
    EXPECT_EQ(bytes.rfind("\x1b_G", 0), 0u);
    EXPECT_NE(bytes.find("\x1b[14t"), std::string::npos);
    // The attributes request goes last: terminals answer in order, so its reply means that no
    // earlier query is still to be answered.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x1b[c");
}

TEST(GraphicsProbeTest, TheKittyQueryIsForTerminalsThatAreNoMultiplexer) {
    struct Case {
        const char* tmux;
        const char* sty;
        const char* term;
        const char* name;
        bool allowed;
    } cases[] = {
        {nullptr, nullptr, "xterm-256color", "", true},
        {nullptr, nullptr, "xterm-kitty", "kitty(0.26.5)", true},
        {nullptr, nullptr, "xterm-256color", "tmux 3.3a", false},  // what tmux answers
        {nullptr, nullptr, "xterm-256color", "Screen", false},
        {"/tmp/tmux-0/default,1,0", nullptr, "xterm-256color", "", false},
        {nullptr, "1234.pts-0", "xterm", "", false},
        {nullptr, nullptr, "screen-256color", "", false},
        {nullptr, nullptr, "tmux-256color", "", false},
        {nullptr, nullptr, "linux", "", false},
        {"", nullptr, nullptr, "", true},  // an empty TMUX is none
    };
    for (const Case& c : cases) {
        // Static, so that the lambda can read it without a capture and still convert to a plain
        // function pointer.
        static const Case* current = nullptr;
        current = &c;
        const auto lookup = [](const char* name) -> const char* {
            const std::string_view n = name;
            return n == "TMUX"   ? current->tmux
                   : n == "STY"  ? current->sty
                   : n == "TERM" ? current->term
                                 : nullptr;
        };
        EXPECT_EQ(KittyQueryAllowed(lookup, c.name), c.allowed)
            << (c.term ? c.term : "-") << " " << c.name;
    }
    // With false the kitty query is left out.
    EXPECT_EQ(GraphicsProbeBytes(false).find("\x1b_G"), std::string::npos);
    EXPECT_EQ(TerminalNameQuery(), "\x1b[>0q\x1b[c");
}

TEST(GraphicsProbeTest, Replies) {
    struct Case {
        // Size reports give height before width: 4;600;800 sets a window width of 800, and 6;20;10
        // a cell height of 20.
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
        // A refused or unsuccessful reply is still consumed, so it never passes for typed keys.
        EXPECT_EQ(parser.TakeOther(), "") << c.replies;
    }
}

TEST(GraphicsProbeTest, SplitRepliesJoinAndKeysTypedMeanwhileAreKept) {
    // Page Down, ESC [6~, starts like a cell size report, ESC [6;20;10t, so only the bytes after
    // the 6 tell a key from a reply. Feeding single bytes splits every sequence at every point.
    const std::string stream = "q\x1b_Gi=31;OK\x1b\\\x1b[6~\x1b[?62;4c ";
    GraphicsProbeParser parser;
    for (char c : stream) parser.Feed(std::string(1, c));
    EXPECT_TRUE(parser.Replies().kitty);
    EXPECT_TRUE(parser.Replies().sixel);
    EXPECT_EQ(parser.TakeOther(), "q\x1b[6~ ");
    // Taking the keys empties the store, so none is delivered twice.
    EXPECT_EQ(parser.TakeOther(), "");
}

TEST(GraphicsProbeTest, TheTerminalsNameIsAReplyAndEachRoundWaitsForItsAttributes) {
    GraphicsProbeParser parser;
    parser.Feed("\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c");
    EXPECT_EQ(parser.Replies().terminalName, "tmux 3.3a");
    EXPECT_TRUE(parser.Replies().done);
    parser.NextRound();
    EXPECT_FALSE(parser.Replies().done);
    // This name ends with BEL, the first with ESC \; both endings are accepted, and the later name
    // replaces the earlier.
    parser.Feed("\x1bP>|xterm(379)\x07\x1b[?64;4c");
    EXPECT_EQ(parser.Replies().terminalName, "xterm(379)");
    EXPECT_TRUE(parser.Replies().done);
    EXPECT_TRUE(parser.Replies().sixel);
    EXPECT_EQ(parser.TakeOther(), "");
}

}  // namespace
}  // namespace atrel::p
