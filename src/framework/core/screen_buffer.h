#pragma once
// The cell grid the views draw into: one code page 437 byte and one PC attribute per cell
// (foreground low nibble, background high nibble), plus the cursor. A parallel grid records
// which view painted each cell last, so the cursor can be hidden when a view covers it.
// The terminal writer compares this grid with the last one it sent.
//
// A cell may instead hold a cluster of Tamil script (up to four code points of the Tamil
// block). Terminals disagree about how many columns the vowel signs and the pulli take, so a
// cluster is given the widest width any of them uses, one column per code point: its first
// cell holds the cluster, the others are its tail. The canvas keeps every cluster whole:
// writing over any part of one turns the rest of it into blanks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/geometry.h"

namespace atrel {

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    // Tamil: the cluster's code points as offsets from U+0B80, one a byte from the lowest (0
    // ends it), or kTamilTail for the cells after a cluster's first; 0 for a code page 437
    // cell. One word, so that comparing cells stays a few instructions.
    uint32_t tamil = 0;

    static constexpr uint32_t kTamilTail = 0xFF;
    bool IsTamil() const { return tamil != 0; }
    bool IsTamilHead() const { return tamil != 0 && tamil != kTamilTail; }
    bool IsTamilTail() const { return tamil == kTamilTail; }
    // Columns a cluster takes (its code points); 1 for every other cell.
    int Columns() const;
    // The cluster as UTF-8 (empty for other cells).
    std::string TamilUtf8() const;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The cluster of `utf8` for a cell: true when it is one to four code points of the Tamil
// block (U+0B81 to U+0BFF), which then go into `out` (Cell::tamil's form).
bool TamilCluster(std::string_view utf8, uint32_t& out);
// The columns such a cluster takes (its code points); 0 for text that is no cluster.
int TamilColumns(std::string_view utf8);

struct CursorState {
    Point where;
    bool visible = false;
    bool block = false;  // block for overwrite, underline for insert
    friend bool operator==(const CursorState&, const CursorState&) = default;
};

class ScreenBuffer {
  public:
    ScreenBuffer() = default;
    ScreenBuffer(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Extent() const { return {0, 0, width_, height_}; }

    Cell& At(int x, int y) { return cells_[static_cast<size_t>(y * width_ + x)]; }
    const Cell& At(int x, int y) const { return cells_[static_cast<size_t>(y * width_ + x)]; }
    const void*& PainterAt(int x, int y) { return painters_[static_cast<size_t>(y * width_ + x)]; }
    const void* PainterAt(int x, int y) const {
        return painters_[static_cast<size_t>(y * width_ + x)];
    }
    void Fill(Cell c);

    CursorState cursor;

    // Row y as text (code page 437 bytes) and attributes, for tests and diagnostics. A Tamil
    // cluster shows as '?' followed by a blank for each further column it takes.
    std::string RowText(int y) const;
    // Row y as UTF-8: code page 437 glyphs as Unicode, clusters as themselves (their tails
    // leave nothing), for tests.
    std::string RowUtf8(int y) const;
    // True when some cluster is broken (a head without all its tail cells, or a tail without
    // its head); only direct writes through At() can leave one.
    bool HasBrokenClusters() const;
    // Turns the cells of every broken cluster into blanks of their attributes.
    void MendClusters();
    std::vector<uint8_t> RowAttributes(int y) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
    std::vector<const void*> painters_;
};

// A window onto the screen buffer for one view: local coordinates, clipped to `clip`
// (global). Writes outside the clip are dropped; drawing never fails.
class Canvas {
  public:
    Canvas(ScreenBuffer& buffer, Point origin, Rect clip, const void* painter)
        : buffer_(buffer),
          origin_(origin),
          clip_(clip.Intersection(buffer.Extent())),
          painter_(painter) {}

    // A canvas for a child area: origin moves by `offset` (local), clip narrows to `area`.
    Canvas Sub(Rect area, const void* painter) const;

    void Put(int x, int y, uint8_t ch, uint8_t attr);
    // A Tamil cluster (TamilCluster's rule) from (x,y), one column per code point; returns the
    // columns it takes, 0 when `utf8` is no cluster (nothing is written then). A cluster that
    // the clip does not hold whole is not drawn: its visible columns become blanks.
    int PutTamil(int x, int y, std::string_view utf8, uint8_t attr);
    void PutAttr(int x, int y, uint8_t attr);  // keeps the character
    void Fill(const Rect& r, uint8_t ch, uint8_t attr);
    // Writes text from (x,y); returns the number of cells it would take (clipped or not).
    int Text(int x, int y, std::string_view text, uint8_t attr);
    // Text with the hot letter(s) between tildes drawn in `hotAttr`. A tilde toggles between
    // the two attributes, so an unclosed tilde highlights the rest. Returns the visible width.
    int TildeText(int x, int y, std::string_view text, uint8_t attr, uint8_t hotAttr);
    // Darkens a cell as a shadow does: attribute 0x08, character kept.
    void Shade(int x, int y);

    Point Origin() const { return origin_; }
    Rect Clip() const { return clip_; }

  private:
    // Before (gx,gy) global is written: a cluster it is part of loses its other cells.
    void BreakCluster(int gx, int gy);

    ScreenBuffer& buffer_;
    Point origin_;
    Rect clip_;
    const void* painter_;
};

// Visible width of a text with tilde marks (tildes do not count).
int TildeWidth(std::string_view text);
// The hot letter of a tilde text, upper-cased, or 0.
char HotLetter(std::string_view text);

}  // namespace atrel
