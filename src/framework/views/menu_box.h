#pragma once
// One open menu box: a framed column of entries with a highlight, inserted over everything
// while a menu session (menu_session.h) runs and destroyed when its level closes. The box
// draws and answers hit tests; the session owns the keyboard and mouse. Its layout is the
// one menu.h describes.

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
    int Highlighted() const { return highlighted_; }
    void SetHighlighted(int index);

    // The entry drawn on local row `local.y` (separators included), or -1 for the frame and
    // anything outside the box.
    int EntryAt(Point local) const;
    // The local row of entry `index`.
    static int RowOf(int index) { return index + 1; }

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

    const Menu* menu_;
    int highlighted_ = -1;
    MenuSession* session_ = nullptr;
};

}  // namespace atrel
