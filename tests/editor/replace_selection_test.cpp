// ReplaceSelection's bookkeeping: the undo counts and the bytes kept in the gap after runs of
// edits, the line counts and the caret's line and column, and the clipboard editor that keeps
// no record.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/editor_view.h"
#include "editor_text.h"

namespace atrel::testing {
namespace {

// The deleted bytes kept for undo, in text order.
std::string KeptBytes(const EditorView& v) {
    // The gap begins at the caret, so the text resumes at CaretOffset + GapLength and the record
    // is the last UndoDeleted bytes of the gap. With the caret at 1 and "bc" kept, reading starts
    // two bytes before the gap's end.
    const uint8_t* at = v.TextBuffer() + v.CaretOffset + v.GapLength - v.UndoDeleted;
    return std::string(reinterpret_cast<const char*>(at), v.UndoDeleted);
}

using Action = std::function<void(EditorView&)>;

Action Insert(const std::string& s) {
    // The string is captured by value because the action runs long after the argument is gone. A
    // failed ASSERT here leaves only the lambda, and the case's later checks still run.
    return [s](EditorView& v) { ASSERT_TRUE(v.InsertAtCaret(s, false)); };
}
// Both offsets are worked out afresh on each pass because a deletion moves the caret. One step
// takes a whole CR LF pair, and if a selection exists the first step removes that instead of one
// character.
Action Back(int n) {
    return [n](EditorView& v) {
        for (int i = 0; i < n; ++i)
            v.DeleteSpan(v.PrevCharOffset(v.CaretOffset), v.CaretOffset, true);
    };
}
Action Forward(int n) {
    // The caret stays where it is while the text after it closes up, so the same expression names
    // the next character each time.
    return [n](EditorView& v) {
        for (int i = 0; i < n; ++i)
            v.DeleteSpan(v.CaretOffset, v.NextCharOffset(v.CaretOffset), true);
    };
}
// Selects back from the caret without moving it, as a deletion does.
Action SelectBack(uint16_t start) {
    return [start](EditorView& v) { v.SetSelection(start, v.CaretOffset, false); };
}

// The texts mark the caret with | and the selection with brackets. The two counts and the kept
// bytes are compared before the undo, afterUndo once it has run.
struct UndoCase {
    const char* name;
    std::string before;
    std::vector<Action> actions;
    std::string after;
    uint16_t undoDeleted;
    uint16_t undoInserted;
    std::string kept;
    std::string afterUndo;
};

// Typed bytes that are deleted again only lower the inserted count; older bytes go into the
// record. In the mixed run X makes inserted 1, Forward keeps "c", and Back(2) first takes X back
// to 0 and then puts "b" in front of "c", giving "bc" although "c" went first.
TEST(ReplaceSelection, UndoArithmetic) {
    const UndoCase cases[] = {
        {"typing counts inserted bytes", "ab|", {Insert("xyz")}, "abxyz|", 0, 3, "", "ab|"},
        {"backspacing typed bytes takes them back",
         "ab|",
         {Insert("xyz"), Back(2)},
         "abx|",
         0,
         1,
         "",
         "ab|"},
        {"backspacing older text keeps it", "abc|", {Back(2)}, "a|", 2, 0, "bc", "a[bc|]"},
        {"deleting forward keeps it", "|abcd", {Forward(3)}, "|d", 3, 0, "abc", "[abc|]d"},
        {"a mixed run keeps text order",
         "ab|cd",
         {Insert("X"), Forward(1), Back(2)},
         "a|d",
         2,
         0,
         "bc",
         "a[bc|]d"},
        {"typing over a selection ending at the caret",
         "a[bc|]d",
         {Insert("XY")},
         "aXY|d",
         2,
         2,
         "bc",
         "a[bc|]d"},
        {"typing over a selection starting at the caret",
         "a[|bc]d",
         {Insert("XY")},
         "aXY|d",
         2,
         2,
         "bc",
         "a[bc|]d"},
        {"a backward deletion reaching past the typed bytes",
         "ab|",
         {Insert("xy"), SelectBack(1), Back(1)},
         "a|",
         1,
         0,
         "b",
         "a[b|]"},
        {"line breaks in the record",
         "a|b",
         {Insert("\r\n\r\n"), Back(1)},
         "a\r\n|b",
         0,
         2,
         "",
         "a|b"},
    };
    for (const UndoCase& c : cases) {
        auto editor = MakeEditor();
        LoadMarked(*editor, c.before);
        for (const Action& a : c.actions) a(*editor);
        EXPECT_EQ(Describe(*editor), c.after) << c.name;
        EXPECT_EQ(editor->UndoDeleted, c.undoDeleted) << c.name;
        EXPECT_EQ(editor->UndoInserted, c.undoInserted) << c.name;
        EXPECT_EQ(KeptBytes(*editor), c.kept) << c.name;
        // The kept bytes lie inside the gap and do not shorten it, so text and gap still add up to
        // the capacity.
        EXPECT_EQ(editor->GapLength, editor->Capacity - editor->TextLength) << c.name;
        editor->UndoLastEdit();
        EXPECT_EQ(Describe(*editor), c.afterUndo) << c.name;
        EXPECT_EQ(editor->UndoDeleted + editor->UndoInserted, 0) << c.name;
    }
}

// The line count is the number of CR LF pairs plus one. In the tab row the caret goes from column
// 2 to the stop at 8, and the x takes it to 9; a lone LF fills one column like any character.
TEST(ReplaceSelection, LineAndColumnBookkeeping) {
    struct Case {
        const char* name;
        std::string before;
        std::string insert;
        int lines;
        Point caret;
    } cases[] = {
        {"a line break adds a line", "ab|c", "\r\n", 2, {0, 1}},
        {"replacing a break by text removes it", "a[b\r\nc|]d", "x", 1, {2, 0}},
        {"a tab in the caret's column", "ab|", "\tx", 1, {9, 0}},
        {"several breaks", "x|", "1\r\n2\r\n3", 3, {1, 2}},
        {"a lone LF is no break", "x|", "\n\n", 1, {3, 0}},
    };
    for (const Case& c : cases) {
        auto editor = MakeEditor();
        LoadMarked(*editor, c.before);
        ASSERT_TRUE(editor->InsertAtCaret(c.insert, false));
        EXPECT_EQ(editor->TextExtent.y, c.lines) << c.name;
        EXPECT_EQ(editor->CaretPosition, c.caret) << c.name;
        // The anchor pair must name one and the same line, the caret's: its number and the offset
        // where it starts.
        EXPECT_EQ(editor->AnchorLine, c.caret.y) << c.name;
        EXPECT_EQ(editor->AnchorOffset, editor->LineStartOf(editor->CaretOffset)) << c.name;
    }
}

TEST(ReplaceSelection, DeletingLinesAboveTheViewPullsTheScrollLineUp) {
    auto editor = MakeEditor(20, 3);
    std::string text;
    for (int i = 0; i < 10; ++i) text += "line\r\n";
    LoadText(*editor, text);
    editor->SetSelection(12, 48, false);  // from line 2 to line 8, caret at the end
    editor->ScrollToCell(0, 5);
    ASSERT_TRUE(editor->DeleteSelection());
    EXPECT_EQ(editor->CaretPosition.y, 2);
    EXPECT_EQ(editor->ScrollOffset.y, 2);
    EXPECT_EQ(editor->TextExtent.y, 5);
}

TEST(ReplaceSelection, AnEditorWithoutUndoKeepsNoRecordAndClipboardStaysUnmodified) {
    auto editor = MakeEditor();
    editor->UndoEnabled = false;
    LoadMarked(*editor, "abc|");
    Back(1)(*editor);
    ASSERT_TRUE(editor->InsertAtCaret("xy", false));
    EXPECT_EQ(editor->UndoDeleted + editor->UndoInserted, 0);
    EXPECT_TRUE(editor->IsModified);

    ClipboardLink = editor.get();
    // The flag is cleared first, so that finding it still false shows the insertion left it alone.
    editor->IsModified = false;
    ASSERT_TRUE(editor->InsertAtCaret("z", false));
    EXPECT_FALSE(editor->IsModified);
    // The link is global and the editor dies with this test, so it must not go on pointing there.
    ClipboardLink = nullptr;
}

TEST(ReplaceSelection, SelectInsertedLeavesTheBytesSelectedWithTheCaretAtTheirEnd) {
    auto editor = MakeEditor();
    LoadMarked(*editor, "a[b|]c");
    ASSERT_TRUE(editor->InsertAtCaret("XYZ", true));
    EXPECT_EQ(Describe(*editor), "a[XYZ|]c");
}

}  // namespace
}  // namespace atrel::testing
