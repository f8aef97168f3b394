// Diff rendering. Invariants: after Render every known cell of the front buffer is what the
// terminal shows and every cell of the frame is known; no cell byte is ever written raw
// (every glyph goes through the code page 437 table); the rendition, cursor position, shape
// and visibility are only sent when they differ from what the terminal has, and an unchanged
// frame sends nothing at all. The economies (scrolls, inserts and deletes, erases, relative
// moves) only change how the difference is sent, never what the terminal ends up showing.
// A run of Tamil clusters is only ever sent whole from its first column, over blanks, with
// nothing after it sent before a fresh column move: however a terminal counts its width, no
// other cell moves.

#include "framework/terminal/screen_renderer.h"

#include <algorithm>

#include "framework/terminal/cp437.h"

namespace atrel {

namespace {

// PC colour order (blue = 1, red = 4) to ANSI order (red = 1, blue = 4).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Monochrome renditions (MDA-style).
constexpr int kBold = 1, kUnderline = 2, kReverse = 4, kInvisible = 8, kMonoTag = 0x100;

// Without synchronized output a large frame hides the cursor while it is drawn.
constexpr size_t kLargeFrame = 512;

void AppendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

}  // namespace

void ScreenRenderer::SetOptions(const RenderOptions& options) {
    options_ = options;
    Invalidate();
}

void ScreenRenderer::SetTerminalSize(Point size) {
    size_ = {std::max(0, size.x), std::max(0, size.y)};
    Invalidate();
}

void ScreenRenderer::Invalidate() {
    frontValid_ = false;
    sgr_ = -1;
    curX_ = curY_ = -1;
    cursorShown_ = -1;
    cursorBlock_ = -1;
    marginsSet_ = false;  // the next frame starts by dropping whatever margins there are
}

int ScreenRenderer::SgrKey(uint8_t attr) const {
    switch (options_.colours) {
        case ColourMode::Colour16:
            return attr;
        case ColourMode::Colour8:
            return attr & 0x7F;
        case ColourMode::Mono:
            break;
    }
    if (attr == 0x00 || attr == 0x08 || attr == 0x80 || attr == 0x88) return kMonoTag | kInvisible;
    int flags = 0;
    if ((attr & 0x77) == 0x70) {
        flags = kReverse;
    } else {
        if ((attr & 0x07) == 0x01 && (attr & 0x70) == 0) flags |= kUnderline;
        if (attr & 0x08) flags |= kBold;
    }
    return kMonoTag | flags;
}

void ScreenRenderer::EmitSgr(uint8_t attr, std::string& out) {
    int key = SgrKey(attr);
    if (key == sgr_) return;
    std::string p;
    auto add = [&p](int code) {
        if (!p.empty()) p.push_back(';');
        AppendNumber(p, code);
    };
    bool fresh = sgr_ < 0;
    if (fresh) p = "0";
    if (options_.colours == ColourMode::Mono) {
        p = "0";
        if (key & kBold) add(1);
        if (key & kUnderline) add(4);
        if (key & kReverse) add(7);
    } else {
        int fg = key & 0x0F, bg = (key >> 4) & 0x0F;
        int oldFg = fresh ? -1 : sgr_ & 0x0F, oldBg = fresh ? -1 : (sgr_ >> 4) & 0x0F;
        if (options_.colours == ColourMode::Colour8) {
            // Eight colours: bold stands in for the bright foreground.
            if (fresh ? (fg & 8) != 0 : (fg & 8) != (oldFg & 8)) add(fg & 8 ? 1 : 22);
            if ((fg & 7) != (oldFg & 7) || fresh) add(30 + kAnsi[fg & 7]);
            if (bg != oldBg) add(40 + kAnsi[bg & 7]);
        } else {
            if (fg != oldFg) add((fg & 8 ? 90 : 30) + kAnsi[fg & 7]);
            if (options_.blinkIsBrightBackground) {
                if ((bg & 7) != (oldBg & 7) || fresh) add(40 + kAnsi[bg & 7]);
                if (fresh ? (bg & 8) != 0 : (bg & 8) != (oldBg & 8)) add(bg & 8 ? 5 : 25);
            } else if (bg != oldBg) {
                add((bg & 8 ? 100 : 40) + kAnsi[bg & 7]);
            }
        }
    }
    out += "\x1b[";
    out += p;
    out += 'm';
    sgr_ = key;
    ++stats_.sgrChanges;
}

// A blank's foreground counts like any other cell's: the terminal shows it as soon as it
// reverses the cell (its own selection, a block cursor drawn in the cell's colours).
bool ScreenRenderer::RenditionFits(Cell c) const {
    return SgrKey(c.attr) == sgr_;
}

// Erased cells take the current rendition; in monochrome only a plain rendition erases to
// what a blank of that attribute shows, and where erases keep only the background none does.
bool ScreenRenderer::EraseFits(uint8_t attr) const {
    if (!options_.erasesKeepForeground) return false;
    if (options_.colours != ColourMode::Mono) return true;
    int key = SgrKey(attr);
    return (key & (kUnderline | kReverse)) == 0;
}

void ScreenRenderer::EmitGlyph(Cell c, std::string& out) {
    if (!RenditionFits(c)) EmitSgr(c.attr, out);
    if (options_.colours == ColourMode::Mono && (SgrKey(c.attr) & kInvisible))
        out.push_back(' ');
    else
        out += cp437::Utf8Of(c.ch);
    const bool atMargin = marginsSet_ && curX_ == RightMargin();
    ++curX_;
    if (atMargin) {
        // Written on the right margin with autowrap off, the cursor stays there on some
        // terminals and steps past it on others: only the row is certain.
        curX_ = -1;
    } else if (curX_ >= size_.x) {
        // Autowrap is off: xterm-compatible terminals keep the cursor on the last column; for
        // others the position there is unreliable.
        if (options_.relativeMoves)
            curX_ = size_.x - 1;
        else
            curX_ = curY_ = -1;
    }
}

MotionControls ScreenRenderer::Controls() const {
    MotionControls controls;
    controls.relative = options_.relativeMoves;
    controls.rightMargin = marginsSet_ ? RightMargin() : -1;
    return controls;
}

void ScreenRenderer::SetMargins(bool set, std::string& out) {
    marginsSet_ = set && size_.x >= 3;
    out += marginsSet_ ? "\x1b[1;" + std::to_string(size_.x - 1) + "s" : std::string("\x1b[s");
    curX_ = curY_ = -1;  // DECSLRM homes the cursor
}

std::string ScreenRenderer::Motion(Point to, bool& restores) const {
    const MotionControls controls = Controls();
    std::string motion = CursorMotion({curX_, curY_}, to, size_.y, controls);
    restores = false;
    if (savedValid_) {
        std::string back =
            "\x1b"
            "8" +
            CursorMotion(saved_, to, size_.y, controls);
        if (back.size() < motion.size()) {
            motion = std::move(back);
            restores = true;
        }
    }
    return motion;
}

void ScreenRenderer::Moved(Point to, bool restores) {
    curX_ = to.x;
    curY_ = to.y;
    if (restores) sgr_ = savedSgr_;  // DECRC brings the saved rendition back too
    ++stats_.cursorMoves;
}

// Moves to (x,y) the cheapest way: nothing, re-sending a short run of unchanged cells that
// need no rendition change, or the shortest cursor control.
void ScreenRenderer::MoveTo(int x, int y, const ScreenBuffer& screen, std::string& out) {
    if (curX_ == x && curY_ == y) return;
    if (saveAtCursor_ && !savedValid_ && Point{curX_, curY_} == cursorTarget_ &&
        sgr_ == wantedSgr_) {
        // Leaving the cell where the frame's cursor ends, in the rendition typing will use:
        // one DECRC at the end brings both back.
        out += "\0337";
        savedValid_ = true;
        saved_ = cursorTarget_;
        savedSgr_ = sgr_;
    }
    bool restores = false;
    std::string motion = Motion({x, y}, restores);
    // Printing over the right margin is no way to pass it.
    if (curY_ == y && curX_ >= 0 && curX_ < x && x - curX_ <= 4 &&
        !(marginsSet_ && x > RightMargin())) {
        size_t resend = 0;
        bool plain = true;
        for (int i = curX_; plain && i < x; ++i) {
            Cell c = screen.At(i, y);
            if (!RenditionFits(c) || c.IsTamil()) plain = false;
            resend += cp437::Utf8Of(c.ch).size();
        }
        if (plain && resend <= motion.size()) {
            while (curX_ >= 0 && curX_ < x) EmitGlyph(screen.At(curX_, y), out);
            return;
        }
    }
    out += motion;
    Moved({x, y}, restores);
}

// Rows that moved up or down together: the terminal scrolls them inside a scroll region,
// and the rows it leaves blank are drawn afresh.
bool ScreenRenderer::PlanScroll(const ScreenBuffer& screen, int width, int height,
                                RowScroll& scroll) {
    if (width != size_.x) return false;
    int changed = 0;
    for (int y = 0; y < height && changed < 3; ++y)
        for (int x = 0; x < width; ++x)
            if (!Row(y)[x].Shows(screen.At(x, y))) {
                ++changed;
                break;
            }
    if (changed < 3) return false;
    constexpr int kScrollCost = 16;  // region, scroll, reset and a cursor position, in cells
    return FindRowScroll(front_, screen, width, height, kScrollCost, scroll);
}

void ScreenRenderer::Scroll(const RowScroll& scroll, std::string& out) {
    bool whole = scroll.top == 0 && scroll.bottom == size_.y;
    if (!whole)
        out += "\x1b[" + std::to_string(scroll.top + 1) + ";" + std::to_string(scroll.bottom) + "r";
    int n = std::abs(scroll.amount);
    out += "\x1b[";
    if (n > 1) AppendNumber(out, n);
    out.push_back(scroll.amount > 0 ? 'S' : 'T');
    if (!whole) out += "\x1b[r";  // which also homes the cursor
    ScrollRows(front_, size_.x, scroll, RightMargin() + 1);
    // A run across the right margin was torn apart: the part beyond it stayed where it was.
    if (marginsSet_)
        for (int y = std::max(0, scroll.top); y < std::min(scroll.bottom, size_.y); ++y) {
            ShownCell* row = Row(y);
            for (int x = size_.x - 1; x >= 0 && row[x].cell.IsTamil(); --x) row[x].known = false;
        }
    curX_ = curY_ = -1;
}

// Text that moved sideways within a row: delete and insert characters so only the cells
// that really changed are sent; nothing at or beyond the moved span shifts.
void ScreenRenderer::ShiftRow(const ScreenBuffer& screen, int y, int width, std::string& out) {
    if (width != size_.x || RowHasTamil(screen, y, width)) return;
    std::vector<Cell> next(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) next[static_cast<size_t>(x)] = screen.At(x, y);
    RowShift shift;
    constexpr int kShiftCost = 10;  // two controls and the moves between them, in cells
    if (!FindRowShift(Row(y), next.data(), width, 8, kShiftCost, shift)) return;
    int n = std::abs(shift.amount);
    auto control = [&](int x, char final) {
        MoveTo(x, y, screen, out);
        out += "\x1b[";
        if (n > 1) AppendNumber(out, n);
        out.push_back(final);
        ++stats_.cursorMoves;
    };
    // Inserts and deletes move the row up to its right margin; beyond it they do nothing.
    const int edge = RightMargin() + 1;
    if (shift.from >= edge) return;
    // The blanks they bring in have the current rendition where erases keep it, which in
    // sixteen colours is the whole rendition a blank shows.
    auto blanks = [this] {
        const bool known = options_.eraseLine && options_.erasesKeepForeground &&
                           options_.colours == ColourMode::Colour16 &&
                           !options_.blinkIsBrightBackground && sgr_ >= 0;
        return known ? ShownCell{{' ', static_cast<uint8_t>(sgr_)}, true} : ShownCell{};
    };
    // A tail that comes out the same when it moves too (blanks after blanks, and the blanks
    // a delete brings in at the margin) may move along to the margin: one insert or one delete
    // then does it all.
    if (shift.end < edge) {
        auto same = [&](int c) {
            Cell want = next[static_cast<size_t>(c)];
            if (shift.amount > 0) return Row(y)[c - n].Shows(want);
            return c + n < edge ? Row(y)[c + n].Shows(want) : blanks().Shows(want);
        };
        int c = shift.end;
        while (c < edge && same(c)) ++c;
        if (c == edge) shift.end = edge;
    }
    bool toEdge = shift.end >= edge;
    if (shift.amount > 0) {
        if (!toEdge) {
            control(shift.end - n, 'P');
            DeleteCells(Row(y), edge, shift.end - n, n, blanks());
        }
        control(shift.from, '@');
        InsertCells(Row(y), edge, shift.from, n, blanks());
    } else {
        control(shift.from, 'P');
        DeleteCells(Row(y), edge, shift.from, n, blanks());
        if (!toEdge) {
            control(shift.end - n, '@');
            InsertCells(Row(y), edge, shift.end - n, n, blanks());
        }
    }
}

// A changed blank of an erasable rendition at x: erase to the end of the row when that
// leaves little to redraw after it, or erase the run of such blanks in place.
bool ScreenRenderer::Erase(const ScreenBuffer& screen, int x, int y, int width, std::string& out) {
    ShownCell* front = Row(y);
    const Cell c = screen.At(x, y);
    int run = x;
    while (run < width && screen.At(run, y) == c) ++run;
    int gained = 0, lost = 0, inRun = 0;
    for (int i = x; i < width; ++i) {
        Cell n = screen.At(i, y);
        bool right = front[i].Shows(n);
        if (n == c && !right) {
            ++gained;
            if (i < run) ++inRun;
        }
        if (n != c) lost += right ? 2 : 1;  // wiped and drawn again, or to draw anyway
        // Drawing by rendition, a cell of an earlier one would not be drawn again.
        if (n != c && right && onlyKey_ >= 0) lost += width;
    }
    bool line = width == size_.x && gained >= 4 && gained >= 4 * lost + 4;
    // A run of blanks in place: REP of a space costs no more and leaves the cursor after it.
    bool chars = !line && inRun >= 8 && !Repeats(c);
    if (!line && !chars) return false;
    MoveTo(x, y, screen, out);
    if (!RenditionFits(c)) EmitSgr(c.attr, out);
    if (line) {
        out += "\x1b[K";
    } else {
        out += "\x1b[";
        AppendNumber(out, run - x);
        out.push_back('X');
    }
    for (int i = x; i < (line ? width : run); ++i) front[i] = ShownCell{c, true};
    stats_.cells += line ? gained : inRun;
    return true;
}

bool ScreenRenderer::RowHasTamil(const ScreenBuffer& screen, int y, int width) {
    const ShownCell* front = Row(y);
    for (int x = 0; x < width; ++x)
        if (screen.At(x, y).IsTamil() || front[x].cell.IsTamil()) return true;
    return false;
}

void ScreenRenderer::ForgetChangedRuns(const ScreenBuffer& screen, int y, int width) {
    ShownCell* front = Row(y);
    for (int x = 0; x < width;) {
        if (!front[x].known || !front[x].cell.IsTamil()) {
            ++x;
            continue;
        }
        int end = x;
        bool same = true;
        while (end < width && front[end].known && front[end].cell.IsTamil()) {
            same = same && front[end].Shows(screen.At(end, y));
            ++end;
        }
        if (!same)
            for (int i = x; i < end; ++i) front[i].known = false;
        x = end;
    }
}

void ScreenRenderer::RenderTamilRun(const ScreenBuffer& screen, int x, int end, int y,
                                    std::string& out) {
    ShownCell* front = Row(y);
    // Whatever follows the right margin would be written onto it: the margins step aside.
    const bool dropMargins = marginsSet_ && end - 1 > RightMargin();
    if (dropMargins) SetMargins(false, out);
    MoveTo(x, y, screen, out);
    const Cell head = screen.At(x, y);
    // One erase only over one rendition: the blanks' foreground shows too.
    bool oneRendition = EraseFits(head.attr);
    for (int i = x; i < end; ++i) oneRendition = oneRendition && screen.At(i, y).attr == head.attr;
    if (options_.eraseLine && oneRendition) {
        if (!RenditionFits(Cell{' ', head.attr})) EmitSgr(head.attr, out);
        out += "\x1b[";
        if (end - x > 1) AppendNumber(out, end - x);
        out.push_back('X');
    } else {
        for (int i = x; i < end; ++i) EmitGlyph(Cell{' ', screen.At(i, y).attr}, out);
        MoveTo(x, y, screen, out);
    }
    for (int i = x; i < end; ++i) {
        const Cell c = screen.At(i, y);
        front[i] = ShownCell{c, true};
        if (!c.IsTamilHead()) continue;
        if (SgrKey(c.attr) != sgr_) EmitSgr(c.attr, out);
        if (!(options_.colours == ColourMode::Mono && (SgrKey(c.attr) & kInvisible)))
            out += c.TamilUtf8();
    }
    stats_.cells += end - x;
    curX_ = -1;  // the row is certain (autowrap is off), the column is the terminal's own
    if (dropMargins) SetMargins(true, out);
}

void ScreenRenderer::RenderRow(const ScreenBuffer& screen, int y, int width, std::string& out) {
    ShownCell* front = Row(y);
    for (int x = 0; x < width; ++x) {
        Cell c = screen.At(x, y);
        if (c.IsTamil()) {
            // Runs are sent from their first cell; the tails go with it.
            if (c.IsTamilTail() || (x > 0 && screen.At(x - 1, y).IsTamil())) continue;
            int end = x;
            bool shown = true;
            while (end < width && screen.At(end, y).IsTamil()) {
                shown = shown && front[end].Shows(screen.At(end, y));
                ++end;
            }
            // A cluster cut by the terminal's edge is not sent at all: blanks stand for it.
            int cut = end;
            if (end == width && width < screen.Width() && screen.At(width, y).IsTamilTail()) {
                cut = width - 1;
                while (cut > x && !screen.At(cut, y).IsTamilHead()) --cut;
            }
            const bool mine = onlyKey_ < 0 || SgrKey(c.attr) == onlyKey_;
            if (!shown && mine && cut > x) RenderTamilRun(screen, x, cut, y, out);
            for (int i = cut; mine && i < end; ++i) {
                const Cell blank{' ', screen.At(i, y).attr};
                if (front[i].Shows(blank)) continue;
                MoveTo(i, y, screen, out);
                EmitGlyph(blank, out);
                front[i] = ShownCell{blank, true};
            }
            x = end - 1;
            continue;
        }
        if (front[x].Shows(c) || (onlyKey_ >= 0 && SgrKey(c.attr) != onlyKey_)) continue;
        if (options_.eraseLine && c.ch == ' ' && EraseFits(c.attr) &&
            Erase(screen, x, y, width, out))
            continue;
        MoveTo(x, y, screen, out);
        EmitGlyph(c, out);
        front[x] = ShownCell{c, true};
        ++stats_.cells;
        x += Repeat(screen, x, y, width, out);
    }
}

bool ScreenRenderer::Repeats(Cell c) const {
    if (c.IsTamil() || !(options_.repeatAny || options_.repeatAscii)) return false;
    if (options_.repeatAny) return true;
    const bool blank = options_.colours == ColourMode::Mono && (SgrKey(c.attr) & kInvisible);
    return blank || cp437::Utf8Of(c.ch).size() == 1;
}

int ScreenRenderer::Repeat(const ScreenBuffer& screen, int x, int y, int width, std::string& out) {
    const Cell c = screen.At(x, y);
    if (curX_ != x + 1 || curY_ != y || !Repeats(c)) return 0;
    // No further than the right margin (autowrap is off: more would pile up on it).
    const int limit = std::min(width - 1, marginsSet_ && x <= RightMargin() ? RightMargin()
                                                                           : size_.x - 1);
    ShownCell* front = Row(y);
    int end = x, needed = 0;
    for (int i = x + 1; i <= limit && screen.At(i, y) == c; ++i)
        if (!front[i].Shows(c)) {
            end = i;
            ++needed;
        }
    const int n = end - x;
    if (n < 1) return 0;
    std::string rep = "\x1b[";
    if (n > 1) AppendNumber(rep, n);
    rep.push_back('b');
    const size_t glyph = options_.colours == ColourMode::Mono && (SgrKey(c.attr) & kInvisible)
                             ? 1
                             : cp437::Utf8Of(c.ch).size();
    if (rep.size() >= glyph * static_cast<size_t>(n)) return 0;
    out += rep;
    for (int i = x + 1; i <= end; ++i) front[i] = ShownCell{c, true};
    stats_.cells += needed;
    // Where printing those cells one by one would have left the cursor.
    curX_ = end + 1;
    if (marginsSet_ && end == RightMargin())
        curX_ = -1;
    else if (curX_ >= size_.x && options_.relativeMoves)
        curX_ = size_.x - 1;
    else if (curX_ >= size_.x)
        curX_ = curY_ = -1;
    return n;
}

uint8_t ScreenRenderer::ClearAttribute(const ScreenBuffer& screen, int width, int height) const {
    int counts[256] = {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Cell& c = screen.At(x, y);
            if (c.ch == ' ' && !c.IsTamil()) ++counts[c.attr];
        }
    int best = 0x07;
    for (int a = 0; a < 256; ++a)
        if (counts[a] > counts[best] && EraseFits(static_cast<uint8_t>(a))) best = a;
    return static_cast<uint8_t>(best);
}

void ScreenRenderer::FillBand(const ScreenBuffer& screen, int width, int height,
                              std::string& out) {
    if (width != size_.x || height < 1) return;
    // The most common cell that is not a blank the clear left.
    std::vector<int> counts(1 << 16, 0);
    int best = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Cell& c = screen.At(x, y);
            if (c.IsTamil() || Row(y)[x].Shows(c)) continue;
            const int key = c.ch << 8 | c.attr;
            const int n = ++counts[static_cast<size_t>(key)];
            if (best < 0 || n > counts[static_cast<size_t>(best)]) best = key;
        }
    if (best < 0) return;
    const Cell fill{static_cast<uint8_t>(best >> 8), static_cast<uint8_t>(best & 0xFF)};
    if (!Repeats(fill)) return;
    // The rows it makes up at least half of, and everything between them.
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y) {
        int n = 0;
        for (int x = 0; x < width; ++x) n += screen.At(x, y) == fill ? 1 : 0;
        if (2 * n >= width) {
            if (first < 0) first = y;
            last = y;
        }
    }
    if (first < 0) return;
    // Worth it when it saves more cells than it spoils (blanks the clear had right).
    int gain = 0;
    for (int y = first; y <= last; ++y)
        for (int x = 0; x < width; ++x) {
            const Cell& c = screen.At(x, y);
            if (c == fill) ++gain;
            else if (Row(y)[x].Shows(c)) --gain;
        }
    if (gain < 2 * width) return;
    auto glyph = [&] {
        if (!RenditionFits(fill)) EmitSgr(fill.attr, out);
        if (options_.colours == ColourMode::Mono && (SgrKey(fill.attr) & kInvisible))
            out.push_back(' ');
        else
            out += cp437::Utf8Of(fill.ch);
    };
    if (options_.repeatWraps) {
        // One REP over the whole band, printing on over the ends of its rows.
        MoveTo(0, first, screen, out);
        out += "\x1b[?7h";
        glyph();
        out += "\x1b[";
        AppendNumber(out, (last - first + 1) * width - 1);
        out += "b\x1b[?7l";
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < width; ++x) Row(y)[x] = ShownCell{fill, true};
        stats_.cells += (last - first + 1) * width;
        curX_ = curY_ = -1;  // at the band's end, with a wrap perhaps pending
        return;
    }
    // Row by row: each a character and a REP, and what lies over the fill (a box, its
    // shadow) is drawn afterwards without turning back to the fill's colours in between.
    for (int y = first; y <= last; ++y) {
        int n = 0;
        for (int x = 0; x < width; ++x) n += screen.At(x, y) == fill ? 1 : 0;
        if (2 * n < width) continue;
        MoveTo(0, y, screen, out);
        glyph();
        EmitRun(width - 1, out);
        for (int x = 0; x < width; ++x) Row(y)[x] = ShownCell{fill, true};
        stats_.cells += width;
        curX_ = options_.relativeMoves ? size_.x - 1 : -1;
        curY_ = options_.relativeMoves ? y : -1;
    }
}

void ScreenRenderer::EmitRun(int n, std::string& out) {
    if (n < 1) return;
    out += "\x1b[";
    if (n > 1) AppendNumber(out, n);
    out.push_back('b');
}

// One way of sending the frame; with `save` it starts with DECSC, so moves back to where the
// cursor was may use DECRC.
void ScreenRenderer::Pass(const ScreenBuffer& screen, Save save, bool grouped, std::string& body,
                          std::string& cursor) {
    int w = std::min(screen.Width(), size_.x);
    int h = std::min(screen.Height(), size_.y);
    savedValid_ = save == Save::AtStart;
    saveAtCursor_ = save == Save::AtCursor;
    if (save == Save::AtStart) {
        body += "\0337";
        saved_ = {curX_, curY_};
        savedSgr_ = sgr_;
    }
    const bool fresh = !frontValid_;
    if (fresh) {
        front_.assign(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y), ShownCell{});
        // Margins left from before (another size, another program) would hold the drawing in.
        if (options_.leftRightMargins) SetMargins(false, body);
        // With background erase the cleared screen is known: blanks of the rendition the
        // clear was made in, the one most blanks of the frame have.
        const bool known = options_.eraseLine && options_.erasesKeepForeground;
        const uint8_t clear = known ? ClearAttribute(screen, w, h) : 0x07;
        EmitSgr(clear, body);
        body += "\x1b[2J";
        if (known) std::fill(front_.begin(), front_.end(), ShownCell{{' ', clear}, true});
        frontValid_ = true;
        FillBand(screen, w, h, body);
    } else if (scrollPlanned_) {
        Scroll(scrollPlan_, body);
    }
    // Before anything is measured against the front buffer (the renditions to draw by, the
    // erases), the runs a change breaks into are forgotten.
    for (int y = 0; y < h; ++y) ForgetChangedRuns(screen, y, w);
    if (!grouped) {
        for (int y = 0; y < h; ++y) {
            if (options_.insertDelete) ShiftRow(screen, y, w, body);
            RenderRow(screen, y, w, body);
        }
    } else {
        // All cells of one rendition, then the next, in the order they first appear: one SGR
        // each instead of one at every change along the rows.
        if (options_.insertDelete)
            for (int y = 0; y < h; ++y) ShiftRow(screen, y, w, body);
        std::vector<int> keys;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Cell c = screen.At(x, y);
                // A run is drawn with its first cell's rendition.
                int first = x;
                while (c.IsTamil() && first > 0 && screen.At(first - 1, y).IsTamil()) --first;
                int key = SgrKey(screen.At(first, y).attr);
                if (!Row(y)[x].Shows(c) && std::find(keys.begin(), keys.end(), key) == keys.end())
                    keys.push_back(key);
            }
        // Optionally the rendition typing uses goes last, so the frame can end in it.
        auto typing = std::find(keys.begin(), keys.end(), wantedSgr_);
        if (typingLast_ && typing != keys.end()) std::rotate(typing, typing + 1, keys.end());
        for (int key : keys) {
            onlyKey_ = key;
            for (int y = 0; y < h; ++y) RenderRow(screen, y, w, body);
        }
        onlyKey_ = -1;
    }
    // From a whole new screen on, the last column stays where it is when rows move: typing in
    // a full-width window then costs a single insert.
    if (fresh && options_.leftRightMargins) SetMargins(true, body);
    RenderCursor(screen, cursor);
    savedValid_ = saveAtCursor_ = false;
}

void ScreenRenderer::Render(const ScreenBuffer& frame, std::string& out) {
    stats_ = FrameStats{};
    // Broken clusters (written past the canvas) are sent as the blanks they stand for.
    const bool mend = frame.HasBrokenClusters();
    if (mend) {
        mended_ = frame;
        mended_.MendClusters();
    }
    const ScreenBuffer& screen = mend ? mended_ : frame;
    int shownBefore = cursorShown_;
    std::string body, cursor;
    // What moved is found once; every way of sending the frame below uses it.
    scrollPlanned_ = frontValid_ && options_.scrollRegions &&
                     PlanScroll(screen, std::min(screen.Width(), size_.x),
                                std::min(screen.Height(), size_.y), scrollPlan_);
    const bool canSave =
        options_.saveCursor && frontValid_ && curX_ >= 0 && curY_ >= 0 && sgr_ >= 0;
    // Every way of sending the frame is built and the shortest is sent; the renderer's state
    // goes back to before each try and forward to the winner's after it.
    struct State {
        std::vector<ShownCell> front;
        int sgr, x, y, shown, block;
        bool valid, margins;
        FrameStats stats;
    };
    auto take = [this] {
        return State{front_,       sgr_,        curX_,      curY_,      cursorShown_,
                     cursorBlock_, frontValid_, marginsSet_, stats_};
    };
    auto put = [this](const State& st) {
        front_ = st.front;
        sgr_ = st.sgr;
        curX_ = st.x;
        curY_ = st.y;
        cursorShown_ = st.shown;
        cursorBlock_ = st.block;
        frontValid_ = st.valid;
        marginsSet_ = st.margins;
        stats_ = st.stats;
    };
    const CursorState& c = screen.cursor;
    cursorTarget_ = c.where;
    const bool onScreen = c.visible && c.where.x >= 0 && c.where.y >= 0 &&
                          c.where.x < std::min(screen.Width(), size_.x) &&
                          c.where.y < std::min(screen.Height(), size_.y);
    wantedSgr_ = onScreen ? SgrKey(screen.At(std::max(0, c.where.x - 1), c.where.y).attr) : -1;
    // A frame that leaves the terminal in the rendition typing will use saves that change in
    // the next one.
    auto cost = [this](const std::string& b, const std::string& k, int sgr) {
        return b.size() + k.size() + (wantedSgr_ >= 0 && sgr != wantedSgr_ ? 5 : 0);
    };
    // The frame drawn again another way from the state before it: whichever of that and the
    // best so far costs less is kept, output and state.
    auto tryWay = [&](const State& before, Save save, bool grouped, bool typingLast) {
        const State best = take();
        put(before);
        std::string otherBody, otherCursor;
        typingLast_ = typingLast;
        Pass(screen, save, grouped, otherBody, otherCursor);
        typingLast_ = false;
        if (cost(otherBody, otherCursor, sgr_) < cost(body, cursor, best.sgr)) {
            body.swap(otherBody);
            cursor.swap(otherCursor);
        } else {
            put(best);
        }
    };
    if (!canSave) {
        const bool fresh = !frontValid_;
        const State before = take();
        Pass(screen, Save::None, false, body, cursor);
        // A whole screen is worth trying by rendition too (the typing one last): a box's
        // shadow then costs moves down its side instead of two colour changes a row.
        if (fresh && options_.relativeMoves) tryWay(before, Save::None, true, true);
    } else {
        const State before = take();
        Pass(screen, Save::None, false, body, cursor);
        // Large frames (repaints) gain too little from the other ways to pay for trying them.
        constexpr size_t kTryOthersBelow = 1024;
        if ((!body.empty() || !cursor.empty()) && body.size() < kTryOthersBelow) {
            struct Way {
                Save save;
                bool grouped;
                bool typingLast;
            };
            for (Way way : {Way{Save::AtStart, false, false}, Way{Save::AtCursor, false, false},
                            Way{Save::None, true, false}, Way{Save::AtStart, true, false},
                            Way{Save::AtCursor, true, false}, Way{Save::AtStart, true, true},
                            Way{Save::AtCursor, true, true}}) {
                if (way.save == Save::AtCursor && !onScreen) continue;
                tryWay(before, way.save, way.grouped, way.typingLast);
            }
        }
    }
    if (body.empty() && cursor.empty()) return;
    size_t start = out.size();
    bool sync = options_.syncOutput && !body.empty();
    if (sync) out += "\x1b[?2026h";
    // Without synchronized output, keep a shown cursor from racing across a large frame.
    bool hide = !options_.syncOutput && body.size() > kLargeFrame && shownBefore == 1;
    if (hide) out += "\x1b[?25l";
    out += body;
    out += cursor;
    if (hide && cursorShown_ == 1) out += "\x1b[?25h";
    if (sync) out += "\x1b[?2026l";
    stats_.bytes = out.size() - start;
}

void ScreenRenderer::RenderCursor(const ScreenBuffer& screen, std::string& out) {
    const CursorState& c = screen.cursor;
    bool inside = c.visible && c.where.x >= 0 && c.where.y >= 0 &&
                  c.where.x < std::min(screen.Width(), size_.x) &&
                  c.where.y < std::min(screen.Height(), size_.y);
    if (!inside) {
        if (cursorShown_ != 0) out += "\x1b[?25l";
        cursorShown_ = 0;
        return;
    }
    if (curX_ != c.where.x || curY_ != c.where.y) {
        bool restores = false;
        std::string motion = Motion(c.where, restores);
        if (restores) {
            // The next character typed at the cursor takes the rendition of the text beside
            // it: leave the terminal in that one when a plain move costs little more.
            Cell beside = screen.At(std::max(0, c.where.x - 1), c.where.y);
            int wanted = SgrKey(beside.attr);
            std::string direct = CursorMotion({curX_, curY_}, c.where, size_.y, Controls());
            if (savedSgr_ != wanted && sgr_ == wanted && direct.size() < motion.size() + 5) {
                motion = direct;
                restores = false;
            }
        }
        out += motion;
        Moved(c.where, restores);
    }
    if (cursorBlock_ != (c.block ? 1 : 0)) {
        if (options_.cursor == CursorStyle::LinuxConsole)
            out += c.block ? "\x1b[?6c" : "\x1b[?2c";
        else
            out += c.block ? "\x1b[1 q" : "\x1b[3 q";
        cursorBlock_ = c.block ? 1 : 0;
    }
    if (cursorShown_ != 1) out += "\x1b[?25h";
    cursorShown_ = 1;
}

}  // namespace atrel
