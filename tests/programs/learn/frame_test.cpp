// Frames on the terminal: every row written is cleared to its end whatever was there, only
// changed rows are written again, and text wraps at blanks within its width.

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

TEST(Frame, EveryRowIsClearedToItsEndAndEachCellPlaced) {
    Frame f(80, 3);
    f.Put(0, 4, "வணக்கம்", Style::Tamil);
    f.Put(0, 20, "hello");
    const std::string bytes = RenderFrame(nullptr, f, {});
    // Row 1: both cells placed by their own cursor moves, then cleared to the end.
    EXPECT_NE(bytes.find("\x1b[1;5H"), std::string::npos);
    EXPECT_NE(bytes.find("\x1b[1;21H"), std::string::npos);
    // Each empty row is cleared too; row 1 clears once before its first cell and after each.
    EXPECT_NE(bytes.find("\x1b[2;1H\x1b[0m\x1b[K"), std::string::npos);
    EXPECT_NE(bytes.find("\x1b[3;1H\x1b[0m\x1b[K"), std::string::npos);
    EXPECT_EQ(Count(bytes, "\x1b[K"), 3 + 2);
    EXPECT_NE(bytes.find("வணக்கம்"), std::string::npos);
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
