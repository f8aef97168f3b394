// The position indicator's text and drawing. Invariant: what is drawn is exactly
// ShownPosition and ShownModified; ShowPosition redraws only when one of them changes.

#include "editor/position_indicator.h"

#include <cstdio>

namespace atrel {

namespace {

constexpr uint8_t NormalEntry = 1;
constexpr uint8_t DraggingEntry = 2;

}  // namespace

PositionIndicator::PositionIndicator(const Rect& bounds) : PositionDisplay(bounds) {
    growMode = grow::LoY | grow::HiY;
    eventMask = 0;
}

void PositionIndicator::ShowPosition(Point position, bool modified) {
    if (position == ShownPosition && modified == ShownModified) return;
    ShownPosition = position;
    ShownModified = modified;
    Invalidate();
}

std::string PositionIndicator::PositionText(Point position) {
    char text[32];
    std::snprintf(text, sizeof text, " %d:%d ", position.y + 1, position.x + 1);
    std::string result(text);
    if (result.size() > MaxTextLength) result.resize(MaxTextLength);
    return result;
}

int PositionIndicator::TextStart(const std::string& text) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) return 0;
    // The colon's place counted from 1, as the cell arithmetic has it.
    return ColonCell + 1 - static_cast<int>(colon + 1);
}

void PositionIndicator::Paint(Canvas& canvas) {
    bool dragging = Has(state::Dragging);
    uint8_t attr = Attribute(dragging ? DraggingEntry : NormalEntry);
    uint8_t line = dragging ? SingleLine : DoubleLine;
    canvas.Fill(Extent(), line, attr);
    if (ShownModified) canvas.Put(0, 0, ModifiedMark, attr);
    std::string text = PositionText(ShownPosition);
    canvas.Text(TextStart(text), 0, text, attr);
}

std::string_view PositionIndicator::PaletteMap() const {
    return "\x02\x03";
}

}  // namespace atrel
