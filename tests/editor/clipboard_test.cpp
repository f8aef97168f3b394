// Copy, cut, paste and clear through the clipboard editor, as rows of the editor and the
// clipboard before and after one command.

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_view.h"
#include "editor_text.h"
#include "framework/core/keys.h"
#include "program/commands.h"

namespace atrel::testing {
namespace {

// Runs copy, cut, paste and clear between two editors, the second of which acts as the clipboard:
// commands reach it through the global ClipboardLink, and its selection is what a paste inserts.
// The fixture creates it with undo turned off and clears the link afterwards. LoadMarked and
// Describe write an editor as a string, with brackets around the selection and a bar at the caret,
// so both sides can be compared after the keys.
class Clipboard : public ::testing::Test {
  protected:
    void SetUp() override {
        clipboard = MakeEditor();
        clipboard->UndoEnabled = false;
        ClipboardLink = clipboard.get();
    }
    // The link is global and would outlive the editor it points to, so it must not be left set for
    // the next test.
    void TearDown() override { ClipboardLink = nullptr; }

    std::unique_ptr<EditorView> clipboard;
};

TEST_F(Clipboard, Commands) {
    // A copy enters the clipboard as an insertion over its selection and is then selected itself:
    // "x[yz|]w" becomes "x[bc|]w". Copying nothing follows the same path, so yz goes and "x|w" is
    // left.
    struct Case {
        const char* name;
        std::string editorBefore, clipboardBefore;
        uint16_t key;
        std::string editorAfter, clipboardAfter;
    } cases[] = {
        {"copy puts the selection into the clipboard, selected", "a[bc|]d", "", key::CtrlIns,
         "a[bc|]d", "[bc|]"},
        {"copy replaces the clipboard's selection", "a[bc|]d", "x[yz|]w", key::CtrlIns, "a[bc|]d",
         "x[bc|]w"},
        {"text typed into the clipboard stays", "[q|]", "typed|", key::CtrlIns, "[q|]",
         "typed[q|]"},
        {"copy of nothing removes the clipboard's selection", "ab|", "x[yz|]w", key::CtrlIns, "ab|",
         "x|w"},
        {"cut", "a[|bc]d", "", key::ShiftDel, "a|d", "[bc|]"},
        {"paste is not selected", "1|2", "[bc|]", key::ShiftIns, "1bc|2", "[bc|]"},
        {"paste replaces the selection", "1[23|]4", "[bc|]", key::ShiftIns, "1bc|4", "[bc|]"},
        {"paste of nothing deletes the selection", "1[23|]4", "ab|", key::ShiftIns, "1|4", "ab|"},
        {"clear does not touch the clipboard", "a[bc|]d", "[q|]", key::CtrlDel, "a|d", "[q|]"},
        {"Ctrl+K C pastes too", "|", "[v|]", 0x2E63, "v|", "[v|]"},
    };
    for (const Case& c : cases) {
        auto editor = MakeEditor();
        LoadMarked(*editor, c.editorBefore);
        LoadMarked(*clipboard, c.clipboardBefore);
        // This row's command takes two keys, so its prefix is pressed here.
        if (c.key == 0x2E63) Press(*editor, key::CtrlK);
        Press(*editor, c.key);
        EXPECT_EQ(Describe(*editor), c.editorAfter) << c.name;
        EXPECT_EQ(Describe(*clipboard), c.clipboardAfter) << c.name;
        // The clipboard's text may have changed, but it must neither count as modified nor keep an
        // undo record.
        EXPECT_FALSE(clipboard->IsModified) << c.name;
        EXPECT_EQ(clipboard->UndoDeleted + clipboard->UndoInserted, 0) << c.name;
    }
}

TEST_F(Clipboard, CopyEndsBlockMarking) {
    auto editor = MakeEditor();
    LoadMarked(*editor, "a|bc");
    Press(*editor, key::CtrlK);
    Press(*editor, 0x3062);
    Press(*editor, key::Right);
    Press(*editor, key::CtrlIns);
    EXPECT_FALSE(editor->BlockMarking);
    // The copy ended marking, so this Right only moves and drops the selection. With marking still
    // on, the result would be "a[bc|]".
    Press(*editor, key::Right);
    EXPECT_EQ(Describe(*editor), "abc|");
}

TEST_F(Clipboard, APasteJoinsTheUndoRecordAndCutUndoes) {
    auto editor = MakeEditor();
    LoadMarked(*editor, "1|2");
    LoadMarked(*clipboard, "[bc|]");
    Press(*editor, 'x');
    Press(*editor, key::ShiftIns);
    EXPECT_EQ(Describe(*editor), "1xbc|2");
    // The typed x and the pasted bc share one record, so a single undo takes back both.
    Press(*editor, key::CtrlU);
    EXPECT_EQ(Describe(*editor), "1|2");

    LoadMarked(*editor, "a[bc|]d");
    Press(*editor, key::ShiftDel);
    Press(*editor, key::CtrlU);
    EXPECT_EQ(Describe(*editor), "a[bc|]d");
    // Undo restores the text but doesn't reset the modified flag.
    EXPECT_TRUE(editor->IsModified);
}

TEST_F(Clipboard, InsideTheClipboardCopyCutAndPasteDoNothing) {
    LoadMarked(*clipboard, "a[bc|]d");
    for (uint16_t k : {key::CtrlIns, key::ShiftDel, key::ShiftIns}) Press(*clipboard, k);
    EXPECT_EQ(Describe(*clipboard), "a[bc|]d");
    Press(*clipboard, key::CtrlDel);  // clear and typing work
    Press(*clipboard, 'z');
    EXPECT_EQ(Describe(*clipboard), "az|d");
}

TEST_F(Clipboard, WithoutAClipboardNothingHappens) {
    ClipboardLink = nullptr;
    auto editor = MakeEditor();
    LoadMarked(*editor, "a[bc|]d");
    // The failed copy is reported as false, and a cut must then leave its selection in place, or
    // the text would be lost.
    EXPECT_FALSE(editor->CopyToClipboard());
    Press(*editor, key::ShiftDel);
    Press(*editor, key::ShiftIns);
    EXPECT_EQ(Describe(*editor), "a[bc|]d");
}

TEST_F(Clipboard, ACopyThatDoesNotFitLeavesTheClipboardAsItWasAndACutDeletesNothing) {
    HookRecorder hook;
    // Four fixed bytes hold "old" but not the nine of "long text". A refused insertion by itself
    // would empty the selection, so a copy has to preserve the clipboard's.
    EditorView small(Rect(0, 0, 10, 2), nullptr, nullptr, nullptr, 4);
    small.UndoEnabled = false;
    ClipboardLink = &small;
    ASSERT_TRUE(small.InsertAtCaret("old", true));
    auto editor = MakeEditor();
    for (uint16_t key : {key::ShiftDel, key::CtrlIns}) {
        LoadMarked(*editor, "[long text|]");
        Press(*editor, key);
        EXPECT_EQ(Describe(*editor), "[long text|]");
        // The earlier copy is still the clipboard's selection, so it can still be pasted.
        EXPECT_EQ(Describe(small), "[old|]");
    }
    // Each refused command raises one request, the cut as well as the copy.
    EXPECT_EQ(hook.requests, (std::vector<EditorRequest>{reqNoMemory, reqNoMemory}));
    LoadMarked(*editor, "a|b");
    Press(*editor, key::ShiftIns);
    EXPECT_EQ(Describe(*editor), "aold|b");
}

}  // namespace
}  // namespace atrel::testing
