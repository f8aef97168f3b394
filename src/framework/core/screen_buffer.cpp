// Cell grid and clipped canvas. Every write goes through Canvas::Put, which enforces the clip
// and records the painter, so nothing outside a view's visible area can be touched. Tamil
// clusters stay whole: a cluster is written only when the clip holds all of its columns, and
// writing over part of one blanks the rest, so a head is always followed by its whole tail.

#include "framework/core/screen_buffer.h"

#include <cctype>

#include "framework/terminal/cp437.h"

namespace atrel {

namespace {

// A cluster packs up to four code points into 32 bits, one byte each, lowest byte first, as
// offsets from this base. U+0B95 U+0BBF becomes 0x3F15. Offsets run from 1 to 0x7F, so a zero byte
// marks the end, and each code point takes one screen column.
constexpr char32_t kTamilBase = 0x0B80;

// The next code point of s at i (advancing i); -1 for bytes that are no UTF-8.
long NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3
                                : (b & 0xF8) == 0xF0   ? 4
                                                       : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return -1;
    }
    // The mask strips the length bits from the lead byte: for three bytes 0x7F >> 3 leaves the low
    // four bits.
    long cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        cp = cp << 6 | (c & 0x3F);
    }
    i += n;
    return cp;
}

}  // namespace

// Accepts one to four code points, all within U+0B81 to U+0BFF; on failure out is left as it was.
bool TamilCluster(std::string_view utf8, uint32_t& out) {
    uint32_t cluster = 0;
    int count = 0;
    for (size_t i = 0; i < utf8.size();) {
        const long cp = NextCodePoint(utf8, i);
        // The -1 of a malformed sequence fails the first test too. Testing count before the shift
        // keeps a fifth code point from shifting by 32 bits.
        if (cp <= static_cast<long>(kTamilBase) || cp > 0x0BFF || count == 4) return false;
        cluster |= static_cast<uint32_t>(cp - static_cast<long>(kTamilBase)) << (8 * count++);
    }
    if (count == 0) return false;
    out = cluster;
    return true;
}

int TamilColumns(std::string_view utf8) {
    uint32_t cluster = 0;
    return TamilCluster(utf8, cluster) ? Cell{' ', 0x07, cluster}.Columns() : 0;
}

// Ordinary cells and tails count as one column; a head counts its bytes up to the first zero.
int Cell::Columns() const {
    if (!IsTamilHead()) return 1;
    int n = 0;
    while (n < 4 && ((tamil >> (8 * n)) & 0xFF) != 0) ++n;
    return n;
}

std::string Cell::TamilUtf8() const {
    std::string s;
    if (!IsTamilHead()) return s;
    for (int k = 0; k < 4; ++k) {
        const auto b = static_cast<uint8_t>(tamil >> (8 * k));
        if (b == 0) break;
        // Offset 0x15 gives U+0B95, written as E0 AE 95.
        const char32_t cp = kTamilBase + b;  // three bytes in UTF-8
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return s;
}

// Drops the old contents and painters; a negative size becomes zero.
void ScreenBuffer::Resize(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    cells_.assign(static_cast<size_t>(width_ * height_), Cell{});
    painters_.assign(static_cast<size_t>(width_ * height_), nullptr);
}

void ScreenBuffer::Fill(Cell c) {
    for (Cell& cell : cells_) cell = c;
    for (const void*& p : painters_) p = nullptr;
}

// Gives one byte for each column, so an index in the string is a screen column; a row out of range
// gives an empty string.
std::string ScreenBuffer::RowText(int y) const {
    std::string row;
    if (y < 0 || y >= height_) return row;
    row.reserve(static_cast<size_t>(width_));
    for (int x = 0; x < width_; ++x) {
        const Cell& c = At(x, y);
        row.push_back(c.IsTamilHead() ? '?' : c.IsTamilTail() ? ' ' : static_cast<char>(c.ch));
    }
    return row;
}

// Tails add nothing because their head has already written the whole cluster, so string positions
// do not match columns.
std::string ScreenBuffer::RowUtf8(int y) const {
    std::string row;
    if (y < 0 || y >= height_) return row;
    for (int x = 0; x < width_; ++x) {
        const Cell& c = At(x, y);
        if (c.IsTamilHead())
            row += c.TamilUtf8();
        else if (!c.IsTamilTail())
            row += cp437::Utf8Of(c.ch);
    }
    return row;
}

bool ScreenBuffer::HasBrokenClusters() const {
    for (int y = 0; y < height_; ++y) {
        // Tails still owed by the last head. A tail with none owed, another cell while some are
        // owed, or a row ending early all mean a broken cluster.
        int tailsDue = 0;
        for (int x = 0; x < width_; ++x) {
            const Cell& c = At(x, y);
            if (c.IsTamilTail()) {
                if (tailsDue == 0) return true;
                --tailsDue;
                continue;
            }
            if (tailsDue > 0) return true;
            if (c.IsTamilHead()) tailsDue = c.Columns() - 1;
        }
        if (tailsDue > 0) return true;
    }
    return false;
}

void ScreenBuffer::MendClusters() {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Cell& c = At(x, y);
            if (!c.IsTamil()) continue;
            int n = c.IsTamilHead() ? c.Columns() : 0;
            bool whole = n > 0 && x + n <= width_;
            for (int k = 1; whole && k < n; ++k) whole = At(x + k, y).IsTamilTail();
            if (whole) {
                x += n - 1;
                continue;
            }
            // Only this cell is blanked. Tails of a broken head are reached next, count as not
            // whole, and are blanked in turn: a three-column head at column 78 of 80 clears 78,
            // then 79.
            c = Cell{' ', c.attr};
        }
    }
}

std::vector<uint8_t> ScreenBuffer::RowAttributes(int y) const {
    std::vector<uint8_t> attrs;
    if (y < 0 || y >= height_) return attrs;
    for (int x = 0; x < width_; ++x) attrs.push_back(At(x, y).attr);
    return attrs;
}

Canvas Canvas::Sub(Rect area, const void* painter) const {
    Rect global = area.Moved(origin_.x, origin_.y);
    // The new origin is the unclipped corner, so a partly hidden view keeps its own coordinates,
    // while the intersection keeps its clip within the parent's.
    return Canvas(buffer_, global.a, clip_.Intersection(global), painter);
}

// Blanks the whole cluster covering this cell, including columns outside the clip, and keeps
// attributes and painters. The position must lie inside the buffer.
void Canvas::BreakCluster(int gx, int gy) {
    if (!buffer_.At(gx, gy).IsTamil()) return;
    int head = gx;
    while (head > 0 && buffer_.At(head, gy).IsTamilTail()) --head;
    const Cell& h = buffer_.At(head, gy);
    const int end = h.IsTamilHead() ? head + h.Columns() : gx + 1;
    for (int x = head; x < end && x < buffer_.Width(); ++x) {
        Cell& c = buffer_.At(x, gy);
        // Stops at a cell that is no longer a tail, so a neighbour's text is not erased.
        if (x > head && !c.IsTamilTail()) break;
        c = Cell{' ', c.attr};
    }
    // Tails left after a shorter cluster was written over a longer one's head.
    for (int x = end; x < buffer_.Width() && buffer_.At(x, gy).IsTamilTail(); ++x)
        buffer_.At(x, gy) = Cell{' ', buffer_.At(x, gy).attr};
}

void Canvas::Put(int x, int y, uint8_t ch, uint8_t attr) {
    Point g{origin_.x + x, origin_.y + y};
    if (!clip_.Contains(g)) return;
    // Must come before the write, since the old cell is what leads to its head and tails.
    BreakCluster(g.x, g.y);
    buffer_.At(g.x, g.y) = Cell{ch, attr};
    buffer_.PainterAt(g.x, g.y) = painter_;
}

// Returns the columns taken, even when clipped, or 0 with nothing written if the text is no
// cluster.
int Canvas::PutTamil(int x, int y, std::string_view utf8, uint8_t attr) {
    uint32_t cluster = 0;
    if (!TamilCluster(utf8, cluster)) return 0;
    Cell head{' ', attr, cluster};
    const int n = head.Columns();
    bool whole = true;
    for (int k = 0; k < n; ++k) whole = whole && clip_.Contains({origin_.x + x + k, origin_.y + y});
    if (!whole) {
        // A cluster cut by the clip shows as spaces in its visible columns.
        for (int k = 0; k < n; ++k) Put(x + k, y, ' ', attr);
        return n;
    }
    // All columns are broken before any is written. In a single loop, an old tail at the second
    // column would lead back to the new head and blank it.
    for (int k = 0; k < n; ++k) BreakCluster(origin_.x + x + k, origin_.y + y);
    for (int k = 0; k < n; ++k) {
        Point g{origin_.x + x + k, origin_.y + y};
        Cell c{' ', attr};
        if (k == 0)
            c = head;
        else
            c.tamil = Cell::kTamilTail;
        buffer_.At(g.x, g.y) = c;
        buffer_.PainterAt(g.x, g.y) = painter_;
    }
    // A longer cluster whose head this one replaced leaves tails behind it.
    for (int gx = origin_.x + x + n; gx < buffer_.Width() && buffer_.At(gx, origin_.y + y).IsTamilTail();
         ++gx) {
        Cell& c = buffer_.At(gx, origin_.y + y);
        c = Cell{' ', c.attr};
    }
    return n;
}

// Changes only the attribute, so clusters stay intact and need no breaking.
void Canvas::PutAttr(int x, int y, uint8_t attr) {
    Point g{origin_.x + x, origin_.y + y};
    if (!clip_.Contains(g)) return;
    buffer_.At(g.x, g.y).attr = attr;
    buffer_.PainterAt(g.x, g.y) = painter_;
}

void Canvas::Fill(const Rect& r, uint8_t ch, uint8_t attr) {
    for (int y = r.a.y; y < r.b.y; ++y)
        for (int x = r.a.x; x < r.b.x; ++x) Put(x, y, ch, attr);
}

// Clipped characters still count in the result.
int Canvas::Text(int x, int y, std::string_view text, uint8_t attr) {
    int n = 0;
    for (char c : text) Put(x + n++, y, static_cast<uint8_t>(c), attr);
    return n;
}

// Each tilde switches between the two attributes and takes no column: "~F~ile" draws four cells,
// the F in hotAttr, and returns 4, as TildeWidth does.
int Canvas::TildeText(int x, int y, std::string_view text, uint8_t attr, uint8_t hotAttr) {
    bool hot = false;
    int n = 0;
    for (char c : text) {
        if (c == '~') {
            hot = !hot;
            continue;
        }
        Put(x + n++, y, static_cast<uint8_t>(c), hot ? hotAttr : attr);
    }
    return n;
}

void Canvas::Shade(int x, int y) {
    Point g{origin_.x + x, origin_.y + y};
    if (!clip_.Contains(g)) return;
    buffer_.At(g.x, g.y).attr = 0x08;
    buffer_.PainterAt(g.x, g.y) = painter_;
}

int TildeWidth(std::string_view text) {
    int n = 0;
    for (char c : text)
        if (c != '~') ++n;
    return n;
}

// The upper-cased character after the first tilde, so "E~x~it" gives 'X'; 0 if there is no tilde
// or nothing follows it.
char HotLetter(std::string_view text) {
    size_t p = text.find('~');
    if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[p + 1])));
}

}  // namespace atrel
