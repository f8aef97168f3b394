// Cursor motion: every candidate way of reaching the target is built and the shortest wins,
// so a one-cell step costs one or three bytes and a far jump never more than CUP. Invariant:
// every candidate really ends on the target with autowrap off and no scroll region set.

#include "framework/terminal/cursor_motion.h"

namespace atrel {

namespace {

std::string Csi(int n, char final, bool omitOne) {
    std::string s = "\x1b[";
    if (!(omitOne && n == 1)) s += std::to_string(n);
    s.push_back(final);
    return s;
}

std::string Cup(Point to) {
    std::string s = "\x1b[";
    if (to.y > 0 || to.x > 0) s += std::to_string(to.y + 1);
    if (to.x > 0) s += ";" + std::to_string(to.x + 1);
    s.push_back('H');
    return s;
}

// Along one row, from column `from` (known) to `to`; `forward` tells whether CUF gets there.
std::string Horizontal(int from, int to, bool relative, bool forward) {
    if (from == to) return {};
    if (to > from && forward) return Csi(to - from, 'C', true);
    if (!relative) return {};
    if (to > from) return Csi(to + 1, 'G', true);
    std::string best = Csi(from - to, 'D', true);
    if (from - to == 1) best = "\b";
    auto consider = [&best](std::string s) {
        if (s.size() < best.size()) best = std::move(s);
    };
    consider(Csi(to + 1, 'G', true));
    if (forward || to == 0) consider(to == 0 ? std::string("\r") : "\r" + Csi(to, 'C', true));
    return best;
}

// Down one row, LF is one byte; it cannot scroll, since the target row is on the screen.
std::string Vertical(int from, int to) {
    if (from == to) return {};
    if (to < from) return Csi(from - to, 'A', true);
    if (to - from == 1) return "\n";
    return Csi(to - from, 'B', true);
}

}  // namespace

std::string CursorMotion(Point from, Point to, int screenHeight, const MotionControls& controls) {
    if (from == to || to.y >= screenHeight) return from == to ? std::string() : Cup(to);
    std::string best = Cup(to);
    auto consider = [&best](std::string s) {
        if (s.size() < best.size()) best = std::move(s);
    };
    bool known = from.x >= 0 && from.y >= 0;
    // Only a cursor already beyond the margin, or an absolute move, gets past it.
    const bool forward = controls.rightMargin < 0 || to.x <= controls.rightMargin;
    if (known && from.y == to.y) {
        std::string h = Horizontal(from.x, to.x, controls.relative, forward);
        if (!h.empty()) consider(h);
    }
    if (!controls.relative) return best;
    if (from.y >= 0 && from.x == to.x && known) consider(Vertical(from.y, to.y));
    if (known && from.y != to.y) {
        std::string v = Vertical(from.y, to.y);
        std::string h = Horizontal(from.x, to.x, true, forward);
        consider(v + h);
        if (to.y == from.y + 1 && (forward || to.x == 0))
            consider("\r\n" + (to.x > 0 ? Csi(to.x, 'C', true) : std::string()));
        // VPA keeps the column.
        if (from.x == to.x) consider(Csi(to.y + 1, 'd', true));
    }
    if (from.y == to.y && from.x < 0) consider(Csi(to.x + 1, 'G', true));
    return best;
}

}  // namespace atrel
