#pragma once
// What the viewer's keys do, apart from the terminal: a key becomes a move, and a move
// changes the position of the text pager (a first row) or of the page images (a page, and in
// the zoomed view, where the page is as wide as the screen, the first pixel row shown).

#include <cstddef>
#include <cstdint>

#include "programs/p/text_pager.h"

namespace atrel::p {

enum class Move {
    None,
    Leave,        // Esc, q, Ctrl+C
    Back,         // PgUp
    Forward,      // PgDn, Space
    LineBack,     // Up
    LineForward,  // Down
    PageBack,     // Left
    PageForward,  // Right
    First,        // Home
    Last,         // End
    Zoom,         // z, +, -: whole page / page as wide as the screen
};

Move MoveForKey(uint16_t key);

// True when the position changed (the screen must be drawn again).
bool ApplyMove(PagerPosition& position, Move move);

struct ImagePosition {
    int page = 0;
    bool zoomed = false;
    int top = 0;  // zoomed: the page's first pixel row on the screen

    // `pages` in the document; `pageHeight` of the zoomed page and `screenHeight` in pixels.
    bool Apply(Move move, int pages, int pageHeight, int screenHeight);
};

}  // namespace atrel::p
