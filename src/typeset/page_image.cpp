// Rasterising a page with Cairo's image surface and repacking it as RGB. Invariant: the
// image's size follows from the bounds, the scroll position and the page's proportions
// alone, so a redraw after a resize gives the size the terminal's space allows.

#include "typeset/page_image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace atrel::typeset {

namespace {

// Draws the page at `scale` with its row `top` at the image's first row.
RgbImage Render(const PageLayout& layout, int page, double scale, int top, int width, int height,
                Ink ink) {
    RgbImage image;
    image.width = std::max(1, width);
    image.height = std::max(1, height);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, 0, -top);
    cairo_scale(cr, scale, scale);
    layout.DrawPage(cr, page, ink);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        uint8_t* out = image.pixels.data();
        for (int y = 0; y < image.height; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < image.width; ++x) {
                const uint32_t p = row[x];
                *out++ = static_cast<uint8_t>(p >> 16);
                *out++ = static_cast<uint8_t>(p >> 8);
                *out++ = static_cast<uint8_t>(p);
            }
        }
    } else {
        std::fill(image.pixels.begin(), image.pixels.end(), 255);
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace

RgbImage RenderPageImage(const PageLayout& layout, int page, int maxWidth, int maxHeight, Ink ink) {
    const PageSetup& setup = layout.Setup();
    maxWidth = std::max(1, maxWidth);
    maxHeight = std::max(1, maxHeight);
    const double scale = std::max(1e-3, std::min(maxWidth / setup.width, maxHeight / setup.height));
    const int width = std::clamp(static_cast<int>(std::floor(setup.width * scale)), 1, maxWidth);
    const int height = std::clamp(static_cast<int>(std::floor(setup.height * scale)), 1, maxHeight);
    return Render(layout, page, scale, 0, width, height, ink);
}

int PageHeightAtWidth(const PageLayout& layout, int width) {
    const PageSetup& setup = layout.Setup();
    return std::max(1,
                    static_cast<int>(std::floor(setup.height * std::max(1, width) / setup.width)));
}

RgbImage RenderPageBand(const PageLayout& layout, int page, int width, int top, int maxHeight,
                        Ink ink) {
    width = std::max(1, width);
    const int full = PageHeightAtWidth(layout, width);
    const int height = std::clamp(maxHeight, 1, full);
    top = std::clamp(top, 0, full - height);
    return Render(layout, page, width / layout.Setup().width, top, width, height, ink);
}

}  // namespace atrel::typeset
