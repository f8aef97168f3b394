// The ASCII chart window: every glyph in its place, the cursor moved by keys, typing and
// the mouse, and the code line that follows it.

#include "framework/gadgets/ascii_chart_window.h"

#include <gtest/gtest.h>

#include "framework/core/keys.h"
#include "framework/views/desktop.h"
#include "framework/views/screen_picture.h"
#include "framework/views/view_fixture.h"

namespace atrel {
namespace {

using testing::AppTest;
using testing::AttrRuns;
using testing::RowText;
using testing::ShowsRows;

TEST(AsciiReportText, CharacterDecimalAndHex) {
    EXPECT_EQ(AsciiReportText('A'), "Char: A Decimal:  65 Hex: 41");
    EXPECT_EQ(AsciiReportText(7), "Char: \x07 Decimal:   7 Hex: 07");
    EXPECT_EQ(AsciiReportText(0xFF), "Char: \xFF Decimal: 255 Hex: FF");
    EXPECT_EQ(AsciiReportText(0), std::string("Char: \0 Decimal:   0 Hex: 00", 28));
}

class AsciiChartTest : public AppTest {
  protected:
    AsciiChartTest() { app.DesktopView()->Add(chart); }

    // Its origin (0,0) on the desktop is screen (0,1); the grid starts at screen (1,2).
    ::testing::AssertionResult Shows(const std::vector<std::string>& rows) {
        app.Redraw();
        return ShowsRows(app.Screen(), Rect(0, 1, AsciiChartWindow::Width, 13), rows);
    }
    std::string CodeLine() {
        app.Redraw();
        return RowText(app.Screen(), 11, 1, AsciiChartWindow::Width - 1);
    }
    static Point CellOf(int code) { return {1 + code % 32, 2 + code / 32}; }

    AsciiChartWindow* chart = new AsciiChartWindow();
};

TEST_F(AsciiChartTest, ShowsAllCharactersAndTheOneUnderTheCursor) {
    chart->Table()->SetCode('A');
    EXPECT_TRUE(Shows({
        "╔═[■]═════ ASCII Chart ══════════╗",
        "║ ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼║",
        R"(║ !"#$%&'()*+,-./0123456789:;<=>?║)",
        R"(║@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_║)",
        "║`abcdefghijklmnopqrstuvwxyz{|}~⌂║",
        "║ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ║",
        "║áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐║",
        "║└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀║",
        "║αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0║",  // 255: no-break space,
        "║                                ║",
        "║  Char: A Decimal:  65 Hex: 41  ║",
        "╚════════════════════════════════╝",
    }));
    // Gray window colours; the cursor's cell in the selected-text colour.
    EXPECT_EQ(AttrRuns(app.Screen(), 4, 0, 34), "7F@0 70@1 7F@2 70@3 7F@33");
    EXPECT_EQ(AttrRuns(app.Screen(), 2, 0, 34), "7F@0 70@1 7F@33");
    // The text cursor stands on it too.
    EXPECT_TRUE(app.Screen().cursor.visible);
    EXPECT_EQ(app.Screen().cursor.where, CellOf('A'));
    EXPECT_EQ(chart->flags, wf::Move | wf::Close);
    EXPECT_EQ(chart->helpContext, 0);
    EXPECT_EQ(chart->Number(), 0);
}

TEST_F(AsciiChartTest, KeysMoveTheCursorRoundTheGrid) {
    struct Step {
        uint16_t key;
        int code;
    };
    const Step steps[] = {
        {key::Right, 1},  {key::Left, 0},  {key::Left, 255},  // wraps to the last cell
        {key::Right, 0},  {key::Up, 224},  {key::Down, 0},    {key::Down, 32},
        {key::End, 63},   {key::Home, 32}, {key::PgDn, 224},  {key::End, 255},
        {key::PgUp, 31},  {key::Down, 63}, {0x1E41, 'A'},  // a typed character jumps to itself
        {key::Down, 'a'}, {0x0B30, '0'},   {key::Space, ' '}, {key::Enter, ' '},  // not taken
        {key::Tab, ' '},
    };
    for (const Step& s : steps)
        driver.Key(s.key).Checkpoint(
            [&] { EXPECT_EQ(chart->Code(), s.code) << std::hex << s.key; });
    driver.Key(0x1E61).Checkpoint([&] {  // a
        EXPECT_EQ(CodeLine(), "  Char: a Decimal:  97 Hex: 61  ");
        EXPECT_EQ(app.Screen().cursor.where, CellOf('a'));
    });
    RunUntilQuit();
}

TEST_F(AsciiChartTest, TheMousePutsTheCursorUnderIt) {
    const Point e = CellOf('e');
    driver.Click(e.x, e.y)
        .Checkpoint([&] {
            EXPECT_EQ(chart->Code(), 'e');
            EXPECT_EQ(CodeLine(), "  Char: e Decimal: 101 Hex: 65  ");
        })
        // A drag follows the mouse and stops at the grid's edges.
        .Buttons(CellOf(200).x, CellOf(200).y, mb::Left)
        .Move(CellOf(210).x, CellOf(210).y, mb::Left)
        .Checkpoint([&] { EXPECT_EQ(chart->Code(), 210); })
        .Move(60, 20, mb::Left)
        .Buttons(60, 20, 0)
        .Checkpoint([&] {
            EXPECT_EQ(chart->Code(), 255);
            EXPECT_EQ(CodeLine(), "  Char: \xC2\xA0 Decimal: 255 Hex: FF  ");
        })
        // A click on the code line below the grid changes nothing.
        .Click(10, 11)
        .Checkpoint([&] { EXPECT_EQ(chart->Code(), 255); });
    RunUntilQuit();
}

}  // namespace
}  // namespace atrel
