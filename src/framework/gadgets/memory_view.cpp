// The free-memory view: the figure of the buffer-memory budget, kept from the last update
// so that idle repaints only on a change. A figure too wide for the view is scaled to K or M
// rather than cut, so the display never shows a wrong number.

#include "framework/gadgets/memory_view.h"

#include "framework/core/palette.h"
#include "framework/memory/memory_budget.h"

namespace atrel {

std::string FormatFreeMemory(size_t bytes, int width) {
    const size_t w = static_cast<size_t>(width > 0 ? width : 0);
    std::string text = std::to_string(bytes);
    if (text.size() > w) text = std::to_string(bytes / 1024) + "K";
    if (text.size() > w) text = std::to_string(bytes / (1024 * 1024)) + "M";
    if (text.size() < w) text.insert(0, w - text.size(), ' ');
    return text;
}

MemoryView::MemoryView(const Rect& bounds) : View(bounds) {
    eventMask = 0;
    growMode = grow::LoX | grow::HiX | grow::LoY | grow::HiY;
    shown_ = memory::BufferAvailable();
}

bool MemoryView::Update() {
    size_t available = memory::BufferAvailable();
    if (available == shown_) return false;
    shown_ = available;
    Invalidate();
    return true;
}

void MemoryView::Paint(Canvas& canvas) {
    uint8_t attr = Attribute(1);
    canvas.Fill(Extent(), ' ', attr);
    canvas.Text(0, 0, FormatFreeMemory(shown_, Size().x), attr);
}

std::string_view MemoryView::PaletteMap() const {
    static constexpr char map[] = {palette::app::MenuNormal};
    return {map, sizeof map};
}

}  // namespace atrel
