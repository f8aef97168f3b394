// Pagination, PDF and page images of real Tamil text in the installed fonts.
#include "typeset/page_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "typeset/page_image.h"
#include "typeset/pdf_output.h"
#include "typeset/tamil_fonts.h"

namespace atrel::typeset {
namespace {

// Mixes Tamil and Latin letters and ends in its own newline, so Lines(n) gives n short lines.
const std::string kLine =
    "\xE0\xAE\xB5\xE0\xAE\xA3\xE0\xAE\x95\xE0\xAF\x8D\xE0\xAE\x95\xE0\xAE\xAE\xE0\xAF\x8D Atrel\n";

std::string Lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kLine;
    return s;
}

// Dark pixels in a row range of the image.
int DarkPixels(const RgbImage& image, int top, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Rows follow each other without padding, three bytes a pixel. The cast comes before
            // the multiplication so that the offset is computed as size_t. The caller must keep
            // bottom within the image's height.
            const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
            // Dark means a mean channel value below 128: (200, 90, 90) sums to 380, under 384, and
            // counts.
            if (p[0] + p[1] + p[2] < 3 * 128) ++dark;
        }
    }
    return dark;
}

// The other tests measure drawn text, so a failure here explains theirs.
TEST(PageLayoutTest, FontsAreThere) {
    EXPECT_TRUE(HasTamilFont());
}

TEST(PageLayoutTest, PagesGrowWithTheTextAndAnEmptyTextHasOne) {
    EXPECT_EQ(PageLayout("", "empty").PageCount(), 1);
    const int one = PageLayout(Lines(10), "t").PageCount();
    const int many = PageLayout(Lines(400), "t").PageCount();
    EXPECT_EQ(one, 1);
    EXPECT_GT(many, 5);
    // Twice the text, about twice the pages: no page is left half empty by the cutting.
    const int twice = PageLayout(Lines(800), "t").PageCount();
    // If 400 lines fill 7 pages and part of an eighth, 800 lines need more than 14 and at most 16,
    // so 15 or 16.
    EXPECT_GE(twice, 2 * many - 1);
    EXPECT_LE(twice, 2 * many);
}

TEST(PageLayoutTest, ALineWithoutBlanksIsWrappedNotCut) {
    // 3,000 letters without a blank: wrapped inside the word, so they take many lines.
    std::string word;
    for (int i = 0; i < 3000; ++i) word += "\xE0\xAE\x95";  // க
    const PageLayout layout(word, "w");
    const RgbImage image = RenderPageImage(layout, 0, 595, 842);
    // Three short lines end above row 200 at this size, so ink between 200 and 400 can only come
    // from text that was wrapped many times.
    EXPECT_GT(DarkPixels(image, 200, 400), 0) << "the wrapped lines go down the page";
}

// The first and last image rows with ink between the top margin and the footer.
std::pair<int, int> InkRows(const RgbImage& image, int bottom) {
    int first = -1, last = -1;
    for (int y = 50; y < bottom; ++y) {
        if (DarkPixels(image, y, y + 1) == 0) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

TEST(PageLayoutTest, EveryLineHasThePitchOfTheBodyFont) {
    // Lines without Tamil are set from other fonts (Latin, '@', arrows, digits) whose ascents
    // and descents differ from the Tamil font's: they still stand on the same grid.
    const std::string plain = "\xE0\xAE\x95\xE0\xAE\x95 ab\n";
    for (const std::string odd : {"ab@\n", "\xE2\x86\x92 \xE2\x86\x90\n", "12\n"}) {
        std::string mixed, same;
        for (int i = 0; i < 30; ++i) {
            mixed += i % 3 == 1 ? odd : plain;
            same += plain;
        }
        const PageLayout a(mixed, "t"), b(same, "t");
        const RgbImage ia = RenderPageImage(a, 0, 595, 842), ib = RenderPageImage(b, 0, 595, 842);
        // The last line (a plain one in both) ends on the same pixel row.
        EXPECT_EQ(InkRows(ia, 760).second, InkRows(ib, 760).second) << odd;
        // And a page holds as many lines.
        const std::string many = mixed + mixed + mixed + mixed + mixed;
        const std::string manySame = same + same + same + same + same;
        EXPECT_EQ(PageLayout(many, "t").PageCount(), PageLayout(manySame, "t").PageCount()) << odd;
    }
}

TEST(PageLayoutTest, AParagraphOfAnyLengthWrapsOverAsManyPagesAsItNeeds) {
    // Half a megabyte without a line end: every line full but the last, so the pieces it is
    // laid out in join without a short line between them, and the page count follows.
    std::string paragraph;
    for (int i = 0; i < 51200; ++i) paragraph += "WWWWWWWWW ";
    const PageLayout layout(paragraph, "p");
    ASSERT_TRUE(layout.Complete());
    const RgbImage first = RenderPageImage(layout, 0, 595, 842);
    const RgbImage last = RenderPageImage(layout, layout.PageCount() - 1, 595, 842);
    EXPECT_GT(layout.PageCount(), 250);  // 4 words a line, 40 lines a page: 320
    EXPECT_GT(DarkPixels(first, 700, 740), 0) << "the first page is full";
    EXPECT_GT(DarkPixels(last, 57, 70), 0) << "the last page has the paragraph's end";
}

TEST(PageLayoutTest, PdfHasOnePagePerLayoutPage) {
    const PageLayout layout(Lines(400), "t");
    const PdfResult pdf = RenderPdf(layout, Ink::Grey);
    ASSERT_TRUE(pdf.Ok()) << pdf.error;
    const std::string text(pdf.bytes.begin(), pdf.bytes.end());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
    EXPECT_NE(text.find("/Count " + std::to_string(layout.PageCount())), std::string::npos);
}

TEST(PageLayoutTest, ImageKeepsThePageProportionsAndInksOnlyWhereTextStands) {
    const PageLayout layout(Lines(3), "t");
    // One box too wide, one too tall and the smallest possible. In 800x600 the height is the limit
    // and the width comes to about 424; in 300x2000 the width is the limit and the height comes to
    // about 424.
    for (auto [w, h] : {std::pair{800, 600}, std::pair{300, 2000}, std::pair{1, 1}}) {
        const RgbImage image = RenderPageImage(layout, 0, w, h);
        EXPECT_LE(image.width, w);
        EXPECT_LE(image.height, h);
        EXPECT_TRUE(image.width == w || image.height == h) << w << "x" << h;
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * 3);
    }
    // At this size a pixel is about one point, so the row numbers below are positions on the page
    // in points.
    const RgbImage page = RenderPageImage(layout, 0, 595, 842);
    EXPECT_GT(DarkPixels(page, 57, 120), 50) << "the three lines at the top margin";
    EXPECT_EQ(DarkPixels(page, 200, 700), 0) << "nothing below them but the footer";
    EXPECT_EQ(DarkPixels(page, 0, 50), 0) << "the margin stays white";
}

TEST(PageLayoutTest, BandsAreWidthFittedSlicesThatStayOnThePage) {
    const PageLayout layout(Lines(3), "t");
    // 1190 * 841.89 / 595.28 is about 1682.99, so the height is rounded down.
    EXPECT_EQ(PageHeightAtWidth(layout, 1190), 1682);  // twice 595.28 x 841.89 points
    const RgbImage top = RenderPageBand(layout, 0, 1190, 0, 300);
    EXPECT_EQ(top.width, 1190);
    EXPECT_EQ(top.height, 300);
    EXPECT_EQ(DarkPixels(top, 0, 100), 0) << "the top margin";
    // The scale is about two pixels a point, so these rows match 57 to 120 in the page image test
    // above.
    EXPECT_GT(DarkPixels(top, 114, 240), 100) << "the three lines";
    // Asked below the page's end, the band is the page's last 300 rows: the footer.
    const RgbImage bottom = RenderPageBand(layout, 0, 1190, 5000, 300);
    // The start is pulled back to 1682 - 300 = 1382, which keeps the full height asked for.
    EXPECT_EQ(bottom.height, 300);
    EXPECT_GT(DarkPixels(bottom, 0, 300), 0);
    EXPECT_EQ(DarkPixels(bottom, 0, 120), 0);
    // A band taller than the page is cut to the whole page.
    EXPECT_EQ(RenderPageBand(layout, 0, 100, 0, 5000).height, PageHeightAtWidth(layout, 100));
}

TEST(PageLayoutTest, GreyInkTakesTheColourOut) {
    const PageLayout layout(Lines(3), "t");
    // A pixel is grey if its three channels are equal; one that differs is enough for a hue.
    const auto hasHue = [](const RgbImage& image) {
        for (size_t i = 0; i < image.pixels.size(); i += 3) {
            if (image.pixels[i] != image.pixels[i + 1] || image.pixels[i] != image.pixels[i + 2]) {
                return true;
            }
        }
        return false;
    };
    // The colour rendering must show a hue first, or the grey check below would prove nothing.
    EXPECT_TRUE(hasHue(RenderPageImage(layout, 0, 595, 842, Ink::Colour)));
    EXPECT_FALSE(hasHue(RenderPageImage(layout, 0, 595, 842, Ink::Grey)));
}

}  // namespace
}  // namespace atrel::typeset
