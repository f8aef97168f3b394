#pragma once
// One page drawn as pixels for a terminal that shows images: the whole page fitted into the
// space, or a band of the page drawn at the space's full width (for reading on small screens).

#include <cstdint>
#include <vector>

#include "typeset/page_layout.h"

namespace atrel::typeset {

// Packed 8-bit RGB, rows top to bottom, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3
};

// The page scaled to fit inside `maxWidth` x `maxHeight` pixels, keeping its proportions (the
// image is exactly that scaled size, at least 1 x 1).
RgbImage RenderPageImage(const PageLayout& layout, int page, int maxWidth, int maxHeight,
                         Ink ink = Ink::Colour);

// The page scaled to `width` pixels wide; of that, the band of at most `maxHeight` rows that
// starts `top` rows down (clamped so the band stays on the page).
RgbImage RenderPageBand(const PageLayout& layout, int page, int width, int top, int maxHeight,
                        Ink ink = Ink::Colour);

// Rows of the page scaled to `width` pixels wide.
int PageHeightAtWidth(const PageLayout& layout, int width);

}  // namespace atrel::typeset
