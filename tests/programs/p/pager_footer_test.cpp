// The footer at every width down to 20 columns: the title goes first, then the words of
// the page number; the keys stay, and nothing is ever wider than the columns given.

#include "programs/p/pager_footer.h"

#include <gtest/gtest.h>

#include <clocale>

#include "programs/p/text_pager.h"

namespace atrel::p {
namespace {

class PagerFooterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_F(PagerFooterTest, ShortensStepByStep) {
    struct Case {
        int columns;
        std::string footer;
    } cases[] = {
        {80, " notes.tam   Page 3 of 12   PgDn PgUp Home End   Esc leaves"},
        {59, " notes.tam   Page 3 of 12   PgDn PgUp Home End   Esc leaves"},
        {58, " notes...   Page 3 of 12   PgDn PgUp Home End   Esc leaves"},
        {57, " Page 3 of 12   PgDn PgUp Home End   Esc leaves"},
        {47, " Page 3 of 12   PgDn PgUp Home End   Esc leaves"},
        {46, " Page 3 of 12  PgDn PgUp Home End  Esc"},
        {37, " 3/12  PgDn PgUp Home End  Esc"},
        {29, " 3/12  PgDn PgUp Esc"},
        {20, " 3/12  PgDn PgUp Esc"},
        {19, " 3/12 PgDn PgUp Esc"},
        {18, " PgDn PgUp Esc"},
        {5, " PgDn"},
    };
    for (const Case& c : cases) {
        const std::string footer = PagerFooter("notes.tam", 3, 12, kPagerKeys, c.columns);
        EXPECT_EQ(footer, c.footer) << c.columns;
        EXPECT_LE(SafeColumns(footer), c.columns);
    }
}

TEST_F(PagerFooterTest, ALongTitleIsCutWhileItIsWorthShowing) {
    const std::string title = "a-rather-long-file-name-of-notes.tam";
    EXPECT_EQ(PagerFooter(title, 1, 2, kPagerKeys, 66),
              " a-rather-long-...   Page 1 of 2   PgDn PgUp Home End   Esc leaves");
    EXPECT_EQ(PagerFooter(title, 1, 2, kPagerKeys, 52),
              " Page 1 of 2   PgDn PgUp Home End   Esc leaves");
    // A Tamil title is cut between letters and counted as no terminal draws it wider.
    const std::string tamil = PagerFooter("குறிப்புகள்-ஒன்று.tam", 1, 2, kPagerKeys, 60);
    EXPECT_LE(SafeColumns(tamil), 60);
    EXPECT_EQ(tamil.rfind(" குறிப்", 0), 0u);
}

TEST_F(PagerFooterTest, EveryKeySetFitsTwentyColumns) {
    for (const FooterKeys* keys : {&kPagerKeys, &kImageKeys, &kZoomedKeys}) {
        for (int columns = 20; columns <= 80; ++columns) {
            const std::string footer = PagerFooter("V.tam", 12, 345, *keys, columns);
            EXPECT_LE(SafeColumns(footer), columns);
            EXPECT_NE(footer.find("Esc"), std::string::npos) << columns << footer;
        }
    }
}

}  // namespace
}  // namespace atrel::p
