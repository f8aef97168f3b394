// Stored forms of the editor classes: the byte layout of each, an editor window that comes
// back with its bars and indicator, a titled editor that reads its file again and takes the
// stored selection when it still fits, untitled and unreadable editors, and the memo editor
// whose text travels in the record.

#include "editor/editor_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "editor/memo_editor.h"
#include "editor/position_indicator.h"
#include "editor_text.h"
#include "framework/core/commands.h"
#include "framework/gadgets/framework_stream_types.h"
#include "framework/memory/memory_budget.h"
#include "framework/streams/stream_round_trip.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/view_fixture.h"
#include "platform/scratch_directory.h"
#include "program/window_numbering.h"

namespace atrel::testing {
namespace {

// A view's own fields take 21 bytes after the type word.
constexpr size_t ViewPart = 2 + 21;

// Each test stores a view as a byte string and either checks the bytes at computed offsets or
// loads them into a new object and compares. SetUp registers the stream types before anything is
// stored, restarts the window numbering and writes a 17-byte file, so "two" is at offsets 5 to 8
// and the last line starts at 10. The record and the file are separate inputs: a test can change
// the file between storing and loading to see what the loaded editor makes of it.
class EditorStreamTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(RegisterFrameworkStreamTypes());
        ASSERT_TRUE(RegisterEditorStreamTypes());
        ResetWindowNumbering();
        text = "one\r\ntwo\r\nthree\r\n";
        path = dir.WriteFile("notes.txt", text);
    }
    // The memo test lowers the memory budget, which is shared state that outlives the test.
    // Restoring it here rather than in that test's body covers an early exit through a failed
    // ASSERT too.
    void TearDown() override {
        ResetWindowNumbering();
        memory::SetGeneralBudget(memory::DefaultGeneralBudget);
    }

    // The window goes to the desktop as a raw pointer and the tests do not delete it, so callers
    // use the result only to look at the window.
    EditorWindow* OpenWindow(const std::string& name, uint16_t number) {
        auto* window = new EditorWindow(Rect(2, 1, 42, 13), name, number);
        app.DesktopView()->Add(window);
        return window;
    }

    ScratchDirectory dir;
    HookRecorder hook;
    std::string text;
    std::string path;
};

// SetUp has already registered the classes, so the first check shows that registering them again
// still succeeds. The number is the first word of a record, which ties existing records to these
// values.
TEST_F(EditorStreamTest, TheFiveClassesHaveTheirNumbers) {
    EXPECT_TRUE(RegisterEditorStreamTypes());
    EditorWindow window(Rect(0, 0, 30, 10), "", 0);
    MemoEditor memo(Rect(0, 0, 10, 3), nullptr, nullptr, nullptr, 20);
    EditorView plain(Rect(0, 0, 10, 3), nullptr, nullptr, nullptr, 20);
    PositionIndicator indicator(Rect(0, 0, 14, 1));
    EXPECT_EQ(StreamTypeOf(plain), 70);
    EXPECT_EQ(StreamTypeOf(memo), 71);
    EXPECT_EQ(StreamTypeOf(*window.EditorPane), 72);
    EXPECT_EQ(StreamTypeOf(indicator), 73);
    EXPECT_EQ(StreamTypeOf(window), 74);
}

// Walks the record with a running offset. The view part ends at 23, three reference words take it
// to 29, the capacity word and the undo byte to 32, then come a length byte, the path and three
// selection words. With a path of n bytes the record is 23 + 6 + 3 + 1 + n + 6 bytes long.
TEST_F(EditorStreamTest, FileEditorRecordLayout) {
    FileEditor editor(Rect(0, 0, 20, 5), nullptr, nullptr, nullptr, path);
    editor.SetSelection(5, 8, false);
    const std::string bytes = StoreRecord(&editor);
    EXPECT_EQ(WordAt(bytes, 0), 72);
    size_t at = ViewPart;
    for (int reference = 0; reference < 3; ++reference, at += 2)
        EXPECT_EQ(WordAt(bytes, at), 0) << "no bars or indicator beside it";
    EXPECT_EQ(WordAt(bytes, at), editor.Capacity);
    EXPECT_EQ(bytes[at + 2], 1) << "UndoEnabled";
    at += 3;
    // The length is a single byte, and plain char may be signed. Without the cast a path of 130
    // bytes would read as a negative number.
    ASSERT_EQ(static_cast<uint8_t>(bytes[at]), path.size());
    EXPECT_EQ(bytes.substr(at + 1, path.size()), path);
    at += 1 + path.size();
    EXPECT_EQ(WordAt(bytes, at), 5);
    EXPECT_EQ(WordAt(bytes, at + 2), 8);
    // The selection was set with the caret at its end, so the third word repeats the end offset 8.
    // With the caret at the start it would be 5.
    EXPECT_EQ(WordAt(bytes, at + 4), 8) << "the caret at the end";
    EXPECT_EQ(bytes.size(), at + 6) << "the text is not stored";
}

TEST_F(EditorStreamTest, WindowComesBackWithItsFileSelectionBarsAndIndicator) {
    EditorWindow* window = OpenWindow(path, 3);
    FileEditor* editor = window->EditorPane;
    editor->InsertAtCaret("unsaved ", false);  // not on disk, so not restored
    // The offsets are stored as plain numbers. With eight characters inserted in front of the text
    // they cover "ed " here, and they mean "two" only once the file has been read again without
    // the insertion.
    editor->SetSelection(5, 8, true);          // "two", caret at its start

    auto copy = RoundTrip<EditorWindow>(*window);
    ASSERT_NE(copy, nullptr);
    FileEditor* loaded = copy->EditorPane;
    ASSERT_NE(loaded, nullptr);
    // The original window is still alive on the desktop, so these owner checks can tell a link to
    // the copy from a link back to the original.
    EXPECT_EQ(loaded->Owner(), copy.get());
    EXPECT_EQ(copy->Number(), 3);
    EXPECT_EQ(copy->Bounds(), Rect(2, 1, 42, 13));
    EXPECT_EQ(loaded->FilePath, path);
    EXPECT_EQ(loaded->Text(), text);
    EXPECT_FALSE(loaded->IsModified);
    EXPECT_EQ(Describe(*loaded), "one\r\n[|two]\r\nthree\r\n");
    EXPECT_TRUE(copy->IsValid(cmd::Valid));

    // The companions are the loaded window's own.
    ASSERT_NE(loaded->HorizontalBar, nullptr);
    ASSERT_NE(loaded->VerticalBar, nullptr);
    ASSERT_NE(loaded->IndicatorView, nullptr);
    EXPECT_EQ(loaded->HorizontalBar->Owner(), copy.get());
    EXPECT_FALSE(loaded->HorizontalBar->Vertical());
    EXPECT_TRUE(loaded->VerticalBar->Vertical());
    EXPECT_EQ(loaded->IndicatorView->Owner(), copy.get());
    EXPECT_NE(dynamic_cast<PositionIndicator*>(loaded->IndicatorView), nullptr);

    // Updates wait for the first exposure, then reach the bars and the indicator.
    EXPECT_GT(loaded->LockDepth, 0);
    // release() hands the window over to the desktop, and copy is null from here on. The loaded
    // pointer stays usable because the editor lives in the window, which has only changed its
    // owner.
    EditorWindow* shown = copy.release();
    app.DesktopView()->Add(shown);
    EXPECT_EQ(loaded->LockDepth, 0);
    auto* indicator = static_cast<PositionIndicator*>(loaded->IndicatorView);
    EXPECT_EQ(indicator->ShownPosition, (Point{0, 1}));
    EXPECT_TRUE(loaded->HorizontalBar->Visible()) << "the inserted window is active";
    EXPECT_TRUE(hook.requests.empty());
}

// The stored end offset is compared with the length of the file as read. An end of 17 in a 17-byte
// file still fits, while 17 in 5 bytes or 2 in an empty file drops the whole selection and leaves
// the caret at 0. An offset that fits but falls between \r and \n moves back to the \r: in
// "ab\r\ncd\r\n" 3 becomes 2 and 7 becomes 6.
TEST_F(EditorStreamTest, SelectionIsTakenOnlyWhenItStillFits) {
    struct Case {
        const char* what;
        uint16_t start, end;
        bool caretAtStart;
        std::string fileAtLoad;
        std::string described;
    } cases[] = {
        {"caret at the end", 0, 3, false, "one\r\ntwo\r\nthree\r\n", "[one|]\r\ntwo\r\nthree\r\n"},
        {"reaching the end", 10, 17, true, "one\r\ntwo\r\nthree\r\n", "one\r\ntwo\r\n[|three\r\n]"},
        {"file now shorter", 10, 17, true, "one\r\n", "|one\r\n"},
        {"file now empty", 1, 2, false, "", "|"},
        {"caret now inside a line break", 3, 3, false, "ab\r\ncd", "ab|\r\ncd"},
        {"both ends inside line breaks", 3, 7, false, "ab\r\ncd\r\n", "ab[\r\ncd|]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left its own text in the file. The full text has to be back before the
        // window opens, or the selection to be stored could lie outside it.
        dir.WriteFile("notes.txt", text);
        EditorWindow window(Rect(0, 0, 30, 10), path, 1);
        window.EditorPane->SetSelection(c.start, c.end, c.caretAtStart);
        const std::string bytes = StoreRecord(&window);
        // The file changes only after the record is taken, so the stored offsets belong to the old
        // text and the load below meets the new one.
        dir.WriteFile("notes.txt", c.fileAtLoad);
        LoadResult loaded = LoadRecord(bytes);
        ASSERT_FALSE(loaded.failed);
        auto* copy = dynamic_cast<EditorWindow*>(loaded.view.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(Describe(*copy->EditorPane), c.described);
    }
}

TEST_F(EditorStreamTest, UntitledEditorComesBackEmptyAndUnreadableFileLeavesItInvalid) {
    EditorWindow untitled(Rect(0, 0, 30, 10), "", 2);
    untitled.EditorPane->InsertAtCaret("typed", false);
    auto copy = RoundTrip<EditorWindow>(untitled);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->EditorPane->Text(), "");
    EXPECT_EQ(copy->EditorPane->FilePath, "");
    EXPECT_TRUE(copy->IsValid(cmd::Valid));
    EXPECT_EQ(copy->WindowTitle(), "Untitled");
    EXPECT_TRUE(hook.requests.empty());

    EditorWindow titled(Rect(0, 0, 30, 10), path, 1);
    const std::string bytes = StoreRecord(&titled);
    // The record keeps the path but not the text, so with the file gone the load has nothing to
    // fill the editor from.
    std::remove(path.c_str());
    // The hook is set before the load because the read error is reported while the record is being
    // loaded. For this request data points to a std::string with the path.
    hook.onRequest = [&](EditorRequest request, void* data) {
        if (request == reqReadError) {
            EXPECT_EQ(*static_cast<std::string*>(data), path);
        }
    };
    LoadResult loaded = LoadRecord(bytes);
    // Two results are kept apart: failed speaks of the record's bytes, BufferValid of the editor's
    // content. A missing file affects only the second, so a window object still comes back.
    EXPECT_FALSE(loaded.failed) << "the record itself was sound";
    auto* gone = dynamic_cast<EditorWindow*>(loaded.view.get());
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqReadError});
    EXPECT_FALSE(gone->EditorPane->BufferValid);
    EXPECT_EQ(gone->EditorPane->Text(), "");
    EXPECT_FALSE(gone->IsValid(cmd::Valid)) << "so it is never put on the desktop";
}

TEST_F(EditorStreamTest, MemoEditorCarriesItsText) {
    MemoEditor memo(Rect(0, 0, 20, 4), nullptr, nullptr, nullptr, 100);
    LoadMarked(memo, "hello\r\nw|orld");  // the gap in the middle of the text
    memo.UndoEnabled = false;
    const std::string bytes = StoreRecord(&memo);
    // Three reference words make the 6, the capacity word and the undo byte the 3, so the text
    // length is at offset 32 and the text starts at 34.
    const size_t length = ViewPart + 6 + 3;
    EXPECT_EQ(WordAt(bytes, length), 12);
    // The caret after the w splits the text in the buffer into two pieces. The record must hold
    // them joined, without the gap between them: 5 + 2 + 5 = 12 bytes.
    EXPECT_EQ(bytes.substr(length + 2), "hello\r\nworld");

    auto copy = RoundTrip<MemoEditor>(memo);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Capacity, 100);
    EXPECT_FALSE(copy->UndoEnabled);
    EXPECT_EQ(copy->Text(), "hello\r\nworld");
    EXPECT_EQ(copy->Value(), ControlValue(MemoEditor::EncodeData("hello\r\nworld", 100)));

    // A text longer than its buffer is damage.
    std::string damaged = bytes;
    // The capacity word follows the three references, at offset 29. Only this word changes, so the
    // length 12 no longer fits the capacity.
    SetWordAt(damaged, ViewPart + 6, 5);  // Capacity 5 for a 12-byte text
    EXPECT_TRUE(LoadRecord(damaged).failed);
    EXPECT_TRUE(hook.requests.empty());

    // Without memory for its buffer the editor says so and skips its text.
    memory::SetGeneralBudget(memory::GeneralInUse() + memory::SafetyReserve + 50);
    // The budget leaves 50 bytes above the reserve, less than the 100 the record asks for as a
    // buffer.
    LoadResult starved = LoadRecord(bytes);
    EXPECT_FALSE(starved.failed);
    // The 12 text bytes must be consumed even though there is nowhere to put them, or whatever
    // follows in the same stream would be read from the wrong place.
    EXPECT_EQ(starved.unread, 0u);
    EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqNoMemory});
    auto* empty = dynamic_cast<MemoEditor*>(starved.view.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->BufferValid);
    EXPECT_EQ(empty->Capacity, 0);
    EXPECT_FALSE(empty->IsValid(cmd::Valid));
}

TEST_F(EditorStreamTest, PlainEditorAndIndicatorKeepOnlyTheirFields) {
    EditorView plain(Rect(1, 1, 21, 6), nullptr, nullptr, nullptr, 64);
    LoadText(plain, "not stored");
    plain.UndoEnabled = false;
    // Overwrite mode is switched on before storing so that the checks below can tell a mode that
    // was left out from one that was carried along.
    plain.ToggleOverwrite();  // shows the block cursor
    auto copy = RoundTrip<EditorView>(plain);
    ASSERT_NE(copy, nullptr);
    // The modes are not stored: the editor comes back inserting, with the insert cursor.
    EXPECT_FALSE(copy->OverwriteMode);
    EXPECT_FALSE(copy->Has(state::BlockCursor));
    EXPECT_EQ(copy->Kind(), BufferKind::Fixed);
    EXPECT_EQ(copy->Capacity, 64);
    EXPECT_FALSE(copy->UndoEnabled);
    EXPECT_TRUE(copy->BufferValid);
    EXPECT_EQ(copy->Text(), "");
    EXPECT_EQ(copy->Bounds(), Rect(1, 1, 21, 6));

    PositionIndicator indicator(Rect(2, 9, 16, 10));
    // The position and the mark get values other than their defaults first. A record of only 23
    // bytes has no room for them, so the loaded indicator starts again at 0, 0 and unmodified.
    indicator.ShowPosition({4, 7}, true);
    const std::string bytes = StoreRecord(&indicator);
    EXPECT_EQ(bytes.size(), ViewPart);
    auto loaded = RoundTrip<PositionIndicator>(indicator);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Bounds(), Rect(2, 9, 16, 10));
    EXPECT_EQ(loaded->growMode, indicator.growMode);
    EXPECT_EQ(loaded->ShownPosition, (Point{0, 0}));
    EXPECT_FALSE(loaded->ShownModified);
}

}  // namespace
}  // namespace atrel::testing
