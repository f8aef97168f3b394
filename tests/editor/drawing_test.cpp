// The editor rendered into a grid of exactly its size: tabs, a lone LF's glyph, a selection
// whose line break paints the rest of its row, a long line scrolled horizontally, and the
// columns it scrolls over: 256, or the whole of the caret's line when that is wider.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_view.h"
#include "editor_text.h"
#include "framework/views/screen_picture.h"
#include "framework/views/window.h"

namespace atrel::testing {
namespace {

// Rows as the code page 437 bytes they hold, quoted on failure so trailing blanks show.
::testing::AssertionResult HasRows(const ScreenBuffer& s, const std::vector<std::string>& rows) {
    std::string diff;
    for (int y = 0; y < s.Height(); ++y) {
        std::string got = s.RowText(y);
        const std::string& want = rows.at(static_cast<size_t>(y));
        if (got != want)
            diff += "row " + std::to_string(y) + ": want \"" + want + "\" got \"" + got + "\"\n";
    }
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff;
}

// The editor inside a blue window, so its two colours come from the window's set.
class Drawing : public ::testing::Test {
  protected:
    Drawing() : window(new Window(Rect(0, 0, 14, 6), "", 0)) {
        editor =
            new EditorView(Rect(1, 1, 13, 5), nullptr, nullptr, nullptr, 0, BufferKind::Growing);
        window->Add(editor);
        normal = editor->Attribute(1);
        selected = editor->Attribute(2);
    }
    ~Drawing() override { delete window; }

    Window* window;
    EditorView* editor;
    uint8_t normal = 0;
    uint8_t selected = 0;
};

TEST_F(Drawing, TabsGlyphsAndASelectedLineBreak) {
    ASSERT_NE(normal, selected);
    // "y", its CR LF and "lo" are selected; the caret stands after them on line 2.
    LoadText(*editor, "a\tb\nc\r\nxy\r\nlong line that goes on\r\n");
    editor->SetSelection(8, 13, false);
    ScreenBuffer s = Render(*editor);
    EXPECT_TRUE(HasRows(s, {
                               "a       b\nc ",
                               "xy          ",
                               "long line th",
                               "            ",
                           }));
    EXPECT_EQ(AttrRuns(s, 0), AttrRuns(s, 3));
    char row1[32], row2[32];
    std::snprintf(row1, sizeof row1, "%02X@0 %02X@1", normal, selected);
    std::snprintf(row2, sizeof row2, "%02X@0 %02X@2", selected, normal);
    EXPECT_EQ(AttrRuns(s, 1), row1);
    EXPECT_EQ(AttrRuns(s, 2), row2);
    EXPECT_EQ(editor->CursorPoint(), (Point{2, 2}));
}

TEST_F(Drawing, ALongLineScrolledHorizontally) {
    LoadText(*editor, "a\tb\r\nxy\r\nlong line that goes on\r\n");
    editor->SetSelection(6, 9, false);  // "y" and its line break
    editor->ScrollToCell(10, 0);
    ScreenBuffer s = Render(*editor);
    EXPECT_TRUE(HasRows(s, {
                               "            ",
                               "            ",
                               "that goes on",
                               "            ",
                           }));
    char all[8];
    std::snprintf(all, sizeof all, "%02X@0", selected);
    EXPECT_EQ(AttrRuns(s, 1), all);  // the selected break colours the row beyond the text
    EXPECT_EQ(editor->CursorPoint(), (Point{-10, 2}));
}

TEST_F(Drawing, TheViewScrollsOver256ColumnsOrTheWholeCaretLine) {
    const std::string longLine = std::string(250, '.') + "abcdef" + "XYZ";  // 259 columns
    struct Case {
        const char* name;
        std::string text;
        uint16_t caret;
        int extent;
        int row;  // where the long line is
        std::string shown;
    } cases[] = {
        {"the caret elsewhere: 256 columns", "short\r\n" + longLine, 0, 256, 1, "......abcdef"},
        {"the caret on the long line: all of it and the cell after", longLine, 0, 260, 0,
         "..abcdefXYZ "},
        {"tabs count as the columns they fill", std::string(40, '\t') + "end", 40, 324, 0,
         "        end "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadText(*editor, c.text);
        editor->SetSelection(c.caret, c.caret, true);
        EXPECT_EQ(editor->HorizontalExtent(), c.extent);
        editor->ScrollToCell(1000, 0);
        EXPECT_EQ(editor->ScrollOffset.x, c.extent - 12);
        ScreenBuffer s = Render(*editor);
        EXPECT_EQ(s.RowText(c.row), c.shown);
    }
}

TEST_F(Drawing, StartsFromTheAnchorAndMovesItToTheTopLine) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    LoadText(*editor, text);
    editor->ScrollToCell(0, 20);
    ScreenBuffer s = Render(*editor);
    EXPECT_EQ(s.RowText(0), "line 20     ");
    EXPECT_EQ(editor->AnchorLine, 20);
    EXPECT_EQ(editor->AnchorOffset, editor->MoveByLines(0, 20));
    editor->ScrollToCell(0, 3);
    s = Render(*editor);
    EXPECT_EQ(s.RowText(3), "line 6      ");
    EXPECT_EQ(editor->AnchorLine, 3);
}

TEST_F(Drawing, RowsBelowTheTextAreBlank) {
    LoadText(*editor, "one");
    ScreenBuffer s = Render(*editor);
    EXPECT_TRUE(HasRows(s, {"one         ", "            ", "            ", "            "}));
}

}  // namespace
}  // namespace atrel::testing
