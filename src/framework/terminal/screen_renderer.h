#pragma once
// The diff renderer: keeps what the terminal shows (the front buffer) and turns a new screen
// buffer into the bytes that change only the cells that differ, with code page 437 glyphs
// as UTF-8, PC colours as SGR, and the cursor last. Pure: bytes go into a string.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/screen_buffer.h"
#include "framework/terminal/terminal_profile.h"

namespace atrel {

struct RenderOptions {
    ColourMode colours = ColourMode::Colour16;
    CursorStyle cursor = CursorStyle::Decscusr;
    bool syncOutput = false;               // wrap frames in mode 2026
    bool blinkIsBrightBackground = false;  // the Linux console: SGR 5 for bright backgrounds
};

struct FrameStats {
    size_t bytes = 0;
    int cells = 0;
    int sgrChanges = 0;
    int cursorMoves = 0;
};

class ScreenRenderer {
  public:
    void SetOptions(const RenderOptions& options);
    // Cells outside the terminal are not drawn (the screen can be larger than the terminal).
    void SetTerminalSize(Point size);
    Point TerminalSize() const { return size_; }
    // The terminal's contents, colours and cursor are unknown: the next frame clears the
    // screen and sends every cell.
    void Invalidate();

    // Appends the bytes that bring the terminal from the front buffer to `screen`.
    void Render(const ScreenBuffer& screen, std::string& out);
    const FrameStats& LastFrame() const { return stats_; }

  private:
    int SgrKey(uint8_t attr) const;
    void EmitSgr(uint8_t attr, std::string& out);
    void EmitGlyph(Cell c, std::string& out);
    void MoveTo(int x, int y, const ScreenBuffer& screen, std::string& out);
    void Cup(int x, int y, std::string& out);
    void RenderCursor(const ScreenBuffer& screen, std::string& out);

    RenderOptions options_;
    Point size_{80, 25};
    std::vector<Cell> front_;
    bool frontValid_ = false;
    int sgr_ = -1;               // SgrKey of the terminal's current rendition, -1 unknown
    int curX_ = -1, curY_ = -1;  // terminal cursor, -1 unknown
    int cursorShown_ = -1;       // -1 unknown
    int cursorBlock_ = -1;
    FrameStats stats_;
};

}  // namespace atrel
