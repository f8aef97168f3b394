// Diff rendering. Invariants: after Render the front buffer equals what the terminal shows;
// no cell byte is ever written raw (every glyph goes through the code page 437 table); the
// rendition, cursor position, shape and visibility are only sent when they differ from what
// the terminal has, and an unchanged frame sends nothing at all.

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

size_t DigitCount(int n) {
    return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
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

void ScreenRenderer::EmitGlyph(Cell c, std::string& out) {
    EmitSgr(c.attr, out);
    if (options_.colours == ColourMode::Mono && (SgrKey(c.attr) & kInvisible))
        out.push_back(' ');
    else
        out += cp437::Utf8Of(c.ch);
    ++curX_;
    if (curX_ >= size_.x) curX_ = curY_ = -1;  // at the last column the position is unreliable
}

void ScreenRenderer::Cup(int x, int y, std::string& out) {
    out += "\x1b[";
    if (y > 0 || x > 0) AppendNumber(out, y + 1);
    if (x > 0) {
        out.push_back(';');
        AppendNumber(out, x + 1);
    }
    out.push_back('H');
    curX_ = x;
    curY_ = y;
    ++stats_.cursorMoves;
}

// Moves to (x,y) the cheapest way: nothing, re-sending a short run of unchanged cells that
// need no rendition change, a cursor-forward, or an absolute position.
void ScreenRenderer::MoveTo(int x, int y, const ScreenBuffer& screen, std::string& out) {
    if (curX_ == x && curY_ == y) return;
    size_t cup = 3 + DigitCount(y + 1) + (x > 0 ? 1 + DigitCount(x + 1) : 0);
    if (curY_ == y && curX_ >= 0 && curX_ < x) {
        int gap = x - curX_;
        size_t cuf = 3 + (gap > 1 ? DigitCount(gap) : 0);
        size_t resend = 0;
        bool plain = gap <= 4;
        for (int i = curX_; plain && i < x; ++i) {
            Cell c = screen.At(i, y);
            if (SgrKey(c.attr) != sgr_) plain = false;
            resend += cp437::Utf8Of(c.ch).size();
        }
        if (plain && resend <= std::min(cup, cuf)) {
            for (int i = curX_; i < x;) {
                Cell c = screen.At(i, y);
                EmitGlyph(c, out);
                i = curX_;
            }
            return;
        }
        if (cuf < cup) {
            out += "\x1b[";
            if (gap > 1) AppendNumber(out, gap);
            out.push_back('C');
            curX_ = x;
            ++stats_.cursorMoves;
            return;
        }
    }
    Cup(x, y, out);
}

void ScreenRenderer::Render(const ScreenBuffer& screen, std::string& out) {
    stats_ = FrameStats{};
    int w = std::min(screen.Width(), size_.x);
    int h = std::min(screen.Height(), size_.y);
    std::string body;
    bool all = !frontValid_;
    if (all) {
        front_.assign(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y), Cell{});
        EmitSgr(0x07, body);
        body += "\x1b[2J";
        frontValid_ = true;
    }
    for (int y = 0; y < h; ++y) {
        Cell* front = &front_[static_cast<size_t>(y) * static_cast<size_t>(size_.x)];
        for (int x = 0; x < w; ++x) {
            Cell c = screen.At(x, y);
            if (!all && front[x] == c) continue;
            MoveTo(x, y, screen, body);
            EmitGlyph(c, body);
            front[x] = c;
            ++stats_.cells;
        }
    }
    int shownBefore = cursorShown_;
    std::string cursor;
    RenderCursor(screen, cursor);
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
    if (curX_ != c.where.x || curY_ != c.where.y) Cup(c.where.x, c.where.y, out);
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
