/*
 * Checks how static text is split into rows and how those rows are painted. The layout function is
 * tested first as a plain call from text, width and height to a list of strings, so wrapping,
 * centring and cutting need no dialog. The last test puts a view into a dialog, paints it alone
 * and compares both characters and colours with the same centring rules.
 */
#include "framework/dialogs/static_text.h"

#include <gtest/gtest.h>

#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog.h"

namespace atrel {
namespace {

using dlgtest::Gray;
using dlgtest::HasRows;
using dlgtest::PaintAlone;

struct LayoutCase {
    const char* name;
    std::string text;
    int width, height;
    // Expected rows carry their centring blanks in front but no padding behind, and there may be
    // fewer of them than the height allows.
    std::vector<std::string> want;
};

TEST(LayOutStaticText, BreaksCentresWrapsAndCuts) {
    // Centring rounds down: "Hi" in 9 columns leaves 7 spare, so 3 blanks go in front. Some
    // literals are split after \x03 because a hex escape takes in every hex digit that follows;
    // "\x03a" would be the single character 0x3A.
    const LayoutCase cases[] = {
        {"plain", "Hello", 10, 3, {"Hello"}},
        {"centred", "\x03Hi", 10, 3, {"    Hi"}},
        {"centred odd room", "\x03Hi", 9, 1, {"   Hi"}},
        {"CR breaks", "one\rtwo", 10, 3, {"one", "two"}},
        {"empty lines kept",
         "\r\x03"
         "a\r\r\x03"
         "b",
         5,
         6,
         {"", "  a", "", "  b"}},
        {"words wrap", "the quick brown fox", 10, 3, {"the quick", "brown fox"}},
        {"word ending at the edge", "abcde fghij", 5, 3, {"abcde", "fghij"}},
        {"long word split", "abcdefghijkl", 5, 3, {"abcde", "fghij", "kl"}},
        {"long path broken after a slash",
         "/home/ann/letters/other.txt exists",
         20,
         3,
         {"/home/ann/letters/", "other.txt exists"}},
        {"after the last slash that fits", "/ab/cd/efghijklmn", 8, 3, {"/ab/cd/", "efghijkl", "mn"}},
        {"a slash only at the start", "/abcdefghij", 5, 3, {"/abcd", "efghi", "j"}},
        {"a path after a blank", "Error /ab/cdef/gh.", 9, 3, {"Error", "/ab/cdef/", "gh."}},
        {"blanks at the wrap dropped", "abc   def", 4, 3, {"abc", "def"}},
        {"centring covers continuations",
         "\x03the quick brown fox\rleft",
         12,
         4,
         {" the quick", " brown fox", "left"}},
        {"cut at the bottom", "a\rb\rc\rd", 3, 2, {"a", "b"}},
        {"wrapped rows cut too", "aa bb cc dd", 2, 3, {"aa", "bb", "cc"}},
        {"mark inside a line is a character",
         "a\x03"
         "b",
         5,
         1,
         {"a\x03"
          "b"}},
        {"final CR adds no row", "a\r", 5, 3, {"a"}},
        {"nothing fits", "abc", 0, 3, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayOutStaticText(c.text, c.width, c.height), c.want) << c.name;
}

TEST(LayOutStaticText, MessageBoxTextWrapsCentredInFourRows) {
    // A message box's text rectangle is 35 by 4; the box puts the centring mark in front.
    std::string text =
        "\x03/home/someone/letters/a-rather-long-name.txt has been modified. "
        "Save? And a little more text to go beyond the fourth row of the box.";
    auto rows = LayOutStaticText(text, 35, 4);
    // Must stop the test on failure, since rows are indexed below.
    ASSERT_EQ(rows.size(), 4u);
    // The path breaks after its last '/' that fits; the name stays whole.
    EXPECT_EQ(rows[0], "      /home/someone/letters/");
    // These 31 characters leave 4 spare columns, hence 2 blanks in front; adding " modified."
    // would need 41.
    EXPECT_EQ(rows[1], "  a-rather-long-name.txt has been");
    for (const auto& r : rows) EXPECT_LE(r.size(), 35u);
}

TEST(StaticText, PaintsRowsInTheStaticTextColourOverBlanks) {
    // The information box layout: centred lines on rows 1, 3 and 5 of a 38-by-6 text.
    Dialog dialog(Rect(0, 0, 40, 11), "");
    // The leading CR leaves row 0 blank. Centring ends at a CR, so each line carries its own mark.
    auto* text = new StaticText(Rect(1, 1, 39, 7), "\r\x03One\r\r\x03Two lines\r\r\x03Three");
    dialog.Add(text);
    ScreenBuffer screen = PaintAlone(*text);
    EXPECT_TRUE(HasRows(screen, {
                                    "                                      ",
                                    "                 One                  ",
                                    "                                      ",
                                    "              Two lines               ",
                                    "                                      ",
                                    "                Three                 ",
                                }));
    // The blanks are checked too, so the colour has to fill the whole 38-by-6 view; the first
    // wrong cell ends the test.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 38; ++x)
            ASSERT_EQ(screen.At(x, y).attr, Gray(palette::dlg::StaticText));
}

}  // namespace
}  // namespace atrel
