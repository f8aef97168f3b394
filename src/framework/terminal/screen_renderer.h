#pragma once
// The diff renderer: keeps what the terminal shows (the front buffer) and turns a new screen
// buffer into the bytes that change only the cells that differ, with code page 437 glyphs
// as UTF-8, PC colours as SGR, and the cursor last. Pure: bytes go into a string.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/screen_buffer.h"
#include "framework/terminal/cursor_motion.h"
#include "framework/terminal/screen_moves.h"
#include "framework/terminal/terminal_profile.h"

namespace atrel {

struct RenderOptions {
    ColourMode colours = ColourMode::Colour16;
    CursorStyle cursor = CursorStyle::Decscusr;
    bool syncOutput = false;               // wrap frames in mode 2026
    bool blinkIsBrightBackground = false;  // the Linux console: SGR 5 for bright backgrounds

    // The economies, each used only where the terminal is known to take its controls (every
    // xterm-compatible terminal does; EnableEconomies() turns them all on). Off, the renderer sends
    // only CUP, CUF, SGR, ED and the glyphs.
    bool insertDelete = false;   // ICH and DCH for text that moved sideways within a row
    bool scrollRegions = false;  // DECSTBM with SU/SD for rows that moved up or down
    bool eraseLine = false;      // EL for trailing blanks of one rendition (background erase)
    bool relativeMoves = false;  // CUU, CUD, CUB, CHA, VPA, CR, BS, LF
    bool saveCursor = false;     // DECSC at a frame's start, DECRC to come back to it
    // What the terminal's erases (ED, EL, ECH) and the blanks of ICH, DCH and scrolls are
    // made of: the current foreground and background (xterm, libvterm), or only the current
    // background with the terminal's own default foreground (tmux). A blank's foreground
    // shows whenever the terminal reverses the cell (a selection, a block cursor), so in the
    // second case no erased blank is taken as showing any cell of ours.
    bool erasesKeepForeground = true;
    // Left and right margins (DECSLRM, with DECLRMM on): the terminal's last column, where a
    // full-width window has its scroll bar, stays still while characters are inserted or
    // deleted and rows scroll. Only where the terminal reported the mode; not one of the
    // economies every xterm-compatible terminal has.
    bool leftRightMargins = false;
    // REP (repeat the preceding character), only as the terminal showed it has it: a run of
    // one cell is its first character and a count. `repeatAscii` after ASCII characters only
    // (tmux repeats no other); `repeatWraps`: REP prints on over the ends of rows while
    // autowrap is on, so a fresh screen starts with one fill of the rows one cell dominates
    // (the desktop pattern). Not economies every xterm-compatible terminal has.
    bool repeatAscii = false;
    bool repeatAny = false;
    bool repeatWraps = false;
    void EnableEconomies() {
        insertDelete = scrollRegions = eraseLine = relativeMoves = saveCursor = true;
    }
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
    bool RenditionFits(Cell c) const;
    bool EraseFits(uint8_t attr) const;
    void EmitSgr(uint8_t attr, std::string& out);
    void EmitGlyph(Cell c, std::string& out);
    void MoveTo(int x, int y, const ScreenBuffer& screen, std::string& out);
    // The shortest way to `to`; `restores` tells that it begins with DECRC.
    std::string Motion(Point to, bool& restores) const;
    void Moved(Point to, bool restores);
    enum class Save { None, AtStart, AtCursor };
    void Pass(const ScreenBuffer& screen, Save save, bool grouped, std::string& body,
              std::string& cursor);
    void RenderCursor(const ScreenBuffer& screen, std::string& out);
    bool PlanScroll(const ScreenBuffer& screen, int width, int height, RowScroll& scroll);
    void Scroll(const RowScroll& scroll, std::string& out);
    void ShiftRow(const ScreenBuffer& screen, int y, int width, std::string& out);
    void RenderRow(const ScreenBuffer& screen, int y, int width, std::string& out);
    // Tamil clusters: what the terminal shows of a run it was sent whole is known only as a
    // whole, so a run with any changed cell is forgotten entirely, and a run is sent whole:
    // its columns blanked, then its clusters from its first column, the column after it
    // unknown. `RowHasTamil` tells a row the sideways moves must leave alone.
    void ForgetChangedRuns(const ScreenBuffer& screen, int y, int width);
    void RenderTamilRun(const ScreenBuffer& screen, int x, int end, int y, std::string& out);
    bool RowHasTamil(const ScreenBuffer& screen, int y, int width);
    bool Erase(const ScreenBuffer& screen, int x, int y, int width, std::string& out);
    // REP may follow this cell's glyph.
    bool Repeats(Cell c) const;
    // After cell (x,y) was just written: the run of the same cell after it that still needs
    // sending goes as one REP when that is shorter. Returns the cells it covered.
    int Repeat(const ScreenBuffer& screen, int x, int y, int width, std::string& out);
    // REP of the glyph just written, `n` times more.
    static void EmitRun(int n, std::string& out);
    // A fresh screen: the band of rows one cell dominates, filled with REP: one for the
    // band where REP prints on over the ends of rows, else one per row.
    void FillBand(const ScreenBuffer& screen, int width, int height, std::string& out);
    // The attribute of the most common blank, which the clear of a fresh screen leaves.
    uint8_t ClearAttribute(const ScreenBuffer& screen, int width, int height) const;
    // The column the terminal's right margin is on: the last one, or the one before it while
    // our margins are set.
    int RightMargin() const { return marginsSet_ ? size_.x - 2 : size_.x - 1; }
    // Sets the right margin on the column before the last, or drops the margins.
    void SetMargins(bool set, std::string& out);
    MotionControls Controls() const;
    ShownCell* Row(int y) { return &front_[static_cast<size_t>(y) * static_cast<size_t>(size_.x)]; }

    RenderOptions options_;
    Point size_{80, 25};
    ScreenBuffer mended_;  // a frame with broken clusters, blanked, is rendered from here
    std::vector<ShownCell> front_;
    bool frontValid_ = false;
    int sgr_ = -1;               // SgrKey of the terminal's current rendition, -1 unknown
    int curX_ = -1, curY_ = -1;  // terminal cursor, -1 unknown
    int cursorShown_ = -1;       // -1 unknown
    int cursorBlock_ = -1;
    bool marginsSet_ = false;  // the right margin is on the column before the last
    // The DECSC point of the frame being built (valid only inside a pass that saved it).
    bool savedValid_ = false;
    bool saveAtCursor_ = false;  // save when leaving the frame's cursor cell in `wanted_`
    Point cursorTarget_;
    int wantedSgr_ = -1;
    int onlyKey_ = -1;         // drawing only the cells of this rendition (-1: all)
    bool typingLast_ = false;  // by rendition, the one at the cursor last
    bool scrollPlanned_ = false;
    RowScroll scrollPlan_;
    Point saved_;
    int savedSgr_ = -1;
    FrameStats stats_;
};

}  // namespace atrel
