// Typing in an editor window of the running program: the text appears at the caret, a
// Shift selection is drawn in the selected-text colour, the position indicator on the
// bottom frame line follows the caret with the modified mark in its first cell, and the view
// and its scroll bar follow the caret past column 256 of a long line.

#include <gmock/gmock.h>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/core/palette.h"
#include "framework/views/desktop.h"
#include "framework/views/scroll_bar.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::StartsWith;

class EditingScreen : public ShellHarness {};

TEST_F(EditingScreen, TypingSelectionColoursAndTheIndicator) {
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Check([&] {
        // A new window: 1:1 with the colon in the indicator's cell 7, no modified mark.
        EXPECT_EQ(Row(23).substr(2, 14), "\xCD\xCD\xCD\xCD\xCD 1:1 \xCD\xCD\xCD\xCD") << Row(23);
        EXPECT_EQ(Row(23)[9], ':');
    });
    Script().PushText("hello\rworld");
    Check([&] {
        EXPECT_THAT(Row(2), StartsWith("\xBAhello "));
        EXPECT_THAT(Row(3), StartsWith("\xBAworld "));
        EXPECT_EQ(static_cast<uint8_t>(Row(23)[2]), 15) << "modified mark";
        EXPECT_EQ(Row(23).substr(7, 5), " 2:6 ");
        EXPECT_EQ(App().TextCursorPosition(), (Point{6, 3}));
    });
    Script().PushKey(key::Left, shift::LeftShift);
    Script().PushKey(key::Left, shift::LeftShift);
    Check([&] {
        uint8_t normal = App().Attribute(palette::app::BlueWindow + palette::win::NormalText - 1);
        uint8_t selected =
            App().Attribute(palette::app::BlueWindow + palette::win::SelectedText - 1);
        ASSERT_NE(normal, selected);
        EXPECT_EQ(AttrAt(1, 3), normal);    // "w"
        EXPECT_EQ(AttrAt(4, 3), selected);  // "l"
        EXPECT_EQ(AttrAt(5, 3), selected);  // "d"
        EXPECT_EQ(AttrAt(6, 3), normal);
        EXPECT_EQ(Row(23).substr(7, 5), " 2:4 ");
    });
    Script().PushKey(key::AltX, shift::Alt);
    Keys({'n', key::Enter});
    Run();
}

TEST_F(EditingScreen, TheViewFollowsTheCaretPastColumn256) {
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Script().PushText(std::string(296, '-') + "tail!");
    auto editor = [&] {
        auto* window = dynamic_cast<EditorWindow*>(App().DesktopView()->Current());
        return window != nullptr ? window->EditorPane : nullptr;
    };
    Check([&] {
        FileEditor* e = editor();
        ASSERT_NE(e, nullptr);
        const int width = e->Size().x;
        // The caret stands after the last key, in view, with what was typed before it.
        EXPECT_EQ(e->CaretPosition.x, 301);
        EXPECT_EQ(e->ScrollOffset.x, 302 - width);
        Point cursor = App().TextCursorPosition();
        EXPECT_EQ(cursor.y, 2);
        ASSERT_GE(cursor.x, 7) << "the caret is out of sight";
        EXPECT_EQ(Row(2).substr(static_cast<size_t>(cursor.x) - 6, 7), "-tail! ") << ScreenText();
        EXPECT_EQ(Row(23).substr(7, 7), " 1:302 ");
        // The bar's range reaches the end of the line, its value the column shown first.
        ASSERT_NE(e->HorizontalBar, nullptr);
        EXPECT_EQ(e->HorizontalBar->Maximum(), 302 - width);
        EXPECT_EQ(e->HorizontalBar->Value(), e->ScrollOffset.x);
    });
    // Home goes back to the start; End comes back to the end of the line.
    Keys({key::Home});
    Check([&] {
        EXPECT_EQ(editor()->ScrollOffset.x, 0);
        EXPECT_EQ(Row(23).substr(7, 5), " 1:1 ");
    });
    Keys({key::End});
    Script().PushText("?");
    Check([&] {
        Point cursor = App().TextCursorPosition();
        ASSERT_GE(cursor.x, 7) << "the caret is out of sight";
        EXPECT_EQ(Row(2).substr(static_cast<size_t>(cursor.x) - 7, 8), "-tail!? ") << ScreenText();
        EXPECT_EQ(Row(23).substr(7, 7), " 1:303 ");
    });
    // On a new short line the view and the bar come back within 256 columns.
    Keys({key::Enter});
    Check([&] {
        FileEditor* e = editor();
        EXPECT_EQ(e->ScrollOffset.x, 0);
        EXPECT_EQ(e->HorizontalBar->Maximum(), 256 - e->Size().x);
        EXPECT_EQ(Row(23).substr(7, 5), " 2:1 ");
    });
    Script().PushKey(key::AltX, shift::Alt);
    Keys({'n', key::Enter});
    Run();
}

}  // namespace
}  // namespace atrel::testing
