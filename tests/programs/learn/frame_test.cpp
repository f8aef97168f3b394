// Frames on the terminal: every row written is cleared whole whatever was there, each cell
// and each piece after Tamil is placed at its column, only changed rows are written again,
// and text wraps at blanks within its width.

#include "programs/learn/frame.h"

#include <gtest/gtest.h>

namespace atrel::learn {
namespace {

int Count(const std::string& s, const std::string& part) {
    int n = 0;
    for (size_t at = s.find(part); at != s.npos; at = s.find(part, at + 1)) ++n;
    return n;
}

TEST(Frame, CellsAreKeptInColumnOrderAndClipped) {
    Frame f(20, 3);
    f.Put(0, 10, "b");
    f.Put(0, 2, "a");
    f.Put(0, 25, "outside");
    f.Put(5, 0, "outside");
    EXPECT_EQ(f.Text(0), "  a       b");
    ASSERT_EQ(f.rows[0].cells.size(), 2u);
}

TEST(Frame, RowsAreClearedWholeAndWhatFollowsTamilIsPlacedByColumn) {
    Frame f(80, 4);
    // A row of the vowel table: each cell after a Tamil one moves to its own column.
    f.Put(0, 4, "ஈ", Style::Tamil);
    f.Put(0, 12, "கீ", Style::Tamil);
    f.Put(0, 19, "ii, I", Style::Key);
    // Text after Tamil inside one cell gets a move of its own too.
    f.Put(1, 2, "k then i gives கி, m then");
    // ASCII is counted exactly: cells that meet need no move.
    f.Put(2, 0, "ab");
    f.Put(2, 2, "cd", Style::Key);
    // The words of a Tamil phrase stay one blank apart; what follows the phrase is placed.
    f.Put(3, 45, "உயிர் எழுத்துகள் done");
    EXPECT_EQ(RenderFrame(nullptr, f, {}),
              "\x1b[?25l"
              "\x1b[1;1H\x1b[0m\x1b[K\x1b[5G\x1b[0;1mஈ\x1b[13Gகீ\x1b[20G\x1b[0;1;36mii, I\x1b[0m"
              "\x1b[2;1H\x1b[0m\x1b[K\x1b[3Gk then i gives கி\x1b[20G, m then\x1b[0m"
              "\x1b[3;1H\x1b[0m\x1b[Kab\x1b[0;1;36mcd\x1b[0m"
              "\x1b[4;1H\x1b[0m\x1b[K\x1b[46Gஉயிர் எழுத்துகள்\x1b[62G done\x1b[0m");
}

TEST(Frame, ABarRowIsClearedInItsFillWithoutRepeatingIt) {
    Frame f(10, 1);
    f.Fill(0, Style::Bar);
    f.Put(0, 1, "Atrel Learn", Style::Bar);
    EXPECT_EQ(RenderFrame(nullptr, f, {}),
              "\x1b[?25l\x1b[1;1H\x1b[0;30;47m\x1b[K\x1b[2GAtrel Learn\x1b[0m");
}

TEST(Frame, OnlyChangedRowsAreWrittenAgain) {
    Frame a(80, 4);
    a.Put(0, 0, "title");
    a.Put(2, 0, "one");
    Frame b = a;
    b.rows[2] = {};
    b.Put(2, 0, "two");
    const std::string bytes = RenderFrame(&a, b, {});
    EXPECT_NE(bytes.find("two"), std::string::npos);
    EXPECT_EQ(bytes.find("title"), std::string::npos);
    EXPECT_EQ(Count(bytes, "\x1b[K"), 1);
    EXPECT_EQ(RenderFrame(&a, a, {}).find("\x1b[K"), std::string::npos);
    // Another size: everything again.
    Frame wide(100, 4);
    wide.Put(0, 0, "title");
    EXPECT_EQ(Count(RenderFrame(&a, wide, {}), "\x1b[K"), 4);
}

TEST(Frame, CursorShownOnlyWhereAsked) {
    Frame f(80, 2);
    std::string hidden = RenderFrame(nullptr, f, {});
    EXPECT_EQ(hidden.find("\x1b[?25h"), std::string::npos);
    f.cursorRow = 1;
    f.cursorColumn = 17;
    std::string shown = RenderFrame(nullptr, f, {});
    EXPECT_NE(shown.find("\x1b[2;18H\x1b[?25h"), std::string::npos);
}

TEST(Frame, WithoutColourOnlyBoldReverseAndUnderline) {
    Frame f(80, 1);
    f.Put(0, 0, "x", Style::Wrong);
    f.Put(0, 5, "y", Style::Heading);
    std::string mono = RenderFrame(nullptr, f, {.colour = false});
    EXPECT_EQ(mono.find("\x1b[0;1;31m"), std::string::npos);
    EXPECT_NE(mono.find("\x1b[0;1;4m"), std::string::npos);
    EXPECT_NE(RenderFrame(nullptr, f, {}).find("\x1b[0;1;31m"), std::string::npos);
}

TEST(Frame, TextWrapsAtBlanksCountingCodePoints) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 100, {"one two three"}},
        {"first\nsecond part", 8, {"first", "second", "part"}},
        {"  blanks   between  ", 20, {"blanks between"}},
        {"averyveryverylongword x", 5, {"averyveryverylongword", "x"}},
        // Five code points each: two Tamil words do not fit in ten columns with the blank.
        {"தமிழ் தமிழ்", 10, {"தமிழ்", "தமிழ்"}},
        {"", 10, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace atrel::learn
