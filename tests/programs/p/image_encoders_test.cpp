// The sixel string is decoded back into pixels here, so a fault in bands, runs or colour
// selection shows as a wrong or missing pixel, not as a changed byte.
#include "programs/p/image_encoders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace atrel::p {
namespace {

// What a sixel string paints. The paint count is kept beside the colour because a pixel painted
// twice would otherwise look the same as one painted once.
struct Decoded {
    int width = 0, height = 0;
    std::vector<int> colour;  // palette register per pixel, -1 unpainted
    std::vector<int> paints;  // how often each pixel was painted
    std::map<int, std::array<int, 3>> palette;
};

// Reads digits from i and leaves i on the first character that is not a digit. With no digit there
// it returns 0 and does not move.
int Number(const std::string& s, size_t& i) {
    int n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
    return n;
}

// Walks the string as a terminal would, keeping a current colour, column and band, and paints into
// a grid of the size the string declares.
Decoded DecodeSixel(const std::string& s) {
    Decoded d;
    size_t i = s.find('q');
    EXPECT_EQ(s.rfind("\x1bP", 0), 0u);
    EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
    ++i;
    EXPECT_EQ(s[i], '"');
    ++i;
    // The index is already on the first digit, so this step only reaches the separator after it.
    // Each later call steps over one semicolon and reads a number: 1;1;7;13 gives width 7 and
    // height 13.
    Number(s, ++i);
    Number(s, ++i);
    d.width = Number(s, ++i);
    d.height = Number(s, ++i);
    d.colour.assign(static_cast<size_t>(d.width * d.height), -1);
    d.paints.assign(d.colour.size(), 0);
    int colour = 0, x = 0, band = 0;
    // The last two bytes are the terminator and must not be read as pixel data.
    const size_t end = s.size() - 2;
    while (i < end) {
        const char c = s[i];
        if (c == '#') {
            ++i;
            colour = Number(s, i);
            // A register number alone selects a colour. With a semicolon after it, the same
            // command also defines that colour, as three parts from 0 to 100.
            if (i < end && s[i] == ';') {
                ++i;
                Number(s, i);  // 2: RGB
                std::array<int, 3> rgb{};
                for (int& v : rgb) {
                    ++i;
                    v = Number(s, i);
                }
                d.palette[colour] = rgb;
            }
        } else if (c == '$') {
            // Back to the left edge of the same band, so that another colour can fill the columns
            // left blank.
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            ++band;
            ++i;
        } else {
            int repeat = 1;
            if (c == '!') {
                ++i;
                repeat = Number(s, i);
            }
            // A data character is 63 plus six bits, the lowest bit being the top row. A question
            // mark gives 0 and paints nothing; a tilde gives 63 and paints all six rows.
            const int bits = s[i++] - 63;
            EXPECT_GE(bits, 0);
            // The column moves on for blank characters too, since that is how a colour skips
            // pixels that belong to another.
            for (int r = 0; r < repeat; ++r, ++x) {
                for (int k = 0; k < 6; ++k) {
                    const int y = band * 6 + k;
                    if (!(bits & (1 << k))) continue;
                    // With 13 rows, band 2 starts at row 12, so only its lowest bit may be set.
                    EXPECT_LT(y, d.height);
                    EXPECT_LT(x, d.width);
                    // The expectations above do not stop the test, so a pixel outside is skipped
                    // here before it can index past the vectors.
                    if (y >= d.height || x >= d.width) continue;
                    const size_t at = static_cast<size_t>(y * d.width + x);
                    d.colour[at] = colour;
                    ++d.paints[at];
                }
            }
        }
    }
    return d;
}

// Neighbours differ in both directions: one step right moves on by one colour, one step down by
// two. Seven columns bring each of the six colours into every row.
typeset::RgbImage TestImage() {
    typeset::RgbImage image;
    image.width = 7;
    image.height = 13;  // two full bands and a partial one
    const uint8_t colours[][3] = {{255, 255, 255}, {0, 0, 0},   {128, 128, 128},
                                  {255, 0, 0},     {0, 0, 255}, {30, 140, 60}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* c = colours[(x + 2 * y) % 6];
            image.pixels.insert(image.pixels.end(), c, c + 3);
        }
    }
    return image;
}

TEST(ImageEncodersTest, SixelPaintsEveryPixelOnceInANearColour) {
    const typeset::RgbImage image = TestImage();
    const Decoded d = DecodeSixel(EncodeSixel(image));
    ASSERT_EQ(d.width, 7);
    ASSERT_EQ(d.height, 13);
    for (size_t p = 0; p < d.colour.size(); ++p) {
        // This must be fatal: an unpainted pixel has register -1, and looking that up in the
        // palette would throw.
        ASSERT_EQ(d.paints[p], 1) << "pixel " << p;
        const auto rgb = d.palette.at(d.colour[p]);
        for (int k = 0; k < 3; ++k) {
            // Brings 0 to 255 onto the sixel scale of 0 to 100; 128 becomes 50. The tolerance
            // leaves room for a reduced palette.
            const int want = image.pixels[p * 3 + static_cast<size_t>(k)] * 100 / 255;
            EXPECT_LE(std::abs(rgb[static_cast<size_t>(k)] - want), 10) << "pixel " << p;
        }
    }
}

TEST(ImageEncodersTest, FewColourRegistersGetGreysWithinThem) {
    const typeset::RgbImage image = TestImage();
    const Decoded d = DecodeSixel(EncodeSixel(image, 16));
    EXPECT_LE(d.palette.size(), 16u);
    for (size_t p = 0; p < d.colour.size(); ++p) {
        ASSERT_EQ(d.paints[p], 1) << "pixel " << p;
        ASSERT_LT(d.colour[p], 16);
        const auto rgb = d.palette.at(d.colour[p]);
        const uint8_t* in = &image.pixels[p * 3];
        // The weights add up to 10000, so white stays 255 before scaling. Pure red gives 255 *
        // 2126 / 10000 = 54, then 54 * 100 / 255 = 21.
        const int luminance = (in[0] * 2126 + in[1] * 7152 + in[2] * 722) / 10000 * 100 / 255;
        EXPECT_EQ(rgb[0], rgb[1]);
        EXPECT_EQ(rgb[0], rgb[2]);
        EXPECT_LE(std::abs(rgb[0] - luminance), 4) << "pixel " << p;
    }
}

TEST(ImageEncodersTest, KittySendsOnePngInChunks) {
    typeset::RgbImage image;
    image.width = 300;
    image.height = 200;
    image.pixels.resize(300 * 200 * 3);
    uint32_t noise = 2463534242u;  // xorshift: a PNG of noise does not shrink below a chunk
    for (uint8_t& v : image.pixels) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        v = static_cast<uint8_t>(noise);
    }
    const std::string out = EncodeKitty(image);
    std::vector<std::string> chunks;
    for (size_t at = 0; at < out.size();) {
        ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0);
        const size_t end = out.find("\x1b\\", at);
        ASSERT_NE(end, std::string::npos);
        // Keeps what lies between the three opening bytes and the terminator: the control keys, a
        // semicolon and the base64 data.
        chunks.push_back(out.substr(at + 3, end - at - 3));
        at = end + 2;
    }
    ASSERT_GT(chunks.size(), 1u);
    EXPECT_EQ(chunks.front().rfind("a=T,f=100,", 0), 0u);
    std::string data;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const std::string& c = chunks[i];
        const size_t semicolon = c.find(';');
        // m=1 announces another chunk and m=0 ends the image, so only the last chunk may carry
        // m=0.
        EXPECT_NE(c.find(i + 1 == chunks.size() ? "m=0" : "m=1"), std::string::npos) << i;
        EXPECT_LE(c.size() - semicolon - 1, 4096u);
        data += c.substr(semicolon + 1);
    }
    // The joined data is one base64 text, padded to groups of four characters.
    EXPECT_EQ(data.size() % 4, 0u);
    EXPECT_EQ(data.rfind("iVBORw0KGgo", 0), 0u) << "base64 of the PNG signature";
}

}  // namespace
}  // namespace atrel::p
