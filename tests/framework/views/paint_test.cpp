// Pictures of single views and of the painted application: frames in their states, the
// desktop background, shadows, palette resolution through window and dialog maps.

#include <gtest/gtest.h>

#include "framework/core/palette.h"
#include "framework/views/background.h"
#include "framework/views/frame.h"
#include "framework/views/screen_picture.h"
#include "framework/views/view_fixture.h"

namespace atrel::testing {
namespace {

// One picture of a 20x3 window: what it is built with, then what must be seen. All three rows are
// compared as text, but attributes only on the top and bottom rows, so the colour of the middle
// row is not checked.
struct FrameCase {
    const char* name;
    std::string title;
    // Zero, and 12 in the table, draw no digit.
    int number;
    uint8_t flags;
    uint16_t stateOn;  // state set on the window before painting
    std::vector<std::string> rows;
    // Runs as AttrRuns writes them, for row 0; bottomRuns is the same for row 2.
    std::string topRuns;
    std::string bottomRuns;
};

TEST(FramePaint, StatesOfAWindowFrame) {
    const uint8_t all = wf::Move | wf::Grow | wf::Close | wf::Zoom;
    // With both icons the title of a 20-column window has columns 6-13. A number takes column 13
    // and the blank before it, which leaves six characters, so the long path becomes "...txt". The
    // icon colour covers just the symbol between the brackets (columns 3 and 16) and the grow
    // corner from column 18.
    const std::vector<FrameCase> cases = {
        {"active with every flag",
         "Title",
         3,
         all,
         state::Selected,
         {"╔═[■]═ Title 3═[↑]═╗", "║                  ║", "╚═════════════════─┘"},
         "1F@0 1A@3 1F@4 1A@16 1F@17",
         "1F@0 1A@18"},
        {"inactive: single lines, no icons",
         "Title",
         3,
         all,
         0,
         {"┌───── Title 3─────┐", "│                  │", "└──────────────────┘"},
         "17@0",
         "17@0"},
        {"dragging: single lines in the icon colour",
         "Title",
         3,
         all,
         state::Selected | state::Dragging,
         {"┌───── Title 3─────┐", "│                  │", "└──────────────────┘"},
         "1A@0",
         "1A@0"},
        {"no zoom icon: number at W-3",
         "Title",
         3,
         wf::Close,
         state::Selected,
         {"╔═[■]═ Title ════3═╗", "║                  ║", "╚══════════════════╝"},
         "1F@0 1A@3 1F@4",
         "1F@0"},
        {"number 12 is not shown, long title keeps its end in W-10",
         "A very long title",
         12,
         0,
         0,
         {"┌─── ...g title ───┐", "│                  │", "└──────────────────┘"},
         "17@0",
         "17@0"},
        {"a long path keeps its file name clear of the icons and the number",
         "/home/user/letters/abc.txt",
         3,
         all,
         state::Selected,
         {"╔═[■] ...txt 3═[↑]═╗", "║                  ║", "╚═════════════════─┘"},
         "1F@0 1A@3 1F@4 1A@16 1F@17",
         "1F@0 1A@18"},
        {"inactive: the same places, icons or not",
         "/home/user/letters/abc.txt",
         3,
         all,
         0,
         {"┌──── ...txt 3─────┐", "│                  │", "└──────────────────┘"},
         "17@0",
         "17@0"},
        {"empty title: no gap in the line",
         "",
         0,
         0,
         0,
         {"┌──────────────────┐", "│                  │", "└──────────────────┘"},
         "17@0",
         "17@0"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        Window w(Rect(0, 0, 20, 3), c.title, c.number);
        w.flags = c.flags;
        // The window has no owner that could select it, so its state is set by hand. Just these
        // two flags are passed on: a case using another state needs its own line here.
        if (c.stateOn & state::Selected) w.SetStateFlag(state::Selected, true);
        if (c.stateOn & state::Dragging) w.SetStateFlag(state::Dragging, true);
        ScreenBuffer buf = Render(w);
        EXPECT_TRUE(ShowsRows(buf, buf.Extent(), c.rows));
        EXPECT_EQ(AttrRuns(buf, 0), c.topRuns);
        EXPECT_EQ(AttrRuns(buf, 2), c.bottomRuns);
    }
}

TEST(FramePaint, ZoomedWindowShowsTheRestoreIcon) {
    // The driver is declared before the application that refers to it, so it is destroyed after
    // it.
    ScriptedDriver d;
    TestApp app(d);
    auto* w = new Window(Rect(5, 5, 30, 12), "Z", 0);
    app.DesktopView()->Add(w);
    // Zooming comes after Add because the window grows to its owner's size. The desktop starts on
    // screen row 1, so the top line is read there, and the icon ends three columns before the
    // right edge at 80.
    w->Zoom();
    app.Redraw();
    EXPECT_EQ(RowText(d.Screen(), 1, 75, 80), "[↕]═╗");
}

TEST(FramePaint, TitleIsAskedAtEveryPaint) {
    struct Counting : Window {
        using Window::Window;
        // The text changes with every call, so a title kept from an earlier paint would show up as
        // the wrong number.
        std::string Title(int maxWidth) override {
            ++asked;
            lastMax = maxWidth;
            return "n" + std::to_string(asked);
        }
        int asked = 0;
        int lastMax = -1;
    } w(Rect(0, 0, 30, 4), "", 0);
    Render(w);
    ScreenBuffer buf = Render(w);
    EXPECT_EQ(w.asked, 2);
    // Width 30: the close icon ends at column 4 and the zoom icon starts at 25. Less a blank on
    // each side, columns 6-23 remain, which is 18.
    EXPECT_EQ(w.lastMax, 18) << "between the close and zoom icons, a blank on each side";
    // Two characters centred in 30 columns start at column 14; the blanks around them are part of
    // the gap in the line.
    EXPECT_EQ(RowText(buf, 0, 13, 17), " n2 ");
}

TEST(ApplicationPaint, BackgroundWindowsAndShadows) {
    ScriptedDriver d;
    TestApp app(d);
    app.DesktopView()->Add(new Window(Rect(10, 5, 30, 10), "W", 1));
    app.Redraw();
    const ScreenBuffer& s = d.Screen();
    // Desktop background: character 176 in entry 1.
    EXPECT_EQ(s.At(0, 1).ch, 0xB0);
    EXPECT_EQ(s.At(0, 1).attr, 0x71);
    // The window stands at rows 6-10 of the screen (desktop row 5 is screen row 6).
    EXPECT_EQ(RowText(s, 6, 10, 30), "╔═[■]═══ W ══1═[↑]═╗");
    // Shadow: two columns to the right from the second row, one row below from the third
    // column; the characters underneath stay.
    EXPECT_EQ(AttrRuns(s, 6, 28, 34), "1F@0 71@2");
    // Runs count from the first column asked for, so 08@0 is column 30 and 71@2 is column 32,
    // where the plain desktop resumes.
    for (int y = 7; y <= 11; ++y) EXPECT_EQ(AttrRuns(s, y, 30, 33), "08@0 71@2") << y;
    // Counted from column 10: the shadow starts at column 12 and ends at 31, two past the window's
    // last column, 29.
    EXPECT_EQ(AttrRuns(s, 11, 10, 33), "71@0 08@2 71@22");
    EXPECT_EQ(s.At(31, 8).ch, 0xB0);
}

TEST(Palette, LayoutAndMaps) {
    EXPECT_EQ(palette::Standard(palette::Variant::Colour).size(), 127u);
    EXPECT_EQ(palette::Standard(palette::Variant::BlackWhite).size(), 127u);
    EXPECT_EQ(palette::Standard(palette::Variant::Mono).size(), 127u);
    // 0x0107 and 0x0103 share their high byte yet give different variants: the low byte decides.
    EXPECT_EQ(palette::VariantForMode(0x0107), palette::Variant::Mono);
    EXPECT_EQ(palette::VariantForMode(0x0002), palette::Variant::BlackWhite);
    EXPECT_EQ(palette::VariantForMode(0x0103), palette::Variant::Colour);
    // Maps are indexed from 0 and hold palette entries counted from 1. The last byte of the last
    // dialog set is therefore 127, the final entry of the palette.
    EXPECT_EQ(static_cast<uint8_t>(palette::WindowMap(palette::CyanSet)[0]), 16);
    EXPECT_EQ(static_cast<uint8_t>(palette::WindowMap(palette::GraySet)[7]), 31);
    EXPECT_EQ(static_cast<uint8_t>(palette::DialogMap(palette::BlueDialogSet)[0]), 64);
    EXPECT_EQ(static_cast<uint8_t>(palette::DialogMap(palette::CyanDialogSet)[31]), 127);
    EXPECT_EQ(static_cast<uint8_t>(palette::MenuMap()[5]), 7);
}

TEST(Palette, AttributesResolveThroughTheOwners) {
    ScriptedDriver d;
    TestApp app(d);
    auto* w = new Window(Rect(0, 0, 20, 6), "", 0);
    w->colours = WindowColours::Gray;
    app.DesktopView()->Add(w);
    struct Inner : View {
        using View::View;
        void Paint(Canvas&) override {}
        // Each byte is an entry of the owner's map. Attribute(1) reads 6 here, the sixth entry of
        // the gray window map is 29, and the application's palette gives 0x70 for it. The 9 is out
        // of range on purpose.
        std::string_view PaletteMap() const override { return "\x06\x07\x09"; }
    };
    auto* v = new Inner(Rect(1, 1, 5, 2));
    w->Add(v);
    EXPECT_EQ(v->Attribute(1), 0x70);                     // gray window normal text (entry 29)
    EXPECT_EQ(v->Attribute(2), 0x7F);                     // selected text
    EXPECT_EQ(v->Attribute(3), palette::ErrorAttribute);  // past the window's 8 entries
    EXPECT_EQ(v->Attribute(4), palette::ErrorAttribute);  // past its own map
    w->colours = WindowColours::Blue;
    // The same lookup gives a new colour as soon as the window's set changes, without a repaint,
    // so attributes are resolved at each call.
    EXPECT_EQ(v->Attribute(1), 0x1E);
    // The mode byte picks the variant.
    EXPECT_TRUE(app.SetScreenMode(mode::Mono));
    // The application's own palette ends the chain. Its entry 1 is byte 0 of the string, and the
    // cast keeps bytes above 127 from comparing as negative.
    EXPECT_EQ(app.Attribute(palette::app::Desktop),
              static_cast<uint8_t>(palette::Standard(palette::Variant::Mono)[0]));
}

}  // namespace
}  // namespace atrel::testing
