#include "programs/p/text_pager.h"

#include <gtest/gtest.h>

#include <clocale>

namespace atrel::p {
namespace {

class TextPagerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

const std::string kKa = "\xE0\xAE\x95";     // க
const std::string kO = "\xE0\xAF\x8A";      // ொ, a vowel sign
const std::string kPulli = "\xE0\xAF\x8D";  // ்
const std::string kAa = "\xE0\xAE\xBE";     // ா, a vowel sign

TEST_F(TextPagerTest, Wrapping) {
    struct Case {
        std::string text;
        int columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 8, {"one two ", "three"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a\n\nb\n", 10, {"a", "", "b"}},
        {"", 10, {""}},
        {"a\tb", 20, {"a       b"}},
        // A consonant never splits from its vowel sign or pulli, although the locale
        // counts the sign as a column of its own.
        {"a" + kKa + kAa, 2, {"a", kKa + kAa}},
        {kKa + kO + kKa + kPulli + kKa + kO, 4, {kKa + kO + kKa + kPulli, kKa + kO}},
        // Signs and the pulli count a column each: a terminal that draws them as wide as
        // the locale says, or wider, still has the line within its columns.
        {"தமிழ் நாடு", 9, {"தமிழ் ", "நாடு"}},
        {"தமிழ் நாடு", 10, {"தமிழ் நாடு"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapForTerminal(c.text, c.columns), c.lines) << c.text;
}

TEST_F(TextPagerTest, EveryRowIsClearedBeforeItIsWrittenAndTheStatusFits) {
    // Cleared first: a line that fills the row keeps its last letter, since with autowrap
    // off an erase after it would start on that letter.
    const std::string frame = PagerFrame({"a", "0123456789"}, 1, 4, 10, "0123456789ABC");
    EXPECT_EQ(frame,
              "\x1b[0m\x1b[1;1H\x1b[K0123456789\x1b[0m\x1b[2;1H\x1b[K\x1b[3;1H\x1b[K"
              "\x1b[4;1H\x1b[K\x1b[7m0123456789\x1b[0m");
}

TEST_F(TextPagerTest, LinesKnowWhereTheyStartInTheText) {
    // What a resize uses to keep the reader's place: the wrapped line holding an offset.
    std::vector<size_t> starts;
    const std::string text = "one two three\nfour\tx\n" + kKa + kAa + kKa + kAa;
    EXPECT_EQ(
        WrapForTerminal(text, 8, &starts),
        (std::vector<std::string>{"one two ", "three", "four    ", "x", kKa + kAa + kKa + kAa}));
    EXPECT_EQ(starts, (std::vector<size_t>{0, 8, 14, 19, 21}));
    EXPECT_EQ(LineAt(starts, 0), 0u);
    EXPECT_EQ(LineAt(starts, 10), 1u);
    EXPECT_EQ(LineAt(starts, 19), 3u);
    EXPECT_EQ(LineAt(starts, 1000), 4u);
}

TEST_F(TextPagerTest, FittingCutsBetweenLettersOnly) {
    EXPECT_EQ(SafeColumns("கா a"), 4);
    EXPECT_EQ(FitToColumns("aகா", 2), "a");
    EXPECT_EQ(FitToColumns("aகா", 3), "aகா");
    EXPECT_EQ(FitToColumns("abc", 0), "");
}

TEST(PagerPositionTest, Pages) {
    PagerPosition p{0, 50, 24};
    EXPECT_EQ(p.Pages(), 3);
    EXPECT_EQ(p.LastTop(), 48u);
    p.top = 48;
    EXPECT_EQ(p.Page(), 3);
    EXPECT_EQ((PagerPosition{0, 0, 24}.Pages()), 1);
    EXPECT_EQ((PagerPosition{0, 24, 24}.Pages()), 1);
}

}  // namespace
}  // namespace atrel::p
