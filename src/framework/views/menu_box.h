#pragma once
// One open menu box: a framed column of entries with a highlight, inserted over everything
// while a menu session (menu_session.h) runs and destroyed when its level closes. The box
// draws and answers hit tests; the session owns the keyboard and mouse. Its layout is the
// one menu.h describes. A box taller than the screen allows shows as many entries as fit and
// scrolls to keep the highlighted one in view; an arrow in the top or bottom frame says more
// entries lie that way.

#include <cstdint>
#include <string_view>

#include "framework/views/menu.h"

namespace atrel {

class MenuBox : public View {
  public:
    // `menu` must outlive the box. `bounds` normally comes from MenuBoxSize and the
    // Place*/FitBoxIn helpers of menu.h.
    MenuBox(const Rect& bounds, const Menu& menu);

    const Menu& Contents() const { return *menu_; }
    // The session that opened the box (nullptr for a box shown on its own).
    MenuSession* Session() const { return session_; }
    // A box that grows back shows as many entries again as now fit, from the first.
    void SetBounds(const Rect& bounds) override;
    int Highlighted() const { return highlighted_; }
    void SetHighlighted(int index);

    // The entry drawn on local row `local.y` (separators included), or -1 for the frame and
    // anything outside the box.
    int EntryAt(Point local) const;
    // The local row of entry `index` (outside 1..Size().y - 2 while scrolled out of view).
    int RowOf(int index) const { return index - first_ + 1; }
    // The first entry shown, and how many rows of entries the box has.
    int First() const { return first_; }
    int Rows() const;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    // The highlighted entry's context (the deepest open level's while a session runs).
    uint16_t CurrentHelpContext() const override;
    std::string_view PaletteMap() const override;
    // A pop-up's first box runs the session's loop (entered through Group::RunModal).
    uint16_t RunLoop() override;
    void FinishModal(uint16_t command) override;

  private:
    friend class MenuSession;
    void PaintEntry(Canvas& canvas, int index);
    // Scrolls as little as needed to show entry `index`, keeping the box full.
    void ScrollToShow(int index);

    const Menu* menu_;
    int highlighted_ = -1;
    int first_ = 0;
    MenuSession* session_ = nullptr;
};

}  // namespace atrel
