// The diff renderer against a small terminal emulator that understands exactly the controls
// a terminal must honour for us (CUP, CUF, ED, SGR, cursor modes): after every frame of random
// screen changes the emulated terminal must show the screen buffer. Plus exact bytes for the
// small cases and byte budgets.

#include "framework/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/terminal/cp437.h"

namespace atrel {
namespace {

// Bits 0 and 2 change places: index 1 gives 4 and 4 gives 1, 3 gives 6 and 6 gives 3, while 0, 2,
// 5 and 7 stay.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // an involution: also ANSI to PC

// A terminal emulator for the subset of controls the renderer may send.
class MiniTerminal {
  public:
    // Holds the decoded code point, not a code page 437 byte. Blink is kept apart from bg because
    // only the console case reads it as a bright background, and ExpectShows makes that choice.
    struct Cell {
        char32_t ch = ' ';
        int fg = 7, bg = 0;  // PC colours 0-15
        bool blink = false;
    };
    MiniTerminal(int w, int h) : w_(w), h_(h), cells_(static_cast<size_t>(w * h)) {}

    // Plays the bytes one at a time; position, colours and cells carry over to the next call, so
    // an error in one frame can still show in a later one. A sequence must be complete within one
    // call. A failed ASSERT only leaves the function it is in, so callers have to test
    // HasFatalFailure themselves.
    void Feed(const std::string& bytes) {
        size_t i = 0;
        while (i < bytes.size()) {
            auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b) {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences expected";
                size_t j = i + 2;
                std::string params;
                // The first byte from 0x40 up is the final one; all before it, including '?', ';'
                // and a space, goes into params. The cast keeps bytes from 0x80 up from comparing
                // as negative where char is signed.
                while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) < 0x40)
                    params.push_back(bytes[j++]);
                ASSERT_LT(j, bytes.size());
                Csi(params, bytes[j]);
                i = j + 1;
                continue;
            }
            ASSERT_GE(b, 0x20) << "raw control byte " << int(b);
            char32_t cp = b;
            // n is the number of UTF-8 continuation bytes, and 0x3F >> n masks off the length bits
            // of the lead byte. E2 98 BA gives n = 2, cp = 2, then 0x98, then 0x263A.
            int n = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
            if (n) cp = b & (0x3F >> n);
            for (int k = 0; k < n; ++k) cp = (cp << 6) | (bytes[++i] & 0x3F);
            ++i;
            // CUP below does not clamp, so a move beyond the edge is caught here, at the first
            // character written there.
            ASSERT_TRUE(y_ >= 0 && y_ < h_ && x_ >= 0 && x_ < w_) << "write outside the screen";
            Cell& c = At(x_, y_);
            c.ch = cp;
            c.fg = fg_;
            c.bg = bg_;
            c.blink = blink_;
            if (x_ < w_ - 1) ++x_;  // autowrap off: the last column is overwritten in place
        }
    }

    Cell& At(int x, int y) { return cells_[static_cast<size_t>(y * w_ + x)]; }
    int x_ = 0, y_ = 0;
    bool cursorShown = true;
    int shape = 0;

  private:
    // Splits on ';' with -1 for a parameter left out, so the result has at least one element and
    // n[0] can be read even for empty params. Other characters are skipped: "3 " gives 3, and ";5"
    // gives -1 and 5.
    std::vector<int> Numbers(const std::string& p) {
        std::vector<int> v(1, -1);
        for (char c : p) {
            if (c == ';')
                v.push_back(-1);
            else if (c >= '0' && c <= '9')
                v.back() = (v.back() < 0 ? 0 : v.back() * 10) + (c - '0');
        }
        return v;
    }

    void Csi(const std::string& params, char final) {
        // Private modes other than the cursor's, such as the 2026 pair around a synchronized
        // frame, are accepted without effect.
        if (params.size() && params[0] == '?') {
            int mode = Numbers(params.substr(1))[0];
            if (final == 'h' && mode == 25) cursorShown = true;
            if (final == 'l' && mode == 25) cursorShown = false;
            // Stored with the same numbers as the 'q' control uses, 1 for a block and 3 otherwise,
            // so one check in ExpectShows serves both cursor styles.
            if (final == 'c') shape = mode == 6 ? 1 : 3;  // Linux console cursor
            return;
        }
        auto n = Numbers(params);
        switch (final) {
            case 'H':
                // CUP counts from 1, row first, and a missing or zero parameter means 1: "5;11"
                // lands on y 4, x 10, and a bare H on the top left corner.
                y_ = std::max(n[0], 1) - 1;
                x_ = std::max(n.size() > 1 ? n[1] : 1, 1) - 1;
                break;
            case 'C':
                x_ = std::min(w_ - 1, x_ + std::max(n[0], 1));
                break;
            case 'J':
                ASSERT_EQ(n[0], 2);
                // The clear fills with the rendition in force, not the default one, so colours
                // left over from earlier output would show up as wrong cells. The cursor stays
                // where it was.
                for (Cell& c : cells_) c = Cell{' ', fg_, bg_, blink_};
                break;
            case 'q':
                shape = n[0];
                break;  // params held the space intermediate
            case 'm':
                // Parameters apply from left to right, and an empty one counts as 0, the reset.
                for (int v : n) Sgr(v < 0 ? 0 : v);
                break;
            default:
                FAIL() << "unexpected CSI final " << final;
        }
    }

    // Accepts just the reset, the sixteen colours and blink. Bold, underline and reverse fail
    // here, so the 8-colour and monochrome modes are tested by exact bytes instead. For example 93
    // sets fg to 8 + 6 = 14 and 44 sets bg to 1, which together make attribute 0x1E.
    void Sgr(int v) {
        if (v == 0) {
            fg_ = 7;
            bg_ = 0;
            blink_ = false;
        } else if (v >= 30 && v <= 37) {
            fg_ = kAnsi[v - 30];
        } else if (v >= 90 && v <= 97) {
            fg_ = 8 + kAnsi[v - 90];
        } else if (v >= 40 && v <= 47) {
            bg_ = kAnsi[v - 40];
        } else if (v >= 100 && v <= 107) {
            bg_ = 8 + kAnsi[v - 100];
        } else if (v == 5 || v == 25) {
            blink_ = v == 5;
        } else {
            FAIL() << "unexpected SGR " << v;
        }
    }

    int w_, h_;
    std::vector<Cell> cells_;
    int fg_ = 7, bg_ = 0;
    bool blink_ = false;
};

// Compares only the area that screen and terminal share, since the terminal may be the smaller of
// the two.
void ExpectShows(MiniTerminal& term, const ScreenBuffer& screen, Point size, bool console,
                 const char* when) {
    for (int y = 0; y < std::min(size.y, screen.Height()); ++y)
        for (int x = 0; x < std::min(size.x, screen.Width()); ++x) {
            const Cell& want = screen.At(x, y);
            MiniTerminal::Cell got = term.At(x, y);
            // On the console, background 4 with blink counts as 12, the bright form; elsewhere
            // blink is left out of the comparison.
            int bg = got.bg | (console && got.blink ? 8 : 0);
            ASSERT_EQ(got.ch, cp437::ToUnicode(want.ch)) << when << " at " << x << "," << y;
            // The low four bits are the foreground and the high four the background. Blanks are
            // compared in full as well, so a blank with the wrong foreground fails.
            ASSERT_EQ(got.fg | bg << 4, want.attr) << when << " at " << x << "," << y;
        }
    const CursorState& c = screen.cursor;
    // A cursor beyond the edge of a smaller terminal must be hidden, not clamped: on 61 columns, x
    // = 61 is already outside. Position and shape are not checked while it is hidden.
    bool visible = c.visible && c.where.x < size.x && c.where.y < size.y;
    ASSERT_EQ(term.cursorShown, visible) << when;
    if (visible) {
        ASSERT_EQ(term.x_, c.where.x) << when;
        ASSERT_EQ(term.y_, c.where.y) << when;
        ASSERT_EQ(term.shape, c.block ? 1 : 3) << when;
    }
}

// Makes one random change: a rectangle for 4 kinds in 10, scattered cells for 4 and the cursor for
// 2. The far corner is picked from the near one onwards, so a rectangle has at least one cell.
void Mutate(ScreenBuffer& s, std::mt19937& r) {
    auto pick = [&r](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
    int kind = pick(0, 9);
    if (kind < 4) {  // a filled rectangle (a window, a dialog)
        int x0 = pick(0, s.Width() - 1), y0 = pick(0, s.Height() - 1);
        int x1 = pick(x0, s.Width() - 1), y1 = pick(y0, s.Height() - 1);
        Cell c{static_cast<uint8_t>(pick(0, 255)), static_cast<uint8_t>(pick(0, 255))};
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) s.At(x, y) = c;
    } else if (kind < 8) {  // scattered cells (typing, a clock)
        for (int i = pick(1, 6); i > 0; --i)
            s.At(pick(0, s.Width() - 1), pick(0, s.Height() - 1)) =
                Cell{static_cast<uint8_t>(pick(0, 255)), static_cast<uint8_t>(pick(0, 255))};
    } else {  // the cursor
        s.cursor = {
            {pick(0, s.Width() - 1), pick(0, s.Height() - 1)}, pick(0, 3) > 0, pick(0, 1) == 1};
    }
}

TEST(ScreenRendererTest, EmulatedTerminalAlwaysShowsTheScreen) {
    struct Case {
        const char* name;
        Point screen, terminal;
        RenderOptions options;
        bool console;
    };
    RenderOptions sync;
    sync.syncOutput = true;
    RenderOptions console;
    console.cursor = CursorStyle::LinuxConsole;
    console.blinkIsBrightBackground = true;
    const Case cases[] = {
        {"80x25", {80, 25}, {80, 25}, {}, false},
        {"synchronized", {80, 25}, {80, 25}, sync, false},
        {"Linux console", {80, 25}, {80, 25}, console, true},
        {"terminal smaller than the screen", {80, 25}, {61, 19}, {}, false},
        {"narrow", {3, 2}, {3, 2}, {}, false},
    };
    for (const Case& c : cases) {
        ScreenRenderer renderer;
        renderer.SetOptions(c.options);
        renderer.SetTerminalSize(c.terminal);
        MiniTerminal term(c.terminal.x, c.terminal.y);
        ScreenBuffer screen(c.screen.x, c.screen.y);
        // The fixed seed, restarted for each case, lets a failing frame be reproduced.
        std::mt19937 random(11);
        for (int frame = 0; frame < 300; ++frame) {
            for (int k = std::uniform_int_distribution<int>(1, 3)(random); k > 0; --k)
                Mutate(screen, random);
            // The emulator keeps its contents and colours here, so the repaint has to be right
            // whatever the terminal still shows.
            if (frame == 150) renderer.Invalidate();  // as after a resize or a child
            std::string bytes;
            renderer.Render(screen, bytes);
            term.Feed(bytes);
            ExpectShows(term, screen, c.terminal, c.console, c.name);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

class RendererBytes : public ::testing::Test {
  protected:
    RendererBytes() : screen_(80, 25) {
        renderer_.SetTerminalSize({80, 25});
        // Takes the first full paint out of the way, so the tests see only the bytes of their own
        // changes.
        Frame();
    }
    std::string Frame() {
        std::string bytes;
        renderer_.Render(screen_, bytes);
        return bytes;
    }
    ScreenRenderer renderer_;
    ScreenBuffer screen_;
};

TEST_F(RendererBytes, UnchangedFrameSendsNothing) {
    EXPECT_EQ(Frame(), "");
    screen_.cursor = {{3, 3}, true, false};
    Frame();
    EXPECT_EQ(Frame(), "");
}

TEST_F(RendererBytes, OneCellChangeSendsAHandfulOfBytes) {
    // Attribute 0x07 is already in force after the first paint, so a move and the letter are
    // enough.
    screen_.At(10, 4) = Cell{'X', 0x07};
    EXPECT_EQ(Frame(), "\x1b[5;11HX");
    screen_.At(11, 4) = Cell{'Y', 0x1E};
    EXPECT_EQ(Frame(), "\x1b[93;44mY");  // the cursor is already there
    // From 0x1E to 0x1F only the foreground differs, so 44 is not sent again.
    screen_.At(0, 0) = Cell{'Z', 0x1F};
    EXPECT_EQ(Frame(), "\x1b[H\x1b[97mZ");
    // A short unchanged gap in the same rendition is re-sent rather than jumped over.
    screen_.At(3, 0) = Cell{'W', 0x07};
    // The cursor stands at column 1 after the Z. The blank at column 2 costs one byte, where the
    // jump ESC[C would cost three.
    screen_.At(1, 0) = Cell{'V', 0x07};
    EXPECT_EQ(Frame(), "\x1b[37;40mV W");
    // Echo of one typed character with the cursor following stays small.
    screen_.cursor = {{20, 10}, true, false};
    // Puts the cursor at the typing position first. Writing the letter then carries it to column
    // 21 by itself, so the echo needs no move at all.
    Frame();
    screen_.At(20, 10) = Cell{'a', 0x1E};
    screen_.cursor.where.x = 21;
    std::string echo = Frame();
    EXPECT_EQ(echo, "\x1b[93;44ma");
    EXPECT_LE(echo.size(), 40u);
}

TEST_F(RendererBytes, GlyphsGoThroughCodePage437) {
    const uint8_t bytes[] = {0x00, 0x01, 0x1A, 0x7F, 0xB0, 0xC4, 0xC9, 0xDB, 0xE1, 0xFF};
    // Code 0x00 goes out as a space and 0x01 and 0x1A as their glyphs, since a raw control byte
    // would act on the terminal instead of showing.
    for (int i = 0; i < 10; ++i) screen_.At(i, 0) = Cell{bytes[i], 0x07};
    EXPECT_EQ(Frame(),
              "\x1b[H \xe2\x98\xba\xe2\x86\x92\xe2\x8c\x82\xe2\x96\x91\xe2\x94\x80"
              "\xe2\x95\x94\xe2\x96\x88\xc3\x9f\xc2\xa0");
}

TEST_F(RendererBytes, ColoursAndMonochrome) {
    struct Case {
        ColourMode mode;
        bool console;
        uint8_t attr;
        const char* sgr;
    };
    // After the clear in attribute 0x07 only the parts that differ are sent (monochrome
    // renditions are always sent whole).
    const Case cases[] = {
        {ColourMode::Colour16, false, 0x1E, "93;44"},
        {ColourMode::Colour16, false, 0x8F, "97;100"},
        {ColourMode::Colour16, false, 0x46, "33;41"},
        {ColourMode::Colour16, false, 0x07, ""},
        {ColourMode::Colour16, true, 0xCF, "97;41;5"},
        {ColourMode::Colour8, false, 0x9E, "1;33;44"},
        {ColourMode::Mono, false, 0x70, "0;7"},
        {ColourMode::Mono, false, 0x0F, "0;1"},
        {ColourMode::Mono, false, 0x01, "0;4"},
        {ColourMode::Mono, false, 0x1F, "0;1"},
        {ColourMode::Mono, false, 0x07, ""},
    };
    for (const Case& c : cases) {
        ScreenRenderer r;
        RenderOptions o;
        o.colours = c.mode;
        o.blinkIsBrightBackground = c.console;
        r.SetOptions(o);
        // One cell makes the whole output predictable: clear, home, colours, the letter, cursor
        // off.
        r.SetTerminalSize({1, 1});
        ScreenBuffer s(1, 1);
        s.At(0, 0) = Cell{'A', c.attr};
        std::string bytes;
        r.Render(s, bytes);
        std::string clear = c.mode == ColourMode::Mono ? "\x1b[0m" : "\x1b[0;37;40m";
        std::string cell = *c.sgr ? "\x1b[" + std::string(c.sgr) + "m" : "";
        // In the table, 0xCF on the console becomes 41 plus blink for its bright background, while
        // 0x9E with eight colours becomes bold 33 on plain 44, losing the background's brightness.
        EXPECT_EQ(bytes, clear + "\x1b[2J\x1b[H" + cell + "A\x1b[?25l") << int(c.attr);
    }
    // Invisible monochrome attributes show blanks.
    ScreenRenderer r;
    RenderOptions o;
    o.colours = ColourMode::Mono;
    r.SetOptions(o);
    r.SetTerminalSize({1, 1});
    ScreenBuffer s(1, 1);
    s.At(0, 0) = Cell{'A', 0x00};
    std::string bytes;
    r.Render(s, bytes);
    // The last seven bytes are the cell and the six that hide the cursor, so the A must have
    // become a space.
    EXPECT_EQ(bytes.substr(bytes.size() - 7), " \x1b[?25l");
}

TEST_F(RendererBytes, CursorShapeAndVisibilityOnlyWhenChanged) {
    screen_.cursor = {{5, 2}, true, false};
    // Position and shape go out before the cursor is shown.
    EXPECT_EQ(Frame(), "\x1b[3;6H\x1b[3 q\x1b[?25h");
    screen_.cursor.block = true;
    EXPECT_EQ(Frame(), "\x1b[1 q");
    screen_.cursor.where = {6, 2};
    EXPECT_EQ(Frame(), "\x1b[C");  // one column on: the shortest move
    screen_.cursor.visible = false;
    EXPECT_EQ(Frame(), "\x1b[?25l");
    screen_.cursor.visible = true;
    // Neither place nor shape is sent again, as both are unchanged since the cursor was hidden.
    EXPECT_EQ(Frame(), "\x1b[?25h");

    // A fresh renderer has sent no shape yet, and the cursor is still the block set above, hence
    // ?6c.
    ScreenRenderer console;
    RenderOptions o;
    o.cursor = CursorStyle::LinuxConsole;
    console.SetOptions(o);
    console.SetTerminalSize({80, 25});
    std::string bytes;
    console.Render(screen_, bytes);
    EXPECT_NE(bytes.find("\x1b[?6c"), std::string::npos);
}

TEST_F(RendererBytes, FullRepaintBudgetAndSynchronizedFrames) {
    for (int y = 1; y < 24; ++y)
        for (int x = 0; x < 80; ++x) screen_.At(x, y) = Cell{0xB0, 0x17};
    for (int x = 0; x < 80; ++x) {
        screen_.At(x, 0) = Cell{' ', 0x70};
        screen_.At(x, 24) = Cell{' ', 0x70};
    }
    renderer_.Invalidate();
    std::string full = Frame();
    // The 1840 shaded cells take three UTF-8 bytes each and the 160 blanks one, 5680 in all. The
    // rest of the budget is for moves and colours, so colours repeated for each cell would break
    // it.
    EXPECT_LE(full.size(), 12'000u);
    EXPECT_EQ(renderer_.LastFrame().cells, 2000);

    RenderOptions o;
    o.syncOutput = true;
    renderer_.SetOptions(o);
    // The screen has not changed since the last frame; setting the options alone must bring output
    // here.
    std::string synced = Frame();
    // rfind from position 0 can match only at the start, so this tests that the frame opens with
    // the marker.
    EXPECT_EQ(synced.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_EQ(synced.substr(synced.size() - 8), "\x1b[?2026l");
    EXPECT_EQ(Frame(), "");  // nothing changed: not even the markers
}

}  // namespace
}  // namespace atrel
