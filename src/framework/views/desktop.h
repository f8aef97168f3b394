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
    // near-square grid, front-most window first, column by column from the top left.
    void Tile();
    void Tile(const Rect& area);
    // Stacks them one row and one column apart, the back-most at the top left; each reaches
    // the bottom-right corner of the area.
    void Cascade();
    void Cascade(const Rect& area);
    // True when a visible child has opt::Tileable.
    bool HasTileableWindow() const;

    // cmd::Next and cmd::Prev.
    void SelectNextWindow();
    void SelectPrevWindow();

    void OnEvent(Event& e) override;

    // The tile for each of `count` windows within `area`: floor(sqrt(count)) columns, the
    // windows spread over them evenly with the right-most columns taking the extra ones.
    static std::vector<Rect> TileRects(int count, const Rect& area);
    // The cascade rectangles, back-most first; offsets stop growing where a window would get
    // smaller than `minSize`.
    static std::vector<Rect> CascadeRects(int count, const Rect& area, Point minSize);

  private:
    std::vector<View*> TileableWindows() const;  // front to back
    Background* background_ = nullptr;
};

}  // namespace atrel
