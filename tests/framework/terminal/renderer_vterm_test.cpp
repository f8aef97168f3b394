// The diff renderer against a real terminal emulator library (libvterm): random sequences of
// frames of the kinds a text editor makes (typing and deleting inside lines, scrolling bands
// of rows, blank tails, colour changes, cursor moves) are sent through the renderer with each
// economy on alone, all on and all off, and after every frame libvterm's screen must be the
// frame, cell for cell, both colours of every cell (blanks included) and the cursor.

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framework/terminal/cp437.h"
#include "framework/terminal/screen_renderer.h"

namespace atrel {
namespace {

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // ANSI to PC order and back

class Emulator {
  public:
    Emulator(int w, int h, bool margins = false) : vt_(vterm_new(h, w)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_reset(screen_, 1);
        Feed("\x1b[?7l");                // the driver turns autowrap off
        if (margins) Feed("\x1b[?69h");  // and allows margins where the terminal has them
    }
    ~Emulator() { vterm_free(vt_); }
    void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

    // The PC colour of a libvterm colour (the renderer only sends the sixteen indexed ones).
    static int Pc(VTermColor c) {
        if (!VTERM_COLOR_IS_INDEXED(&c)) return -1;
        int i = c.indexed.idx;
        return (i & 8) | kAnsi[i & 7];
    }
    VTermScreenCell CellAt(int x, int y) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{y, x}, &c);
        return c;
    }
    Point Cursor() const {
        VTermPos p{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
        return {p.col, p.row};
    }

  private:
    VTerm* vt_;
    VTermScreen* screen_;
};

// Frame changes an editor makes, at random.
class Editing {
  public:
    Editing(ScreenBuffer& s, unsigned seed) : s_(s), random_(seed) {}

    void Step() {
        // Fills (9) now and then: a fresh screen starts with them.
        const int kind = Pick(0, 12) == 0 ? 9 : Pick(0, tamil_ ? 8 : 6);
        switch (kind) {
            case 0:  // a few cells
                for (int k = Pick(1, 6); k > 0; --k)
                    s_.At(Pick(0, W() - 1), Pick(0, H() - 1)) = Any();
                break;
            case 1: {  // a character typed or deleted inside a line's text, the rest moving
                int y = Pick(0, H() - 1), x = Pick(0, W() - 2), end = Pick(x + 1, W());
                int n = Pick(1, 3);
                bool insert = Pick(0, 1) == 0;
                for (int k = 0; k < n; ++k) {
                    if (insert) {
                        for (int i = end - 1; i > x; --i) s_.At(i, y) = s_.At(i - 1, y);
                        s_.At(x, y) = Letter();
                    } else {
                        for (int i = x; i < end - 1; ++i) s_.At(i, y) = s_.At(i + 1, y);
                        s_.At(end - 1, y) = Cell{' ', text_};
                    }
                }
                break;
            }
            case 2: {  // a band of rows scrolls up or down, a new line comes in
                int top = Pick(0, H() - 2), bottom = Pick(top + 2, H()), n = Pick(1, 3);
                bool up = Pick(0, 1) == 0;
                for (int k = 0; k < n; ++k) {
                    if (up)
                        for (int y = top; y < bottom - 1; ++y) Copy(y + 1, y);
                    else
                        for (int y = bottom - 1; y > top; --y) Copy(y - 1, y);
                    Line(up ? bottom - 1 : top);
                }
                break;
            }
            case 3:  // a line of text with its blank tail, in the frame
                Line(Pick(0, H() - 1));
                break;
            case 4:  // a colour change over a run
            {
                int y = Pick(0, H() - 1), x = Pick(0, W() - 1);
                uint8_t a = static_cast<uint8_t>(Pick(0, 255));
                for (int i = x; i < std::min(W(), x + Pick(1, 20)); ++i) s_.At(i, y).attr = a;
                break;
            }
            case 5:  // the cursor
                s_.cursor = {
                    {Pick(0, W() - 1), Pick(0, H() - 1)}, Pick(0, 4) != 0, Pick(0, 1) == 0};
                break;
            case 6:  // blanks of another colour to the end of a row
            {
                int y = Pick(0, H() - 1);
                uint8_t a = static_cast<uint8_t>(Pick(0, 7) << 4 | 7);
                for (int i = Pick(0, W() - 1); i < W(); ++i) s_.At(i, y) = Cell{' ', a};
                break;
            }
            case 9: {  // a desktop pattern over a band of rows, a box and its shadow on it
                int top = Pick(0, H() - 2), bottom = Pick(top + 1, H());
                for (int y = top; y < bottom; ++y)
                    for (int x = 0; x < W(); ++x) s_.At(x, y) = Cell{0xB0, 0x71};
                int bx = Pick(0, W() - 4), by = Pick(top, bottom - 1);
                for (int y = by; y < std::min(H(), by + 4); ++y)
                    for (int x = bx; x < std::min(W(), bx + 12); ++x)
                        s_.At(x, y) = Cell{x == bx ? uint8_t{0xBA} : uint8_t{' '}, 0x7F};
                for (int y = by + 1; y < std::min(H(), by + 5); ++y)
                    for (int x = bx + 12; x < std::min(W(), bx + 14); ++x) s_.At(x, y).attr = 0x08;
                break;
            }
            case 7:  // a Tamil word, cluster by cluster, perhaps over another
            case 8: {
                static const char* const clusters[] = {"க", "கா", "க்", "கொ", "ஸ்ரீ", "தெ",
                                                       "ழ்", "ஆ", "க்ஷ", "ணி"};
                Canvas canvas(s_, {0, 0}, s_.Extent(), nullptr);
                int y = Pick(0, H() - 1), x = Pick(0, W() - 2);
                uint8_t a = Pick(0, 3) == 0 ? static_cast<uint8_t>(Pick(0, 255)) : text_;
                for (int k = Pick(1, 5); k > 0; --k)
                    x += canvas.PutTamil(x, y, clusters[Pick(0, 9)], a);
                if (Pick(0, 2) == 0) canvas.Put(Pick(0, W() - 1), y, 'q', text_);
                break;
            }
        }
    }
    void WithTamil() { tamil_ = true; }

  private:
    int W() const { return s_.Width(); }
    int H() const { return s_.Height(); }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    Cell Letter() { return Cell{static_cast<uint8_t>("aeinrstu .,"[Pick(0, 10)]), text_}; }
    Cell Any() {
        static const uint8_t glyphs[] = {'a', 'Z', ' ', 0xB0, 0xB1, 0xBA, 0xCD, 0x1E, 0xDB, 0x07};
        return Cell{glyphs[Pick(0, 9)], static_cast<uint8_t>(Pick(0, 255))};
    }
    void Copy(int from, int to) {
        for (int x = 0; x < W(); ++x) s_.At(x, to) = s_.At(x, from);
    }
    // A framed line: border, text, blank tail, a scroll-bar cell at the right.
    void Line(int y) {
        s_.At(0, y) = Cell{0xBA, 0x1F};
        int len = Pick(0, W() - 3);
        for (int x = 1; x < W() - 1; ++x) s_.At(x, y) = x <= len ? Letter() : Cell{' ', text_};
        s_.At(W() - 1, y) = Cell{0xB1, 0x31};
    }

    ScreenBuffer& s_;
    std::mt19937 random_;
    uint8_t text_ = 0x1E;
    bool tamil_ = false;
};

std::string Utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return s;
}

// Broken clusters (left by direct writes) are shown as blanks: `frame` as it should show.
void ExpectShows(const Emulator& term, const ScreenBuffer& frameBuffer, const std::string& what,
                 int frame) {
    ScreenBuffer s = frameBuffer;
    s.MendClusters();
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            Cell want = s.At(x, y);
            if (want.IsTamil()) continue;  // runs are compared whole, below
            VTermScreenCell got = term.CellAt(x, y);
            char32_t ch = got.chars[0] == 0 ? U' ' : got.chars[0];
            ASSERT_EQ(ch, cp437::ToUnicode(want.ch))
                << what << " frame " << frame << " at " << x << "," << y;
            ASSERT_EQ(Emulator::Pc(got.bg), want.attr >> 4)
                << what << " frame " << frame << " background at " << x << "," << y;
            // Blanks too: the terminal shows a blank's foreground when it reverses the cell.
            ASSERT_EQ(Emulator::Pc(got.fg), want.attr & 0x0F)
                << what << " frame " << frame << " foreground at " << x << "," << y;
        }
    if (s.cursor.visible) {
        ASSERT_EQ(term.Cursor(), s.cursor.where) << what << " frame " << frame;
    }
    // A run of Tamil clusters: the emulator's cells over its columns hold its text in order
    // (the emulator gives the signs its own widths), then blanks; nothing spills past it.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width();) {
            if (!s.At(x, y).IsTamil()) {
                ++x;
                continue;
            }
            std::string want, got;
            std::vector<int> shownAttrs, runAttrs;
            int end = x;
            for (; end < s.Width() && s.At(end, y).IsTamil(); ++end) {
                want += s.At(end, y).TamilUtf8();
                VTermScreenCell c = term.CellAt(end, y);
                for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && c.chars[k]; ++k)
                    if (c.chars[k] != U' ') got += Utf8(c.chars[k]);
                shownAttrs.push_back(Emulator::Pc(c.bg) << 4 | Emulator::Pc(c.fg));
                runAttrs.push_back(s.At(end, y).attr);
            }
            // Whatever a cell holds, both its colours are part of the screen: over a run in
            // one rendition every column shows it, blanks and signs alike; where the
            // renditions change inside a run (the emulator may place the clusters a column
            // or two off), each column shows one of the run's.
            for (size_t i = 0; i < shownAttrs.size(); ++i) {
                const bool one = std::count(runAttrs.begin(), runAttrs.end(), runAttrs[0]) ==
                                 static_cast<long>(runAttrs.size());
                const bool ok = one ? shownAttrs[i] == runAttrs[0]
                                    : std::find(runAttrs.begin(), runAttrs.end(), shownAttrs[i]) !=
                                          runAttrs.end();
                ASSERT_TRUE(ok) << what << " frame " << frame << " colours at "
                                << x + static_cast<int>(i) << "," << y << ": " << shownAttrs[i]
                                << " for " << int{runAttrs[i]};
            }
            ASSERT_EQ(got, want) << what << " frame " << frame << " run at " << x << "," << y;
            x = end;
        }
}

TEST(RendererEmulatorTest, EveryEconomyLeavesTheTerminalShowingTheFrame) {
  for (bool tamil : {false, true}) {
    SCOPED_TRACE(tamil ? "with Tamil clusters" : "code page 437 only");
    struct Case {
        const char* name;
        void (*set)(RenderOptions&);
    };
    const Case cases[] = {
        {"plain", [](RenderOptions&) {}},
        {"insert and delete", [](RenderOptions& o) { o.insertDelete = true; }},
        {"scroll regions", [](RenderOptions& o) { o.scrollRegions = true; }},
        {"erase", [](RenderOptions& o) { o.eraseLine = true; }},
        {"relative moves", [](RenderOptions& o) { o.relativeMoves = true; }},
        {"save cursor", [](RenderOptions& o) { o.saveCursor = true; }},
        {"margins", [](RenderOptions& o) { o.leftRightMargins = true; }},
        {"margins and insert",
         [](RenderOptions& o) { o.leftRightMargins = o.insertDelete = true; }},
        {"all", [](RenderOptions& o) { o.EnableEconomies(); }},
        {"repeat", [](RenderOptions& o) { o.repeatAny = o.repeatAscii = true; }},
        {"repeat ascii", [](RenderOptions& o) { o.repeatAscii = true; }},
        {"all and repeat",
         [](RenderOptions& o) {
             o.EnableEconomies();
             o.repeatAny = o.repeatAscii = true;
         }},
        {"all, erases of the background alone",
         [](RenderOptions& o) {
             o.EnableEconomies();
             o.erasesKeepForeground = false;
         }},
        {"all and margins",
         [](RenderOptions& o) {
             o.EnableEconomies();
             o.leftRightMargins = true;
         }},
    };
    for (const Case& c : cases) {
        for (Point size : {Point{40, 12}, Point{80, 25}}) {
            std::string what = std::string(c.name) + " " + std::to_string(size.x);
            RenderOptions options;
            c.set(options);
            ScreenRenderer renderer;
            renderer.SetOptions(options);
            renderer.SetTerminalSize(size);
            Emulator term(size.x, size.y, options.leftRightMargins);
            ScreenBuffer screen(size.x, size.y);
            Editing editing(screen, 7u + static_cast<unsigned>(size.x));
            if (tamil) editing.WithTamil();
            for (int frame = 0; frame < 400; ++frame) {
                for (int k = frame % 3; k >= 0; --k) editing.Step();
                if (frame % 100 == 50) renderer.Invalidate();  // as after a resize or a child
                std::string bytes;
                renderer.Render(screen, bytes);
                term.Feed(bytes);
                ExpectShows(term, screen, what, frame);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
  }
}

}  // namespace
}  // namespace atrel

namespace atrel {
namespace {

// The economies at work on the frames they are for, each checked on the emulator too: a
// full-width editor window (frame, text, scroll bar in the last column) with its position
// indicator on the bottom frame, on a terminal without and with left/right margins.
TEST(RendererEmulatorTest, TypingDeletingAndScrollingCostFewBytes) {
    auto framed = [](ScreenBuffer& s, int y, const std::string& text) {
        s.At(0, y) = Cell{0xBA, 0x1F};
        for (int x = 1; x < s.Width() - 1; ++x)
            s.At(x, y) = Cell{static_cast<uint8_t>(x - 1 < static_cast<int>(text.size())
                                                       ? text[static_cast<size_t>(x - 1)]
                                                       : ' '),
                              0x1E};
        s.At(s.Width() - 1, y) = Cell{0xB1, 0x31};
    };
    struct Case {
        bool margins;
        size_t typedBudget, deletedBudget;
    };
    for (Case c : {Case{false, 32, 32}, Case{true, 24, 24}}) {
        SCOPED_TRACE(c.margins ? "with margins" : "without margins");
        RenderOptions options;
        options.EnableEconomies();
        options.leftRightMargins = c.margins;
        ScreenRenderer renderer;
        renderer.SetOptions(options);
        renderer.SetTerminalSize({80, 25});
        Emulator term(80, 25, c.margins);
        ScreenBuffer screen(80, 25);
        std::vector<std::string> lines;
        for (int i = 0; i < 40; ++i)
            lines.push_back("line " + std::to_string(i) + " of the text, words and more words " +
                            std::string(static_cast<size_t>(i % 20), 'w'));
        auto show = [&](int first, int column) {
            for (int y = 1; y < 24; ++y)
                framed(screen, y, lines[static_cast<size_t>(first + y - 1)]);
            std::string indicator = " 5:" + std::to_string(column) + " ";
            for (int x = 0; x < 80; ++x) screen.At(x, 24) = Cell{0xCD, 0x1F};
            for (size_t i = 0; i < indicator.size(); ++i)
                screen.At(8 + static_cast<int>(i), 24) =
                    Cell{static_cast<uint8_t>(indicator[i]), 0x1F};
            screen.cursor = {{column, 5}, true, false};
        };
        auto frame = [&] {
            std::string bytes;
            renderer.Render(screen, bytes);
            term.Feed(bytes);
            return bytes;
        };
        show(0, 20);
        frame();
        // Characters typed in the middle of a line: the rest of the line moves over, not resent.
        for (int k = 0; k < 3; ++k) {
            lines[4].insert(static_cast<size_t>(19 + k), "x");
            show(0, 21 + k);
            std::string typed = frame();
            ExpectShows(term, screen, "typed", k);
            EXPECT_NE(typed.find("\x1b[@"), std::string::npos) << typed;
            EXPECT_LE(typed.size(), c.typedBudget) << typed;
        }
        // And deleted again (Backspace): the line moves back.
        lines[4].erase(21, 1);
        show(0, 22);
        std::string deleted = frame();
        ExpectShows(term, screen, "deleted", 3);
        EXPECT_NE(deleted.find("\x1b[P"), std::string::npos) << deleted;
        EXPECT_LE(deleted.size(), c.deletedBudget) << deleted;
        // One line scrolled: the terminal moves the rows, only the new line is sent.
        show(1, 22);
        std::string scrolled = frame();
        ExpectShows(term, screen, "scrolled", 4);
        EXPECT_NE(scrolled.find("\x1b[S"), std::string::npos) << scrolled;
        EXPECT_LE(scrolled.size(), 130u) << scrolled;
    }
}

}  // namespace
}  // namespace atrel

namespace atrel {
namespace {

// A fresh screen of the desktop pattern with a framed box on it, as at start-up: where the
// terminal repeats characters (REP), the pattern goes as one character and a count a row,
// and the box's blanks and lines as runs; libvterm shows it all, cell for cell.
TEST(RendererEmulatorTest, AFreshDesktopGoesAsRepeats) {
    for (Point size : {Point{80, 25}, Point{160, 50}}) {
        SCOPED_TRACE(size.x);
        ScreenBuffer screen(size.x, size.y);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                screen.At(x, y) = y == 0 || y == size.y - 1 ? Cell{' ', 0x70} : Cell{0xB0, 0x71};
        for (int y = 7; y < 18; ++y)
            for (int x = 20; x < 60; ++x)
                screen.At(x, y) = Cell{static_cast<uint8_t>(y == 7 ? 0xCD : ' '), 0x7F};
        struct Case {
            bool repeat;
            size_t budget;
        };
        // About a dozen bytes a row of the pattern, and the box.
        const size_t budget = 12 * static_cast<size_t>(size.y) + 200;
        for (Case c : {Case{false, 100000}, Case{true, budget}}) {
            RenderOptions options;
            options.EnableEconomies();
            options.repeatAny = options.repeatAscii = c.repeat;
            ScreenRenderer renderer;
            renderer.SetOptions(options);
            renderer.SetTerminalSize(size);
            Emulator term(size.x, size.y);
            std::string bytes;
            renderer.Render(screen, bytes);
            term.Feed(bytes);
            ExpectShows(term, screen, c.repeat ? "repeat" : "plain", 0);
            EXPECT_LE(bytes.size(), c.budget);
            if (c.repeat) {
                const std::string row = "\xe2\x96\x91\x1b[" + std::to_string(size.x - 1) + "b";
                EXPECT_NE(bytes.find(row), std::string::npos) << bytes;
            }
        }
    }
}

}  // namespace
}  // namespace atrel

namespace atrel {
namespace {

// A run of Tamil clusters is blanked before its signs are written: with one erase only where
// the whole run has one rendition, since the blanks' foreground shows too.
TEST(RendererEmulatorTest, ATamilRunOfTwoRenditionsIsNotErasedInOne) {
    struct Case {
        uint8_t second;
        bool erase;
    };
    for (Case c : {Case{0x1E, true}, Case{0x1F, false}}) {
        SCOPED_TRACE(int{c.second});
        ScreenBuffer screen(40, 5);
        Canvas canvas(screen, {0, 0}, screen.Extent(), nullptr);
        int x = 5;
        x += canvas.PutTamil(x, 2, "\xe0\xae\x95\xe0\xaf\x8a", 0x1E);  // கொ
        canvas.PutTamil(x, 2, "\xe0\xae\x95\xe0\xaf\x8a", c.second);
        RenderOptions options;
        options.EnableEconomies();
        ScreenRenderer renderer;
        renderer.SetOptions(options);
        renderer.SetTerminalSize({40, 5});
        std::string bytes;
        renderer.Render(screen, bytes);
        EXPECT_EQ(bytes.find("X") != std::string::npos, c.erase) << bytes;
    }
}

}  // namespace
}  // namespace atrel
