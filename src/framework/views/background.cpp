// The desktop backdrop. It follows the desktop's size and draws only its pattern; palette
// entry 1 of the application is its colour, whatever lies between.

#include "framework/views/background.h"

#include "framework/core/palette.h"

namespace atrel {

Background::Background(const Rect& bounds, uint8_t pattern_) : View(bounds), pattern(pattern_) {
    growMode = grow::HiX | grow::HiY;
    eventMask = 0;
}

void Background::Paint(Canvas& canvas) {
    canvas.Fill(Extent(), pattern, Attribute(palette::app::Desktop));
}

}  // namespace atrel
