// The desktop group: background, window cycling and the tile and cascade arrangements.
// Invariant: the background stays the back-most child; windows move only in front of it.

#include "framework/views/desktop.h"

#include <algorithm>
#include <cmath>

#include "framework/core/commands.h"
#include "framework/views/background.h"
#include "framework/views/window.h"

namespace atrel {

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
    options |= opt::Selectable;
    growMode = grow::HiX | grow::HiY;
    background_ = new Background(Extent());
    Add(background_);
}

namespace {
bool IsTileable(const View* v) {
    return v->Visible() && (v->options & opt::Tileable) != 0;
}
}  // namespace

std::vector<View*> Desktop::TileableWindows() const {
    std::vector<View*> list;
    for (View* v : Children())
        if (IsTileable(v)) list.push_back(v);
    return list;
}

// Asked on every idle pass, so it scans without building the list.
bool Desktop::HasTileableWindow() const {
    return std::any_of(Children().begin(), Children().end(), IsTileable);
}

std::vector<Rect> Desktop::TileRects(int count, const Rect& area) {
    std::vector<Rect> rects;
    if (count <= 0) return rects;
    int cols = static_cast<int>(std::sqrt(static_cast<double>(count)));
    while ((cols + 1) * (cols + 1) <= count) ++cols;  // guard against rounding
    while (cols * cols > count) --cols;
    const int baseRows = count / cols;
    const int extra = count % cols;  // the right-most `extra` columns hold one more
    auto cut = [](int lo, int hi, int parts, int i) { return lo + (hi - lo) * i / parts; };
    for (int c = 0; c < cols; ++c) {
        int rows = baseRows + (c >= cols - extra ? 1 : 0);
        int x0 = cut(area.a.x, area.b.x, cols, c);
        int x1 = cut(area.a.x, area.b.x, cols, c + 1);
        for (int r = 0; r < rows; ++r)
            rects.emplace_back(x0, cut(area.a.y, area.b.y, rows, r), x1,
                               cut(area.a.y, area.b.y, rows, r + 1));
    }
    return rects;
}

std::vector<Rect> Desktop::CascadeRects(int count, const Rect& area, Point minSize) {
    std::vector<Rect> rects;
    const int room = std::max(0, std::min(area.Width() - minSize.x, area.Height() - minSize.y));
    for (int i = 0; i < count; ++i) {
        int d = std::min(i, room);
        rects.emplace_back(area.a.x + d, area.a.y + d, area.b.x, area.b.y);
    }
    return rects;
}

void Desktop::Tile() {
    Tile(Extent());
}

void Desktop::Tile(const Rect& area) {
    std::vector<View*> windows = TileableWindows();
    std::vector<Rect> rects = TileRects(static_cast<int>(windows.size()), area);
    for (size_t i = 0; i < windows.size(); ++i) windows[i]->SetBounds(rects[i]);
}

void Desktop::Cascade() {
    Cascade(Extent());
}

void Desktop::Cascade(const Rect& area) {
    std::vector<View*> windows = TileableWindows();
    if (windows.empty()) return;
    Point min{0, 0};
    for (View* v : windows) {
        Point lo, hi;
        v->MinMaxSize(lo, hi);
        min.x = std::max(min.x, lo.x);
        min.y = std::max(min.y, lo.y);
    }
    std::vector<Rect> rects = CascadeRects(static_cast<int>(windows.size()), area, min);
    // rects run back-most first; windows run front-most first.
    for (size_t i = 0; i < windows.size(); ++i)
        windows[windows.size() - 1 - i]->SetBounds(rects[i]);
}

void Desktop::SelectNextWindow() {
    if (!CanReleaseFocus()) return;
    View* pick = nullptr;
    for (View* v : Children())
        if (v != Current() && v->Visible() && (v->options & opt::Selectable) &&
            !v->Has(state::Disabled))
            pick = v;  // the last match is the back-most
    if (pick != nullptr) pick->Select();
}

void Desktop::SelectPrevWindow() {
    View* current = Current();
    if (current == nullptr || !CanReleaseFocus()) return;
    MoveInFrontOf(current, background_);
    ResetCurrent();
}

void Desktop::OnEvent(Event& e) {
    Group::OnEvent(e);
    if (e.what != evt::Command) return;
    if (e.command == cmd::Next) {
        SelectNextWindow();
        Consume(e);
    } else if (e.command == cmd::Prev) {
        SelectPrevWindow();
        Consume(e);
    }
}

}  // namespace atrel
