#pragma once
// The desktop: the group between the menu bar and the status line that holds the windows in
// front of its background. Its own help context (the public field helpContext) is the one a
// program's modifier logic sets; since the desktop is the application's current view, it is
// in the focus chain below every window and every dialog executed on it.
//
// Commands it handles: cmd::Next (F6: the back-most visible window comes to the front) and
// cmd::Prev (Shift+F6: the current window goes to the back, the next one in front is
// selected). Tile and Cascade are called by the application for cmd::Tile and cmd::Cascade.

#include <vector>

#include "framework/views/group.h"

namespace atrel {

class Background;

class Desktop : public Group {
  public:
    explicit Desktop(const Rect& bounds);

    Background* BackgroundView() const { return background_; }

    // Arranges the visible tileable windows within `area` (the whole extent by default) in a
    // near-square grid, front-most window first, column by column from the top left. With
    // more windows than tiles of their minimum size fit, the front-most fill the tiles and
    // the rest are cascaded behind them.
    void Tile();
    void Tile(const Rect& area);
    // Stacks them one row and one column apart, the back-most at the top left; each reaches
    // the bottom-right corner of the area.
    void Cascade();
    void Cascade(const Rect& area);
    // Moves `view` (a child) back inside the desktop when it lies partly outside; one that
    // cannot fit keeps its size and its top-left corner shows. Resizes apply it to every
    // window and dialog, and a program calls it for windows it inserts with stored bounds.
    void KeepInside(View* view);
    void SetBounds(const Rect& bounds) override;

    // True when a visible child has opt::Tileable.
    bool HasTileableWindow() const;

    // cmd::Next and cmd::Prev.
    void SelectNextWindow();
    void SelectPrevWindow();

    void OnEvent(Event& e) override;

    // The tile for each of `count` windows within `area`: floor(sqrt(count)) columns, the
    // windows spread over them evenly with the right-most columns taking the extra ones; no
    // tile gets smaller than `minSize`, so fewer rects than `count` come back when not all
    // fit (the windows left over are cascaded by Tile).
    static std::vector<Rect> TileRects(int count, const Rect& area, Point minSize = {1, 1});
    // The cascade rectangles, back-most first; offsets stop growing where a window would get
    // smaller than `minSize`.
    static std::vector<Rect> CascadeRects(int count, const Rect& area, Point minSize);

  private:
    std::vector<View*> TileableWindows() const;  // front to back
    static Point LargestMinimum(const std::vector<View*>& windows);
    Background* background_ = nullptr;
};

}  // namespace atrel
