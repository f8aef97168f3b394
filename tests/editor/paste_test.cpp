// A bracketed paste reaching the editor as one event: inserted in place of the selection
// exactly as pasted whatever auto-indent and overwrite say, removed again by one Undo, and
// refused whole, with one message and no change, when it does not fit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_view.h"
#include "editor_text.h"
#include "framework/core/keys.h"
#include "program/commands.h"

namespace atrel::testing {
namespace {

using ::testing::ElementsAre;

void Paste(EditorView& editor, const std::string& text) {
    TextInput pasted{text, text, false};
    Event e;
    e.what = evt::Paste;
    e.info = &pasted;
    editor.OnEvent(e);
    EXPECT_EQ(e.what, evt::Nothing) << "the editor takes every paste";
}

TEST(Paste, InsertedExactlyAsPasted) {
    struct Case {
        const char* name;
        bool autoIndent, overwrite;
        std::string before, paste, after;
    } cases[] = {
        {"plain", false, false, "a|b", "x\r\ny", "ax\r\ny|b"},
        {"auto-indent adds nothing", true, false, "\t  a|b", "x\r\n  y\r\n", "\t  ax\r\n  y\r\n|b"},
        {"overwrite replaces nothing", false, true, "a|bcd", "XY", "aXY|bcd"},
        {"the selection is replaced", false, true, "a[bc|]d", "X\r\nY", "aX\r\nY|d"},
        {"an empty paste deletes the selection", false, false, "a[|bc]d", "", "a|d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = MakeEditor();
        LoadMarked(*editor, c.before);
        editor->AutoIndentMode = c.autoIndent;
        editor->OverwriteMode = c.overwrite;
        Paste(*editor, c.paste);
        EXPECT_EQ(Describe(*editor), c.after);
        EXPECT_EQ(editor->IsModified, c.before != c.after);
    }
}

TEST(Paste, OneUndoRemovesItAndLeavesWhatWasTypedBefore) {
    auto editor = MakeEditor();
    LoadMarked(*editor, "a|d");
    Press(*editor, 'b');
    Paste(*editor, "one\r\ntwo\r\n");
    Press(*editor, 'c');  // typing after the paste joins its undo step
    EXPECT_EQ(Describe(*editor), "abone\r\ntwo\r\nc|d");
    EXPECT_EQ(editor->TextExtent.y, 3);
    Command(*editor, cmUndoEdit);
    EXPECT_EQ(Describe(*editor), "ab|d");

    // A pasted replacement of a selection brings the selection back.
    LoadMarked(*editor, "a[bc|]d");
    Paste(*editor, "XYZ");
    Command(*editor, cmUndoEdit);
    EXPECT_EQ(Describe(*editor), "a[bc|]d");
}

TEST(Paste, TooLargeIsRefusedWholeWithOneMessage) {
    HookRecorder hook;
    // One byte more than the text can take even without its undo record.
    for (size_t size : {size_t(MaxBufferSize) - 1, size_t(200 * 1024)}) {
        SCOPED_TRACE(size);
        hook.requests.clear();
        auto editor = MakeEditor();
        LoadMarked(*editor, "a[b|]c");
        Paste(*editor, std::string(size, 'x'));
        EXPECT_THAT(hook.requests, ElementsAre(reqNoMemory));
        EXPECT_EQ(editor->Text(), "abc");
        EXPECT_FALSE(editor->IsModified);
    }
}

}  // namespace
}  // namespace atrel::testing
