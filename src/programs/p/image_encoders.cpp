// Sixel and kitty encodings of a page image. Invariants: a sixel string paints every pixel
// of the image exactly once (each band lists only the colours it uses); a kitty transfer is
// one image sent in chunks of at most 4096 base64 bytes, only the last with m=0.

#include "programs/p/image_encoders.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace atrel::p {

namespace {

// The sixel palettes. With enough colour registers: a 6x6x6 colour cube, then 16 greys (text
// is mostly grey shades). A terminal with fewer registers (xterm's VT340 has 16) gets greys
// only, as many as it has, so no register is ever defined twice.
constexpr int kCubeColours = 216;
constexpr int kGreys = 16;
// 232 entries in all, so every palette index fits the `uint8_t` that EncodeSixel stores for each
// pixel.
constexpr int kFullPalette = kCubeColours + kGreys;
constexpr int kMaxGreyOnly = 64;

// Rounds a channel to one of six steps, 0 to 5: 128 gives (640 + 127) / 255 = 3, and 255 gives 5.
int Level6(uint8_t v) {
    return (v * 5 + 127) / 255;
}

// Index and Append must agree on the numbering: Index picks the register for a pixel, Append
// defines what that register shows. In colour, 0 to 215 are the cube and 216 to 231 the greys;
// otherwise all `size` entries run evenly from black to white.
struct Palette {
    int size;
    bool colour;

    int Index(uint8_t r, uint8_t g, uint8_t b) const {
        // Weighted luminance, rounded to the grey ramp: with 16 greys, a pixel of 128, 128, 128
        // has luminance 128 and gets (128 * 15 + 127) / 255 = 8.
        if (!colour) return ((r * 2126 + g * 7152 + b * 722) / 10000 * (size - 1) + 127) / 255;
        const int high = std::max({r, g, b});
        const int low = std::min({r, g, b});
        // Channels less than 24 apart count as grey and use the finer ramp: 100, 110, 105 has mean
        // 105, grey step 6, so index 222. The cube alone has just six neutral shades, too coarse
        // for the soft edges of text.
        if (high - low < 24) return kCubeColours + ((r + g + b) / 3 * (kGreys - 1) + 127) / 255;
        // Red is the most significant base-6 digit, and Append undoes this order. For example 255,
        // 128, 0 has levels 5, 3, 0 and index 5 * 36 + 3 * 6 = 198.
        return Level6(r) * 36 + Level6(g) * 6 + Level6(b);
    }

    void Append(std::string& out) const {
        for (int i = 0; i < size; ++i) {
            // Sixel RGB registers take 0 to 100, not 0 to 255. Index 198 comes back as levels 5,
            // 3, 0 and is written as `#198;2;100;60;0`.
            int r, g, b;  // percentages
            if (!colour) {
                r = g = b = i * 100 / (size - 1);
            } else if (i < kCubeColours) {
                r = i / 36 * 20;
                g = i / 6 % 6 * 20;
                b = i % 6 * 20;
            } else {
                r = g = b = (i - kCubeColours) * 100 / (kGreys - 1);
            }
            out += '#' + std::to_string(i) + ";2;" + std::to_string(r) + ';' + std::to_string(g) +
                   ';' + std::to_string(b);
        }
    }
};

Palette PaletteFor(int registers) {
    if (registers <= 0 || registers >= kFullPalette) return {kFullPalette, true};
    // At least two entries, because Index and Append work with size - 1 and Append divides by it.
    // 16 registers give 16 greys; 100 give 64.
    return {std::clamp(registers, 2, kMaxGreyOnly), false};
}

// A repeat is written as `!`, the count and the sixel, which takes at least three bytes, so it
// saves space only from a run of four on.
void AppendRun(std::string& out, char sixel, int count) {
    if (count > 3) {
        out += '!' + std::to_string(count) + sixel;
    } else {
        out.append(static_cast<size_t>(count), sixel);
    }
}

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const std::vector<uint8_t>& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        // Three bytes make 24 bits, cut into four 6-bit digits. Missing bytes count as zero here
        // and become `=` below: one leftover byte gives two digits and `==`, two give three digits
        // and `=`.
        const uint32_t n = (uint32_t{data[i]} << 16) |
                           (i + 1 < data.size() ? uint32_t{data[i + 1]} << 8 : 0) |
                           (i + 2 < data.size() ? uint32_t{data[i + 2]} : 0);
        out += kBase64[n >> 18 & 63];
        out += kBase64[n >> 12 & 63];
        out += i + 1 < data.size() ? kBase64[n >> 6 & 63] : '=';
        out += i + 2 < data.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

// Cairo's write callback: it may be called many times for one PNG, so each piece is added to the
// end of the vector that `closure` points to.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Returns an empty vector when cairo gives no pixel memory; EncodeKitty then sends a single chunk
// without data.
std::vector<uint8_t> Png(const typeset::RgbImage& image) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo chooses the row length in bytes and may pad it, so each row starts at y * stride,
    // while the input is packed at three bytes a pixel.
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> png;
    if (data != nullptr) {
        const uint8_t* in = image.pixels.data();
        for (int y = 0; y < image.height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < image.width; ++x, in += 3) {
                // RGB24 pixels are native-endian 32-bit words with red in bits 16 to 23; writing
                // whole words keeps this right on any byte order.
                row[x] = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
            }
        }
        // Cairo must be told that the pixels were changed behind its back before it reads the
        // surface again.
        cairo_surface_mark_dirty(surface);
        cairo_surface_write_to_png_stream(surface, AppendPng, &png);
    }
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace

std::string EncodeSixel(const typeset::RgbImage& image, int colourRegisters) {
    const Palette palette = PaletteFor(colourRegisters);
    const int w = image.width, h = image.height;
    std::vector<uint8_t> index(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < index.size(); ++i) {
        const uint8_t* p = &image.pixels[i * 3];
        index[i] = static_cast<uint8_t>(palette.Index(p[0], p[1], p[2]));
    }

    // The 1 in `0;1;0` leaves unpainted pixels as they are, which bands built up in several colour
    // passes rely on. The quoted part gives a 1:1 pixel shape and the size.
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(w) + ';' + std::to_string(h);
    palette.Append(out);
    std::vector<uint8_t> bits(static_cast<size_t>(w));
    for (int top = 0; top < h; top += 6) {
        const int rows = std::min(6, h - top);
        // Finding the band's colours first spares a full pass over the pixels for each palette
        // entry that does not occur in it.
        std::array<bool, kFullPalette> used{};
        for (int y = top; y < top + rows; ++y) {
            for (int x = 0; x < w; ++x) used[index[static_cast<size_t>(y) * w + x]] = true;
        }
        bool first = true;
        for (int colour = 0; colour < palette.size; ++colour) {
            if (!used[static_cast<size_t>(colour)]) continue;
            std::fill(bits.begin(), bits.end(), 0);
            // Bit r stands for row r of the band, the top row lowest. A column with this colour in
            // rows 0 and 2 has bits 5 and is sent as 63 + 5 = 68, `D`. A last band of fewer than
            // six rows leaves its upper bits zero.
            for (int r = 0; r < rows; ++r) {
                const uint8_t* row = &index[static_cast<size_t>(top + r) * w];
                for (int x = 0; x < w; ++x) {
                    if (row[x] == colour)
                        bits[static_cast<size_t>(x)] |= static_cast<uint8_t>(1 << r);
                }
            }
            // `$` goes back to the left edge of the same band so the next colour is laid over it;
            // `-` after the last colour moves down to the next band.
            if (!first) out += '$';
            first = false;
            out += '#' + std::to_string(colour);
            // Trailing empty sixels need not be sent: the next colour starts over with '$'.
            int end = w;
            while (end > 0 && bits[static_cast<size_t>(end - 1)] == 0) --end;
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end &&
                       bits[static_cast<size_t>(x + run)] == bits[static_cast<size_t>(x)])
                    ++run;
                AppendRun(out, static_cast<char>(63 + bits[static_cast<size_t>(x)]), run);
                x += run;
            }
        }
        out += '-';
    }
    out += "\x1b\\";
    return out;
}

std::string EncodeKitty(const typeset::RgbImage& image) {
    const std::string data = Base64(Png(image));
    // A multiple of four, so a split never falls inside a base64 group. 5000 bytes go as 4096 with
    // m=1 and 904 with m=0; exactly 4096 go as one chunk with m=0.
    constexpr size_t kChunk = 4096;
    std::string out;
    for (size_t at = 0; at < data.size() || at == 0; at += kChunk) {
        const bool last = at + kChunk >= data.size();
        out += "\x1b_G";
        // Only the first chunk carries the image's settings: transmit and show, PNG data, no
        // replies from the terminal (they would arrive as input) and the cursor left in place.
        if (at == 0) out += "a=T,f=100,q=2,C=1,";
        out += last ? "m=0" : "m=1";
        out += ';';
        out.append(data, at, std::min(kChunk, data.size() - std::min(at, data.size())));
        out += "\x1b\\";
        if (data.empty()) break;
    }
    return out;
}

std::string KittyDeleteAll() {
    // The capital A also frees the stored image data; a small one would only take the images off
    // the screen.
    return "\x1b_Ga=d,d=A,q=2\x1b\\";
}

}  // namespace atrel::p
