#pragma once
// One page drawn as pixels for a terminal that shows images.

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

}  // namespace atrel::typeset
