#pragma once
// The shortest control string that moves a terminal's cursor from one cell to another. Pure:
// it knows only the two positions, the screen height and which controls the terminal takes.

#include <string>

#include "framework/core/geometry.h"

namespace atrel {

struct MotionControls {
    // Relative and single-axis moves (CUU, CUD, CUB, CHA, VPA, CR, BS, LF) on top of CUP and
    // CUF, which every terminal here takes.
    bool relative = false;
    // The terminal's right margin when one is set short of the last column (-1: none). A
    // cursor inside the margins stops at it, so CUF cannot take it beyond.
    int rightMargin = -1;
};

// Bytes that take the cursor from `from` to `to` (0-based). `from.x` or `from.y` below 0: the
// position is unknown and only an absolute move will do. LF is used only above the last row
// (it would scroll there). Empty when nothing needs to move.
std::string CursorMotion(Point from, Point to, int screenHeight, const MotionControls& controls);

}  // namespace atrel
