#pragma once
// A framed, numbered, movable window. The frame asks Title() at every paint, so a window's
// title can follow its contents. Window set 0 is blue, 1 cyan, 2 gray (palette entries 8-15,
// 16-23, 24-31 of the application; see framework/core/palette.h).
//
// A window is selectable, comes to the front when selected, casts a shadow, and keeps its
// proportions when its owner changes size. The click that selects an inactive window is
// then handled by the view under the mouse. While a window is selected the window commands
// its flags allow are enabled (cmd::Close, cmd::Zoom, cmd::Resize, cmd::Next, cmd::Prev);
// they are disabled when it loses the selection. Commands and keys it handles: cmd::Close and
// cmd::Zoom (info null or this window), cmd::Resize (keyboard move/size), Tab and Shift+Tab
// (FocusNext), the cmd::SelectWindowNumber broadcast whose infoLong is its number.

#include <string>

#include "framework/views/group.h"

namespace atrel {

class Frame;

namespace wf {
inline constexpr uint8_t Move = 0x01;
inline constexpr uint8_t Grow = 0x02;
inline constexpr uint8_t Close = 0x04;
inline constexpr uint8_t Zoom = 0x08;
}  // namespace wf

enum class WindowColours { Blue = 0, Cyan = 1, Gray = 2 };

class Window : public Group {
  public:
    // number 0 shows no number; numbers above 9 are not shown either.
    Window(const Rect& bounds, std::string title, int number);
    // An empty window without a frame, for an object stream to fill.
    explicit Window(StreamLoad);

    // The title the frame draws, asked at every paint; `maxWidth` is the room available.
    virtual std::string Title(int maxWidth);
    void SetTitle(std::string title);
    int Number() const { return number_; }
    void SetNumber(int n);

    uint8_t flags = wf::Move | wf::Grow | wf::Close | wf::Zoom;
    WindowColours colours = WindowColours::Blue;

    // Zooms to the owner's whole extent, or back to the bounds it had before.
    virtual void Zoom();
    bool IsZoomed() const;
    // Closes the window: a modal one ends with cmd::Cancel, others destroy themselves when
    // valid for cmd::Close. The caller must not touch the window afterwards.
    virtual void Close();
    // Mouse or keyboard move/resize. `mode` is wf::Move and/or wf::Grow; keyboard when
    // `byKeyboard` (arrows move, Shift+arrows resize, Enter keeps, Esc restores).
    void DragAndResize(Event& e, uint8_t mode, bool byKeyboard);

    Frame* FrameView() const { return frame_; }
    // The area inside the frame, in local coordinates.
    Rect Interior() const { return Extent().Grown(-1, -1); }
    Rect ZoomRestore() const { return zoomRect_; }
    // True while the mouse-down that has just selected this window is being routed.
    bool ActivatedByThisClick() const { return activatedByClick_; }

    void OnEvent(Event& e) override;
    void SetStateFlag(uint16_t flag, bool on) override;
    void MinMaxSize(Point& min, Point& max) const override;
    std::string_view PaletteMap() const override;
    // The group's part, then title, number, flags, colours, the bounds to unzoom to and the
    // frame (as a subview reference); a window read without a frame fails the stream.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

    static constexpr int MinWidth = 16;
    static constexpr int MinHeight = 6;

  protected:
    std::string title_;
    int number_;
    Rect zoomRect_;
    Frame* frame_ = nullptr;

  private:
    void MoveGrow(Point origin, Point size);
    void UpdateWindowCommands(bool enable);
    bool activatedByClick_ = false;
};

}  // namespace atrel
