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
        // A consonant never splits from its vowel sign or pulli (the sign has width 1
        // here, the pulli none).
        {kKa + kO + kKa + kPulli + kKa + kO, 3, {kKa + kO + kKa + kPulli, kKa + kO}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapForTerminal(c.text, c.columns), c.lines) << c.text;
}

TEST_F(TextPagerTest, EveryRowIsClearedToItsEndAndTheStatusFits) {
    const std::string frame = PagerFrame({"a", "b"}, 1, 4, 10, "0123456789ABC");
    EXPECT_EQ(frame,
              "\x1b[0m\x1b[1;1Hb\x1b[0m\x1b[K\x1b[2;1H\x1b[0m\x1b[K\x1b[3;1H\x1b[0m\x1b[K"
              "\x1b[4;1H\x1b[7m012345678\x1b[K\x1b[0m");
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
