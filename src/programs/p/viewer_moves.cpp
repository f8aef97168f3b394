// The viewer's key table and the moves on its two kinds of position. Invariants: a position
// never leaves the document (page 0 to pages-1, a first row up to the last screen's), and a
// move that cannot go further changes nothing, so nothing is redrawn for it.

#include "programs/p/viewer_moves.h"

#include <algorithm>
#include <array>

#include "framework/core/keys.h"

namespace atrel::p {

namespace {

struct KeyRow {
    uint16_t key;
    Move move;
};

constexpr std::array<KeyRow, 12> kKeys = {{
    {key::Esc, Move::Leave},
    {key::PgUp, Move::Back},
    {key::PgDn, Move::Forward},
    {key::Space, Move::Forward},
    {key::Up, Move::LineBack},
    {key::Down, Move::LineForward},
    {key::Left, Move::PageBack},
    {key::Right, Move::PageForward},
    {key::Home, Move::First},
    {key::CtrlHome, Move::First},
    {key::End, Move::Last},
    {key::CtrlEnd, Move::Last},
}};

}  // namespace

Move MoveForKey(uint16_t key) {
    for (const KeyRow& row : kKeys) {
        if (row.key == key) return row.move;
    }
    switch (static_cast<char>(key & 0xFF)) {
        case 'q':
        case 'Q':
        case 3:  // Ctrl+C: raw mode makes it a key
            return Move::Leave;
        case 'z':
        case 'Z':
        case '+':
        case '-':
            return Move::Zoom;
        default:
            return Move::None;
    }
}

bool ApplyMove(PagerPosition& p, Move move) {
    const size_t before = p.top;
    switch (move) {
        case Move::Forward:
        case Move::PageForward:
            p.top = std::min(p.top + p.body, p.LastTop());
            break;
        case Move::Back:
        case Move::PageBack:
            p.top = p.top > p.body ? p.top - p.body : 0;
            break;
        case Move::LineForward:
            p.top = std::min(p.top + 1, p.LastTop());
            break;
        case Move::LineBack:
            p.top = p.top > 0 ? p.top - 1 : 0;
            break;
        case Move::First:
            p.top = 0;
            break;
        case Move::Last:
            p.top = p.LastTop();
            break;
        default:
            break;
    }
    return p.top != before;
}

bool ImagePosition::Apply(Move move, int pages, int pageHeight, int screenHeight) {
    const ImagePosition before = *this;
    const int last = std::max(0, pages - 1);
    const int bottom = zoomed ? std::max(0, pageHeight - screenHeight) : 0;
    const int step = std::max(1, screenHeight / 4);
    top = std::clamp(top, 0, bottom);  // the screen may have grown since
    switch (move) {
        case Move::Zoom:
            zoomed = !zoomed;
            top = 0;
            break;
        case Move::First:
            page = 0;
            top = 0;
            break;
        case Move::Last:
            page = last;
            top = 0;
            break;
        case Move::PageForward:
            if (page < last) {
                ++page;
                top = 0;
            }
            break;
        case Move::PageBack:
            if (page > 0) {
                --page;
                top = 0;
            }
            break;
        case Move::Forward:  // the next screenful: the rest of this page, then the next page
            if (top < bottom) {
                top = std::min(top + screenHeight, bottom);
            } else if (page < last) {
                ++page;
                top = 0;
            }
            break;
        case Move::Back:
            if (top > 0) {
                top = std::max(top - screenHeight, 0);
            } else if (page > 0) {
                --page;
                top = bottom;
            }
            break;
        case Move::LineForward:  // whole pages move by pages; a zoomed one scrolls
            if (!zoomed) return Apply(Move::PageForward, pages, pageHeight, screenHeight);
            top = std::min(top + step, bottom);
            break;
        case Move::LineBack:
            if (!zoomed) return Apply(Move::PageBack, pages, pageHeight, screenHeight);
            top = std::max(top - step, 0);
            break;
        default:
            break;
    }
    return page != before.page || zoomed != before.zoomed || top != before.top;
}

}  // namespace atrel::p
