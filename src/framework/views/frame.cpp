// The window frame: border lines, title, number, icons, and the mouse on the border. The
// frame never changes the window itself except through Window::DragAndResize; icon clicks
// are posted as commands naming the window, so the window's own handling decides.

#include "framework/views/frame.h"

#include <algorithm>

#include "framework/core/commands.h"
#include "framework/core/palette.h"
#include "framework/views/window.h"

namespace atrel {

namespace {

// Corner and line glyphs (code page 437): top-left, top, top-right, side, bottom-left,
// bottom-right.
struct LineSet {
    uint8_t tl, h, tr, v, bl, br;
};
constexpr LineSet kSingle = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
constexpr LineSet kDouble = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};

constexpr uint8_t kCloseGlyph = 0xFE;   // ■
constexpr uint8_t kZoomGlyph = 0x18;    // ↑
constexpr uint8_t kUnzoomGlyph = 0x12;  // ↕

}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) {
    growMode = grow::HiX | grow::HiY;
    eventMask = evt::MouseDown | evt::Broadcast;
}

Window* Frame::OwnerWindow() const {
    return dynamic_cast<Window*>(Owner());
}

// The title stands centred with a blank on each side, between the close icon and the number
// (or the zoom icon, or the corners), touching neither: those places are kept whether the
// icons show or not, so the title does not jump when the window is activated. A title too
// long keeps its end behind "...", since a path names its file last.
void Frame::PaintTitle(Canvas& canvas, Window& w, int numberAt, uint8_t attr) {
    const int width = Size().x;
    const int left = (w.flags & wf::Close) ? 5 : 1;  // first cell the leading blank may take
    int right = width - 1;                           // the first cell it may not reach
    if (numberAt >= 0) {
        right = numberAt;
    } else if (w.flags & wf::Zoom) {
        right = width - 5;
    }
    const int room = std::min(width - 10, right - left - 2);
    if (room <= 0) return;
    std::string title = w.Title(room);
    const auto fits = static_cast<size_t>(room);
    if (title.size() > fits) {
        const std::string mark = fits > 3 ? "..." : "";
        title = mark + title.substr(title.size() - (fits - mark.size()));
    }
    const int len = static_cast<int>(title.size());
    if (len == 0) return;
    const int at = std::clamp((width - len) / 2, left + 1, right - 1 - len);
    canvas.Put(at - 1, 0, ' ', attr);
    canvas.Text(at, 0, title, attr);
    canvas.Put(at + len, 0, ' ', attr);
}

bool Frame::IconsShown() const {
    return Has(state::Active) && !Has(state::Dragging);
}

void Frame::Paint(Canvas& canvas) {
    Window* w = OwnerWindow();
    const int width = Size().x;
    const int height = Size().y;
    if (width <= 0 || height <= 0) return;

    uint8_t lineAttr;
    const LineSet* lines = &kSingle;
    if (Has(state::Dragging)) {
        lineAttr = Attribute(palette::win::FrameIcons);
    } else if (Has(state::Active)) {
        lineAttr = Attribute(palette::win::FrameActive);
        lines = &kDouble;
    } else {
        lineAttr = Attribute(palette::win::FramePassive);
    }
    const uint8_t iconAttr = Attribute(palette::win::FrameIcons);

    canvas.Fill(Extent(), ' ', lineAttr);
    for (int x = 1; x < width - 1; ++x) {
        canvas.Put(x, 0, lines->h, lineAttr);
        canvas.Put(x, height - 1, lines->h, lineAttr);
    }
    for (int y = 1; y < height - 1; ++y) {
        canvas.Put(0, y, lines->v, lineAttr);
        canvas.Put(width - 1, y, lines->v, lineAttr);
    }
    canvas.Put(0, 0, lines->tl, lineAttr);
    canvas.Put(width - 1, 0, lines->tr, lineAttr);
    canvas.Put(0, height - 1, lines->bl, lineAttr);
    canvas.Put(width - 1, height - 1, lines->br, lineAttr);
    if (w == nullptr) return;

    const int number = w->Number();
    const bool numberShown = number >= 1 && number <= 9;
    const int numberAt = width - ((w->flags & wf::Zoom) ? 7 : 3);
    PaintTitle(canvas, *w, numberShown ? numberAt : -1, lineAttr);
    if (numberShown) canvas.Put(numberAt, 0, static_cast<uint8_t>('0' + number), lineAttr);

    if (!IconsShown()) return;
    if (w->flags & wf::Close) {
        canvas.Put(2, 0, '[', lineAttr);
        canvas.Put(3, 0, kCloseGlyph, iconAttr);
        canvas.Put(4, 0, ']', lineAttr);
    }
    if (w->flags & wf::Zoom) {
        canvas.Put(width - 5, 0, '[', lineAttr);
        canvas.Put(width - 4, 0, w->IsZoomed() ? kUnzoomGlyph : kZoomGlyph, iconAttr);
        canvas.Put(width - 3, 0, ']', lineAttr);
    }
    if (w->flags & wf::Grow) {
        canvas.Put(width - 2, height - 1, kSingle.h, iconAttr);
        canvas.Put(width - 1, height - 1, kSingle.br, iconAttr);
    }
}

void Frame::OnEvent(Event& e) {
    View::OnEvent(e);
    if (e.what != evt::MouseDown) return;
    Window* w = OwnerWindow();
    if (w == nullptr) return;
    Point m = ToLocal(e.mouse.where);
    const int width = Size().x;
    // Icons count only when they were on the screen before this click: the click that
    // activates a window never closes or zooms it.
    const bool icons = IconsShown() && !w->ActivatedByThisClick();

    if (m.y == 0) {
        if (icons && (w->flags & wf::Close) && m.x >= 2 && m.x <= 4) {
            Event up = e;
            while (WaitMouse(up, evt::MouseMove | evt::MouseAuto)) {
            }
            Point r = ToLocal(up.mouse.where);
            if (!DragCancelled(up) && r.y == 0 && r.x >= 2 && r.x <= 4)
                PostEvent(Event::MakeCommand(cmd::Close, w));
            Consume(e);
            return;
        }
        if (icons && (w->flags & wf::Zoom) &&
            ((m.x >= width - 5 && m.x <= width - 3) || e.mouse.doubleClick)) {
            PostEvent(Event::MakeCommand(cmd::Zoom, w));
            Consume(e);
            return;
        }
        if (w->flags & wf::Move) {
            w->DragAndResize(e, wf::Move, false);
            Consume(e);
        }
        return;
    }
    if (Has(state::Active) && m.x >= width - 2 && m.y >= Size().y - 1 && (w->flags & wf::Grow)) {
        w->DragAndResize(e, wf::Grow, false);
        Consume(e);
    }
}

}  // namespace atrel
