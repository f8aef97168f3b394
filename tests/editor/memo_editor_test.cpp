// The memo editor's data block (length, text without the gap, zeros to the capacity) both
// ways, and the Tab key it leaves to its dialog.

#include "editor/memo_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "editor_text.h"
#include "framework/core/keys.h"

namespace atrel::testing {
namespace {

TEST(MemoEditorTest, DataBlockBothWays) {
    MemoEditor memo(Rect(0, 0, 20, 4), nullptr, nullptr, nullptr, 16);
    ASSERT_TRUE(memo.BufferValid);
    EXPECT_EQ(memo.DataSize(), 18u);

    memo.SetValue(MemoEditor::EncodeData("ab\r\ncd", 16));
    EXPECT_EQ(memo.Text(), "ab\r\ncd");
    // The caret inside the text puts the gap there; the data has no gap.
    memo.MoveCaret(2, 0);
    memo.InsertAtCaret("X", false);
    auto data = std::get<std::string>(memo.Value());
    EXPECT_EQ(data, std::string("\x07\x00", 2) + "abX\r\ncd" + std::string(9, '\0'));

    // A length beyond the capacity or the bytes given is cut; another kind of value is ignored.
    memo.SetValue(std::string("\xFF\x00", 2) + "xyz");
    EXPECT_EQ(memo.Text(), "xyz");
    memo.SetValue(uint16_t{3});
    EXPECT_EQ(memo.Text(), "xyz");
    EXPECT_EQ(MemoEditor::EncodeData(std::string(20, 'q'), 4), std::string("\x04\x00", 2) + "qqqq");
}

TEST(MemoEditorTest, TabIsLeftToTheDialog) {
    MemoEditor memo(Rect(0, 0, 20, 4), nullptr, nullptr, nullptr, 16);
    Press(memo, key::Tab);
    EXPECT_EQ(memo.TextLength, 0);
    Event tab = Event::MakeKey(key::Tab);
    memo.OnEvent(tab);
    EXPECT_EQ(tab.what, evt::KeyDown);
    Press(memo, 'a');
    EXPECT_EQ(memo.Text(), "a");
}

}  // namespace
}  // namespace atrel::testing
