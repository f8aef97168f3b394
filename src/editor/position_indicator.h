#pragma once
// PositionIndicator: the caret's line and column in the bottom frame line of an editor
// window, as " line:column " with the colon always on the eighth cell, on a run of the
// frame's line character; its first cell shows the modified mark while the text is modified.
//
// Palette: entry 1 (the window's active frame) normally, entry 2 (the frame icons) while
// the window is being dragged, when the line turns single like the frame's.

#include <string>

#include "editor/position_display.h"

namespace atrel {

class PositionIndicator : public PositionDisplay {
  public:
    // It keeps its distance to the owner's bottom edge when the owner is resized.
    explicit PositionIndicator(const Rect& bounds);

    // x column, y line, both from 0.
    Point ShownPosition;
    bool ShownModified = false;

    // Stores and redraws when either differs from what is shown.
    void ShowPosition(Point position, bool modified) override;

    // The text drawn for a position: " %d:%d " with line and column counted from 1.
    static std::string PositionText(Point position);
    // The cell the text starts at, so that its colon lands on cell ColonCell.
    static int TextStart(const std::string& text);

    void Paint(Canvas& canvas) override;
    std::string_view PaletteMap() const override;

    static constexpr int ColonCell = 7;
    static constexpr uint8_t ModifiedMark = 15;
    static constexpr uint8_t DoubleLine = 205;
    static constexpr uint8_t SingleLine = 196;
    static constexpr size_t MaxTextLength = 15;
};

}  // namespace atrel
