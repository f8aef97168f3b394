#pragma once
// Points and rectangles in cell units. A rectangle runs from its top-left corner `a`
// (inclusive) to its bottom-right corner `b` (exclusive), so (0,0)-(80,25) is a full screen.

#include <algorithm>

namespace atrel {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Rect {
    Point a;
    Point b;

    Rect() = default;
    Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    Rect(Point pa, Point pb) : a(pa), b(pb) {}

    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
    Point Size() const { return {Width(), Height()}; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    bool Contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

    Rect Moved(int dx, int dy) const { return {a.x + dx, a.y + dy, b.x + dx, b.y + dy}; }
    Rect Grown(int dx, int dy) const { return {a.x - dx, a.y - dy, b.x + dx, b.y + dy}; }
    Rect Intersection(const Rect& o) const {
        return {std::max(a.x, o.a.x), std::max(a.y, o.a.y), std::min(b.x, o.b.x),
                std::min(b.y, o.b.y)};
    }
    Rect Union(const Rect& o) const {
        return {std::min(a.x, o.a.x), std::min(a.y, o.a.y), std::max(b.x, o.b.x),
                std::max(b.y, o.b.y)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// `r` moved (never resized) so that it lies inside `area`; a rectangle wider or taller than
// the area keeps its top-left corner at the area's, where its title and first rows show.
inline Rect MovedInside(const Rect& r, const Rect& area) {
    auto place = [](int lo, int size, int areaLo, int areaHi) {
        if (size >= areaHi - areaLo) return areaLo;
        return std::clamp(lo, areaLo, areaHi - size);
    };
    int x = place(r.a.x, r.Width(), area.a.x, area.b.x);
    int y = place(r.a.y, r.Height(), area.a.y, area.b.y);
    return r.Moved(x - r.a.x, y - r.a.y);
}

}  // namespace atrel
