// The calculator window on the desktop: its picture, keyboard entry, button clicks, and the
// dialog keys it takes over (Esc clears, Enter is =) without ever ending or closing.

#include "framework/gadgets/calculator_window.h"

#include <gtest/gtest.h>

#include "framework/core/keys.h"
#include "framework/views/desktop.h"
#include "framework/views/screen_picture.h"
#include "framework/views/view_fixture.h"

namespace atrel {
namespace {

using testing::AppTest;
using testing::AttrRuns;
using testing::ShowsRows;

class CalculatorTest : public AppTest {
  protected:
    CalculatorTest() { app.DesktopView()->Add(calculator); }

    // The top rows of the window; its origin (5,3) on the desktop is screen (5,4).
    ::testing::AssertionResult Shows(const std::vector<std::string>& rows) {
        app.Redraw();
        const int height = static_cast<int>(rows.size());
        return ShowsRows(app.Screen(), Rect(5, 4, 5 + CalculatorWindow::Width, 4 + height), rows);
    }
    std::string Colours(int row) { return AttrRuns(app.Screen(), 4 + row, 5, 33); }
    // The screen point in the middle of a button's face (grid column and row).
    static Point ButtonAt(int column, int row) { return {9 + 6 * column, 8 + 2 * row}; }
    // Types text; \x1B stands for Esc and \b for Backspace.
    void Type(const std::string& text) {
        for (char c : text) {
            if (c == '\x1B')
                driver.Key(key::Esc);
            else if (c == '\b')
                driver.Key(key::Backspace);
            else
                driver.PushText(std::string(1, c));
        }
    }

    CalculatorWindow* calculator = new CalculatorWindow();
};

TEST_F(CalculatorTest, LooksLikeAPocketCalculator) {
    EXPECT_TRUE(Shows({
        "╔═[■]═══ Calculator ═══════╗",
        "║                          ║",
        "║                      0   ║",
        "║                          ║",
        "║   C  ▄  ←  ▄  %  ▄  ±  ▄ ║",
        "║  ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ║",
        "║   7  ▄  8  ▄  9  ▄  /  ▄ ║",
        "║  ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ║",
        "║   4  ▄  5  ▄  6  ▄  *  ▄ ║",
        "║  ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ║",
        "║   1  ▄  2  ▄  3  ▄  -  ▄ ║",
        "║  ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ║",
        "║   0  ▄  .  ▄  =  ▄  +  ▄ ║",
        "║  ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ║",
        "╚══════════════════════════╝",
    }));
    // The gray dialog set: white-on-blue display, green button faces, no focused button.
    EXPECT_EQ(Colours(2), "7F@0 1F@2 7F@25");
    EXPECT_EQ(Colours(4), "7F@0 20@2 70@7 20@8 70@13 20@14 70@19 20@20 70@25 7F@26");
    EXPECT_EQ(calculator->flags, wf::Move | wf::Close);
    EXPECT_EQ(calculator->helpContext, 0);
    EXPECT_EQ(calculator->Number(), 0);
    EXPECT_EQ(calculator->options & opt::Tileable, 0);
}

TEST_F(CalculatorTest, KeyboardEntry) {
    struct Case {
        std::string typed;
        const char* shown;
    };
    const Case cases[] = {
        {"12+3=", "15"},  {"2+3*4\r", "20"},                                       // Enter is =
        {"7*8%", "0.08"}, {"1,5+1=", "2.5"}, {"1/0=", "Error"}, {"5+3\x1B", "0"},  // Esc clears...
        {"1/0=c", "0"},    // ...and so does C
        {"123\b\b", "1"},  // Backspace
    };
    for (const Case& c : cases) {
        driver.Key(key::Esc);
        Type(c.typed);
        driver.Checkpoint([&] { EXPECT_EQ(calculator->Shown(), c.shown) << c.typed; });
    }
    driver.Checkpoint([&] {
        // Neither Esc nor Enter closed or ended it.
        EXPECT_EQ(app.DesktopView()->Current(), calculator);
        EXPECT_TRUE(Shows({
            "╔═[■]═══ Calculator ═══════╗",
            "║                          ║",
            "║                      1   ║",
        }));
    });
    RunUntilQuit();
}

TEST_F(CalculatorTest, ButtonsAreClickedWithTheMouse) {
    driver
        .Click(ButtonAt(0, 1).x, ButtonAt(0, 1).y)  // 7
        .Click(ButtonAt(3, 2).x, ButtonAt(3, 2).y)  // *
        .Click(ButtonAt(1, 1).x, ButtonAt(1, 1).y)  // 8
        .Checkpoint([&] { EXPECT_EQ(calculator->Shown(), "8"); })
        .Click(ButtonAt(2, 0).x, ButtonAt(2, 0).y)  // %
        .Checkpoint([&] { EXPECT_EQ(calculator->Shown(), "0.08"); })
        .Click(ButtonAt(2, 4).x, ButtonAt(2, 4).y)  // =
        .Checkpoint([&] { EXPECT_EQ(calculator->Shown(), "0.56"); })
        .Click(ButtonAt(3, 0).x, ButtonAt(3, 0).y)  // ±
        .Checkpoint([&] { EXPECT_EQ(calculator->Shown(), "-0.56"); })
        .Click(ButtonAt(0, 3).x, ButtonAt(0, 3).y)  // 1
        .Click(ButtonAt(1, 4).x, ButtonAt(1, 4).y)  // .
        .Click(ButtonAt(1, 3).x, ButtonAt(1, 3).y)  // 2
        .Click(ButtonAt(1, 0).x, ButtonAt(1, 0).y)  // ←
        .Checkpoint([&] { EXPECT_EQ(calculator->Shown(), "1."); })
        // Pressed on 9, released on 6: nothing.
        .Buttons(ButtonAt(2, 1).x, ButtonAt(2, 1).y, mb::Left)
        .Move(ButtonAt(2, 2).x, ButtonAt(2, 2).y, mb::Left)
        .Buttons(ButtonAt(2, 2).x, ButtonAt(2, 2).y, 0)
        .Checkpoint([&] { EXPECT_EQ(calculator->Shown(), "1."); })
        .Click(ButtonAt(0, 0).x, ButtonAt(0, 0).y)  // C
        .Checkpoint([&] {
            EXPECT_EQ(calculator->Shown(), "0");
            EXPECT_EQ(calculator->Display()->Engine().pending, 0);
            // Clicks never give a button the focus, so Enter stays =.
            EXPECT_EQ(calculator->Current(), nullptr);
        });
    RunUntilQuit();
}

TEST_F(CalculatorTest, EachCalculatorKeepsItsOwnNumber) {
    auto* second = new CalculatorWindow({40, 3});
    app.DesktopView()->Add(second);  // in front, focused
    Type("9*9=");
    driver
        .Click(ButtonAt(0, 1).x, ButtonAt(0, 1).y)  // 7 on the first: it comes to the front
        .Checkpoint([&] {
            EXPECT_EQ(second->Shown(), "81");
            EXPECT_EQ(calculator->Shown(), "7");
            EXPECT_EQ(app.DesktopView()->Current(), calculator);
        });
    Type("+1=");
    driver.Checkpoint([&] {
        EXPECT_EQ(calculator->Shown(), "8");
        EXPECT_EQ(second->Shown(), "81");
    });
    RunUntilQuit();
}

TEST_F(CalculatorTest, TheCloseIconClosesIt) {
    driver.Click(8, 4).Checkpoint([&] {
        EXPECT_EQ(app.DesktopView()->FindChild(
                      [](View* v) { return dynamic_cast<CalculatorWindow*>(v) != nullptr; }),
                  nullptr);
    });
    RunUntilQuit();
}

}  // namespace
}  // namespace atrel
