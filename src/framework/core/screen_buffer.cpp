// Cell grid and clipped canvas. Every write goes through Canvas::Put, which enforces the clip
// and records the painter, so nothing outside a view's visible area can be touched.

#include "framework/core/screen_buffer.h"

#include <cctype>

namespace atrel {

// Storage here is two parallel arrays, cells and painters, both indexed by y * width + x, so they
// are resized together and lose their old contents; a negative size becomes zero. A Canvas turns a
// view's local coordinates into global ones by adding its origin, then tests them against a global
// clip. At and PainterAt check no bounds, so Put, PutAttr and Shade each make that test before
// touching a cell. Fill, Text and TildeText draw through Put.
void ScreenBuffer::Resize(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    cells_.assign(static_cast<size_t>(width_ * height_), Cell{});
    painters_.assign(static_cast<size_t>(width_ * height_), nullptr);
}

// Painters are reset too, so no cell still names a view whose drawing has been wiped.
void ScreenBuffer::Fill(Cell c) {
    for (Cell& cell : cells_) cell = c;
    for (const void*& p : painters_) p = nullptr;
}

std::string ScreenBuffer::RowText(int y) const {
    std::string row;
    if (y < 0 || y >= height_) return row;
    row.reserve(static_cast<size_t>(width_));
    for (int x = 0; x < width_; ++x) row.push_back(static_cast<char>(At(x, y).ch));
    return row;
}

std::vector<uint8_t> ScreenBuffer::RowAttributes(int y) const {
    std::vector<uint8_t> attrs;
    if (y < 0 || y >= height_) return attrs;
    for (int x = 0; x < width_; ++x) attrs.push_back(At(x, y).attr);
    return attrs;
}

// The origin is the area's own corner, not the clipped one, so local (0,0) stays put when the area
// is partly hidden. With origin (5,2), an area starting at (3,1) gets origin (8,3).
Canvas Canvas::Sub(Rect area, const void* painter) const {
    Rect global = area.Moved(origin_.x, origin_.y);
    return Canvas(buffer_, global.a, clip_.Intersection(global), painter);
}

void Canvas::Put(int x, int y, uint8_t ch, uint8_t attr) {
    Point g{origin_.x + x, origin_.y + y};
    if (!clip_.Contains(g)) return;
    buffer_.At(g.x, g.y) = Cell{ch, attr};
    buffer_.PainterAt(g.x, g.y) = painter_;
}

void Canvas::PutAttr(int x, int y, uint8_t attr) {
    Point g{origin_.x + x, origin_.y + y};
    if (!clip_.Contains(g)) return;
    buffer_.At(g.x, g.y).attr = attr;
    buffer_.PainterAt(g.x, g.y) = painter_;
}

void Canvas::Fill(const Rect& r, uint8_t ch, uint8_t attr) {
    for (int y = r.a.y; y < r.b.y; ++y)
        for (int x = r.a.x; x < r.b.x; ++x) Put(x, y, ch, attr);
}

int Canvas::Text(int x, int y, std::string_view text, uint8_t attr) {
    int n = 0;
    for (char c : text) Put(x + n++, y, static_cast<uint8_t>(c), attr);
    return n;
}

int Canvas::TildeText(int x, int y, std::string_view text, uint8_t attr, uint8_t hotAttr) {
    bool hot = false;
    int n = 0;
    for (char c : text) {
        // Tildes are neither drawn nor counted, so the result equals TildeWidth for the same text.
        if (c == '~') {
            hot = !hot;
            continue;
        }
        Put(x + n++, y, static_cast<uint8_t>(c), hot ? hotAttr : attr);
    }
    return n;
}

void Canvas::Shade(int x, int y) {
    Point g{origin_.x + x, origin_.y + y};
    if (!clip_.Contains(g)) return;
    buffer_.At(g.x, g.y).attr = 0x08;
    buffer_.PainterAt(g.x, g.y) = painter_;
}

int TildeWidth(std::string_view text) {
    int n = 0;
    for (char c : text)
        if (c != '~') ++n;
    return n;
}

char HotLetter(std::string_view text) {
    size_t p = text.find('~');
    // A text without a tilde, or whose first tilde is its last character, has no hot letter.
    if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[p + 1])));
}

}  // namespace atrel
