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
    // The background goes into an empty group, and each later Add inserts at index 0, so it ends
    // up last in the list. The group owns and deletes it; background_ is only a second pointer to
    // it.
    background_ = new Background(Extent());
    Add(background_);
}

namespace {
bool IsTileable(const View* v) {
    return v->Visible() && (v->options & opt::Tileable) != 0;
}
}  // namespace

// Keeps the order of Children(), so index 0 is the front-most window. Tile and Cascade both rely
// on that order.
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

std::vector<Rect> Desktop::TileRects(int count, const Rect& area, Point minSize) {
    std::vector<Rect> rects;
    // A minimum of zero counts as one cell, which avoids a division by zero, and there is always
    // room for at least one column and one row.
    const int maxCols = std::max(1, area.Width() / std::max(1, minSize.x));
    const int maxRows = std::max(1, area.Height() / std::max(1, minSize.y));
    count = std::min(count, maxCols * maxRows);
    if (count <= 0) return rects;
    int cols = static_cast<int>(std::sqrt(static_cast<double>(count)));
    while ((cols + 1) * (cols + 1) <= count) ++cols;  // guard against rounding
    while (cols * cols > count) --cols;
    // The square root gives the preferred column count, which grows while the tallest column would
    // need more than maxRows. With maxCols 4, maxRows 2 and 8 windows, 2 columns need 4 rows and 3
    // need 3, so it settles on 4. The cap on count guarantees that maxCols columns are enough.
    cols = std::min(cols, maxCols);
    while (cols < maxCols && (count + cols - 1) / cols > maxRows) ++cols;
    const int baseRows = count / cols;
    const int extra = count % cols;  // the right-most `extra` columns hold one more
    // Multiplying before dividing spreads the remainder, and neighbours compute their shared edge
    // from the same index, so tiles leave no gap. A width of 80 in three parts is cut at 0, 26, 53
    // and 80.
    auto cut = [](int lo, int hi, int parts, int i) { return lo + (hi - lo) * i / parts; };
    for (int c = 0; c < cols; ++c) {
        // Five windows in two columns give baseRows 2 and extra 1: two tiles on the left, three on
        // the right.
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
    // An 80x23 area with a 16x6 minimum leaves min(64, 17) = 17 steps, so rectangles from index 17
    // on share the same offset.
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

// Takes the maximum of each axis separately: minimums of 30x5 and 16x10 give 30x10.
Point Desktop::LargestMinimum(const std::vector<View*>& windows) {
    Point min{0, 0};
    for (View* v : windows) {
        Point lo, hi;
        v->MinMaxSize(lo, hi);
        min.x = std::max(min.x, lo.x);
        min.y = std::max(min.y, lo.y);
    }
    return min;
}

void Desktop::Tile(const Rect& area) {
    std::vector<View*> windows = TileableWindows();
    const Point min = LargestMinimum(windows);
    std::vector<Rect> rects = TileRects(static_cast<int>(windows.size()), area, min);
    for (size_t i = 0; i < rects.size(); ++i) windows[i]->SetBounds(rects[i]);
    if (rects.size() >= windows.size()) return;
    // The windows that got no tile lie behind the tiled ones, cascaded over the area.
    std::vector<View*> rest(windows.begin() + static_cast<std::ptrdiff_t>(rects.size()),
                            windows.end());
    std::vector<Rect> stack = CascadeRects(static_cast<int>(rest.size()), area, min);
    // The stack starts with the back-most rectangle while rest starts with its front-most window,
    // hence the reversed index.
    for (size_t i = 0; i < rest.size(); ++i) rest[rest.size() - 1 - i]->SetBounds(stack[i]);
}

void Desktop::KeepInside(View* view) {
    if (view == nullptr || view == background_ || view->Owner() != this) return;
    // From where it belongs: a window moved in or shrunk by a smaller desktop goes back as
    // far as this one allows.
    Rect bounds = view->NaturalBounds();
    auto* window = dynamic_cast<Window*>(view);
    if (window != nullptr && (window->flags & wf::Grow) != 0) {
        // A window that may be resized shrinks to the desktop (not below its minimum).
        Point lo, hi;
        window->MinMaxSize(lo, hi);
        Point size = bounds.Size();
        size.x = std::max(lo.x, std::min(size.x, Size().x));
        size.y = std::max(lo.y, std::min(size.y, Size().y));
        bounds = Rect(bounds.a, bounds.a + size);
    }
    view->FitTo(MovedInside(bounds, Extent()));
}

void Desktop::SetBounds(const Rect& bounds) {
    Group::SetBounds(bounds);
    // Runs after Group::SetBounds, so grow modes have been applied and Extent() is already the new
    // size. The loop walks a copy of the child list.
    for (View* v : std::vector<View*>(Children())) KeepInside(v);
}

void Desktop::Cascade() {
    Cascade(Extent());
}

void Desktop::Cascade(const Rect& area) {
    std::vector<View*> windows = TileableWindows();
    if (windows.empty()) return;
    const Point min = LargestMinimum(windows);
    std::vector<Rect> rects = CascadeRects(static_cast<int>(windows.size()), area, min);
    // rects run back-most first; windows run front-most first.
    for (size_t i = 0; i < windows.size(); ++i)
        windows[windows.size() - 1 - i]->SetBounds(rects[i]);
}

void Desktop::SelectNextWindow() {
    // SetCurrent does not ask for validation itself, so a current view that refuses to release the
    // focus has to be honoured here, before anything moves.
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
    // In front of the background is as far back as a window may go. ResetCurrent then picks the
    // topmost eligible child, which is the same window again if it is the only one.
    MoveInFrontOf(current, background_);
    ResetCurrent();
}

void Desktop::OnEvent(Event& e) {
    // The children see the command first; one that consumes it prevents the cycling below.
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
