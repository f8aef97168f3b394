// The buffer's size: capacity rounding, growing before an insertion and shrinking after,
// the 65,520-byte limit, a spent budget, the fixed buffer, and a paste whose source block
// moves while this editor's buffer grows.

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_view.h"
#include "editor_text.h"
#include "framework/core/keys.h"
#include "framework/memory/memory_budget.h"
#include "program/commands.h"

namespace atrel::testing {
namespace {

TEST(Capacity, Rounding) {
    struct Case {
        uint32_t n;
        uint16_t want;
    } cases[] = {
        {0, 4096},    {1, 4096},      {4096, 4096},   {4097, 8192},
        {8192, 8192}, {61440, 61440}, {61441, 65520}, {65520, 65520},
    };
    for (const Case& c : cases) EXPECT_EQ(EditorView::RoundedCapacity(c.n), c.want) << c.n;
}

TEST(Capacity, GrowsBeforeAnInsertionAndShrinksWhenTheUndoBytesGo) {
    auto editor = MakeEditor();
    EXPECT_EQ(editor->Capacity, 0);
    ASSERT_TRUE(editor->InsertAtCaret("x", false));
    EXPECT_EQ(editor->Capacity, 4096);

    LoadText(*editor, std::string(5000, 'a'));
    EXPECT_EQ(editor->Capacity, 8192);
    editor->SetSelection(1000, 5000, true);
    ASSERT_TRUE(editor->DeleteSelection());
    // The deleted bytes are kept for undo, so the buffer stays large...
    EXPECT_EQ(editor->UndoDeleted, 4000);
    EXPECT_EQ(editor->Capacity, 8192);
    editor->UndoLastEdit();
    EXPECT_EQ(editor->Text(), std::string(5000, 'a'));
    ASSERT_TRUE(editor->DeleteSelection());
    EXPECT_EQ(editor->Capacity, 8192);
    // ...until a caret move drops the record.
    editor->SetSelection(0, 0, true);
    EXPECT_EQ(editor->Capacity, 4096);
    EXPECT_EQ(editor->GapLength, 4096 - 1000);
    EXPECT_EQ(editor->Text(), std::string(1000, 'a'));
}

TEST(Capacity, GrowingMovesTheTailAndTheUndoBytesWithIt) {
    auto editor = MakeEditor();
    std::string head(2000, 'h'), tail(1000, 't');
    LoadText(*editor, head + "XYZ" + tail);
    editor->SetSelection(2003, 2003, true);
    editor->DeleteSpan(2000, 2003, false);  // "XYZ" kept for undo, before the tail
    ASSERT_EQ(editor->UndoDeleted, 3);
    ASSERT_EQ(editor->Capacity, 4096);
    ASSERT_TRUE(editor->InsertAtCaret(std::string(2000, 'n'), false));
    EXPECT_EQ(editor->Capacity, 8192);
    EXPECT_EQ(editor->Text(), head + std::string(2000, 'n') + tail);
    editor->UndoLastEdit();
    EXPECT_EQ(editor->Text(), head + "XYZ" + tail);
}

// A full file can still be corrected: when only the undo bytes would not fit, the record
// is dropped and the edit made (and keeps no record); an edit that lengthens
// the text is refused and changes nothing.
TEST(Capacity, AtTheLimitOnlyTheUndoRecordGivesWay) {
    const std::string full(65520, 'a');
    struct Case {
        const char* what;
        uint16_t start, end;  // selection, caret at its end
        bool overwrite;
        std::vector<uint16_t> keys;
        bool made;
        std::string at10;        // the text from offset 10 after the keys, for an edit made
        std::string undoneAt10;  // and after an undo
    } cases[] = {
        {"typing over a selection", 10, 12, false, {'x'}, true, "xaaa", "xaaa"},
        {"overwriting one character", 10, 10, true, {'x'}, true, "xaaa", "xaaa"},
        {"Del, then a typed character", 10, 10, false, {key::Del, 'x'}, true, "xaaa", "xaaa"},
        // The second character has room for its record again: only it is taken back.
        {"Del Del, then two typed characters",
         10,
         10,
         false,
         {key::Del, key::Del, 'x', 'y'},
         true,
         "xyaa",
         "xaaa"},
        {"an insertion into the full text", 10, 10, false, {'x'}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HookRecorder hook;
        auto editor = MakeEditor();
        LoadText(*editor, full);
        ASSERT_EQ(editor->Capacity, 65520);
        editor->SetSelection(c.start, c.end, false);
        editor->OverwriteMode = c.overwrite;
        for (uint16_t k : c.keys) Press(*editor, k);
        if (c.made) {
            EXPECT_TRUE(hook.requests.empty());
            EXPECT_EQ(editor->TextBetween(10, 14), c.at10);
            editor->UndoLastEdit();
            EXPECT_EQ(editor->TextBetween(10, 14), c.undoneAt10) << "no deleted bytes were kept";
        } else {
            EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqNoMemory});
            EXPECT_TRUE(editor->Text() == full);
        }
    }
}

TEST(Capacity, ARefusedInsertionEmptiesTheSelectionAndDeletingNeedsNoRoom) {
    HookRecorder hook;
    auto editor = MakeEditor();
    LoadText(*editor, std::string(65520, 'a'));
    editor->SetSelection(10, 12, false);
    EXPECT_FALSE(editor->InsertAtCaret("xyz", false));  // longer than what it replaces
    EXPECT_EQ(editor->TextLength, 65520);
    EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqNoMemory});
    EXPECT_EQ(editor->SelectionStart, 12);
    EXPECT_EQ(editor->SelectionEnd, 12);
    Press(*editor, 0x0E08);
    EXPECT_EQ(editor->TextLength, 65519);
}

TEST(Capacity, ASpentBudgetRefusesGrowthCleanly) {
    HookRecorder hook;
    auto editor = MakeEditor();
    LoadText(*editor, std::string(4096, 'a'));
    size_t saved = memory::BufferBudget();
    memory::SetBufferBudget(memory::BufferInUse());
    EXPECT_FALSE(editor->InsertAtCaret("b", false));
    EXPECT_EQ(editor->Text(), std::string(4096, 'a'));
    EXPECT_EQ(editor->Capacity, 4096);
    memory::SetBufferBudget(saved);
    EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqNoMemory});
    EXPECT_TRUE(editor->InsertAtCaret("b", false));
}

TEST(Capacity, NoBufferAtConstructionMakesAnInvalidEditor) {
    HookRecorder hook;
    size_t saved = memory::BufferBudget();
    memory::SetBufferBudget(memory::BufferInUse());
    auto editor = MakeEditor();
    memory::SetBufferBudget(saved);
    EXPECT_FALSE(editor->BufferValid);
    EXPECT_EQ(editor->Capacity, 0);
    EXPECT_FALSE(editor->IsValid(cmd::Valid));
    EXPECT_TRUE(editor->IsValid(cmCloseWindow));
    EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqNoMemory});
}

TEST(Capacity, AFixedBufferNeverGrows) {
    HookRecorder hook;
    EditorView editor(Rect(0, 0, 10, 3), nullptr, nullptr, nullptr, 4);
    ASSERT_TRUE(editor.BufferValid);
    EXPECT_TRUE(editor.SetCapacity(4));
    EXPECT_FALSE(editor.SetCapacity(5));
    ASSERT_TRUE(editor.InsertAtCaret("abcd", false));
    EXPECT_FALSE(editor.InsertAtCaret("e", false));
    EXPECT_EQ(editor.Text(), "abcd");
    EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqNoMemory});
}

TEST(Capacity, AFixedBufferIsRefusedWhenItWouldReachIntoTheSafetyReserve) {
    HookRecorder hook;
    size_t free = memory::GeneralBudget() - memory::GeneralInUse();
    // The view itself is charged too: ask for all that is left.
    EditorView editor(Rect(0, 0, 10, 3), nullptr, nullptr, nullptr,
                      static_cast<uint16_t>(std::min<size_t>(free, 0xFFF0)));
    EXPECT_FALSE(editor.BufferValid);
    EXPECT_EQ(editor.Capacity, 0);
}

TEST(Capacity, PasteReadsTheClipboardAfterItsOwnBufferGrew) {
    memory::SetMoveOnResize(true);
    auto clipboard = MakeEditor();
    clipboard->UndoEnabled = false;
    ClipboardLink = clipboard.get();
    LoadMarked(*clipboard, "[hello|]");
    auto editor = MakeEditor();
    LoadText(*editor, std::string(4094, '.'));
    // Pasting five bytes makes this buffer grow, which moves every other block.
    Command(*editor, cmPasteBlock);
    std::string text = editor->Text();
    EXPECT_EQ(text.substr(0, 6), "hello.");
    EXPECT_EQ(text.size(), 4099u);
    EXPECT_EQ(editor->Capacity, 8192);
    ClipboardLink = nullptr;
    memory::SetMoveOnResize(false);
}

}  // namespace
}  // namespace atrel::testing
