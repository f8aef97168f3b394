// Typing in an editor window of the running program: the text appears at the caret, a
// Shift selection is drawn in the selected-text colour, and the position indicator on the
// bottom frame line follows the caret with the modified mark in its first cell.

#include <gmock/gmock.h>

#include "framework/core/palette.h"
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

}  // namespace
}  // namespace atrel::testing
