// The editor's batched updates and what they reach: the scroll bars both ways, the position
// display, the edit commands while active, the scroll limits and keeping the caret in view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_view.h"
#include "editor/position_display.h"
#include "editor_text.h"
#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/views/scroll_bar.h"
#include "program/commands.h"

namespace atrel::testing {
namespace {

// Drives an editor directly and checks what its updates do to two scroll bars, a position display
// and the global edit commands. The display appends each report to a list, so the length of the
// list counts the updates that got through. Changes made under a lock collect as redraw flags and
// go out when the last lock is released. The reverse path is tested with hand-made events, since
// the bars have no owning window to pass a broadcast on.
class RecordingDisplay : public PositionDisplay {
  public:
    RecordingDisplay() : PositionDisplay(Rect(0, 0, 14, 1)) {}
    void Paint(Canvas&) override {}
    void ShowPosition(Point position, bool modified) override {
        shown.push_back({position, modified});
    }
    struct Shown {
        Point position;
        bool modified;
    };
    std::vector<Shown> shown;
};

std::string Lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// An editor of 20 x 5 with both bars and a display, none of them owned by a window.
class Updates : public ::testing::Test {
  protected:
    Updates()
        : horizontal(Rect(0, 5, 20, 6)),
          vertical(Rect(20, 0, 21, 5)),
          editor(Rect(0, 0, 20, 5), &horizontal, &vertical, &display, 0, BufferKind::Growing) {}
    // The set of enabled commands is global. Starting with these switched on means that a later
    // check for a disabled one shows the editor's own doing.
    void SetUp() override {
        for (uint16_t c : EditCommands()) EnableCommand(c);
    }
    static std::vector<uint16_t> EditCommands() {
        return {cmCutBlock,   cmCopyBlock, cmPasteBlock,  cmUndoEdit,
                cmClearBlock, cmFindText,  cmReplaceText, cmRepeatSearch};
    }

    // The editor is given pointers to the three members above it. Members are built in the order
    // of declaration and destroyed in reverse, so the editor must stay last for those pointers to
    // hold throughout its life.
    ScrollBar horizontal;
    ScrollBar vertical;
    RecordingDisplay display;
    EditorView editor;
};

// The limits are the content less the view: 100 lines - 5 rows = 95, and 256 columns - 20 = 236,
// however short the lines are. A vertical page is the height less one row, a horizontal page half
// the width.
TEST_F(Updates, TheBarsFollowTheTextAndTheView) {
    LoadText(editor, Lines(99));  // 100 lines with the empty last one
    EXPECT_EQ(vertical.Value(), 0);
    EXPECT_EQ(vertical.Maximum(), 95);
    EXPECT_EQ(vertical.PageStep(), 4);
    EXPECT_EQ(vertical.ArrowStep(), 1);
    EXPECT_EQ(horizontal.Maximum(), 236);
    EXPECT_EQ(horizontal.PageStep(), 10);
    editor.ScrollToCell(3, 40);
    EXPECT_EQ(vertical.Value(), 40);
    EXPECT_EQ(horizontal.Value(), 3);
}

TEST_F(Updates, AUserMoveOfABarScrollsTheView) {
    LoadText(editor, Lines(99));
    vertical.SetValue(30);
    horizontal.SetValue(7);
    // Setting the values has not moved the view yet; the broadcast does. It names only the
    // vertical bar, yet the editor takes the offset from both, so x becomes 7 as well.
    Event b = Event::MakeBroadcast(cmd::ScrollBarChanged, &vertical);
    editor.OnEvent(b);
    EXPECT_EQ(b.what, evt::Nothing);
    EXPECT_EQ(editor.ScrollOffset, (Point{7, 30}));

    ScrollBar other(Rect(0, 0, 1, 5));
    Event foreign = Event::MakeBroadcast(cmd::ScrollBarChanged, &other);
    editor.OnEvent(foreign);
    // A broadcast about a bar that is not the editor's must stay unconsumed, so that its real
    // owner can still receive it.
    EXPECT_EQ(foreign.what, evt::Broadcast);
}

TEST_F(Updates, ScrollLimits) {
    LoadText(editor, Lines(99));
    struct Case {
        Point asked, want;
    } cases[] = {
        {{-3, -3}, {0, 0}},
        {{500, 500}, {236, 95}},
        {{236, 95}, {236, 95}},
        {{5, 6}, {5, 6}},
    };
    for (const Case& c : cases) {
        editor.ScrollToCell(c.asked.x, c.asked.y);
        EXPECT_EQ(editor.ScrollOffset, c.want);
    }
    // A text shorter than the view does not scroll at all.
    LoadText(editor, "a\r\nb");
    // Two lines in five rows would give a limit of -3, which is held at 0.
    editor.ScrollToCell(0, 1);
    EXPECT_EQ(editor.ScrollOffset, (Point{0, 0}));
}

TEST_F(Updates, TrackCaret) {
    LoadText(editor, Lines(99) + std::string(100, 'x'));
    struct Case {
        const char* name;
        uint16_t caret;
        Point scroll;
        bool centre;
        Point want;
    } cases[] = {
        {"a visible caret needs no scroll", 0, {0, 0}, false, {0, 0}},
        {"below the view: smallest scroll", editor.MoveByLines(0, 7), {0, 0}, false, {0, 3}},
        {"above the view", editor.MoveByLines(0, 2), {0, 10}, false, {0, 2}},
        {"centred", editor.MoveByLines(0, 50), {0, 0}, true, {0, 48}},
        {"right of the view",
         static_cast<uint16_t>(editor.TextLength - 70),
         {0, 0},
         false,
         {11, 95}},
    };
    for (const Case& c : cases) {
        editor.SetSelection(c.caret, c.caret, true);
        // Scrolling comes after the selection is set, so each case starts from its own offset
        // whatever the selection did to the view.
        editor.ScrollToCell(c.scroll.x, c.scroll.y);
        editor.TrackCaret(c.centre);
        EXPECT_EQ(editor.ScrollOffset, c.want) << c.name;
    }
}

TEST_F(Updates, ACommandIssuedWithTheCaretOffScreenCentresIt) {
    LoadText(editor, Lines(99));
    editor.SetSelection(editor.MoveByLines(0, 60), editor.MoveByLines(0, 60), true);
    editor.ScrollToCell(0, 0);
    Press(editor, key::Right);
    EXPECT_EQ(editor.ScrollOffset.y, 58);
    // With the caret's line on screen only the smallest scroll happens.
    editor.ScrollToCell(0, 56);
    Press(editor, key::Down);
    Press(editor, key::Down);
    EXPECT_EQ(editor.ScrollOffset.y, 58);
}

TEST_F(Updates, OneCommandGivesOneUpdate) {
    LoadText(editor, "abc\r\ndef");
    // Loading the text has already reported to the display. The list is emptied so that it counts
    // the key press alone.
    display.shown.clear();
    Press(editor, key::CtrlY);  // two deletions inside one lock
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].position, (Point{0, 0}));
    EXPECT_TRUE(display.shown[0].modified);

    editor.LockUpdates();
    editor.InsertAtCaret("x", false);
    EXPECT_EQ(editor.PendingRedraw, redrawLine);
    editor.InsertAtCaret("\r\n", false);
    EXPECT_EQ(editor.PendingRedraw, redrawLine | redrawAll);
    // Locks nest. The first unlock only brings the depth from 2 to 1, so the display hears nothing
    // until the second.
    editor.LockUpdates();
    editor.UnlockUpdates();
    EXPECT_EQ(display.shown.size(), 1u);
    editor.UnlockUpdates();
    EXPECT_EQ(display.shown.size(), 2u);
    EXPECT_EQ(editor.PendingRedraw, 0);
    EXPECT_EQ(editor.CursorPoint(), (Point{0, 1}));
}

TEST_F(Updates, ACaretMoveAloneAsksForNoRepaint) {
    LoadText(editor, "abc");
    editor.LockUpdates();
    editor.MoveCaret(2, 0);
    EXPECT_EQ(editor.PendingRedraw, redrawCaret);
    // Extending from 2 to 3 makes a selection whose highlight has to be drawn, and the new flag is
    // added to the pending caret flag.
    editor.MoveCaret(3, extendSelection);
    EXPECT_EQ(editor.PendingRedraw, redrawCaret | redrawAll);
    editor.UnlockUpdates();
}

TEST_F(Updates, BecomingExposedReleasesALoadLock) {
    LoadText(editor, "abc");
    editor.LockUpdates();
    // Under the lock the caret offset changes but the cursor on screen stays. Exposure clears the
    // lock and brings the cursor to column 3.
    editor.SetSelection(3, 3, true);
    EXPECT_EQ(editor.CursorPoint(), (Point{0, 0}));
    editor.SetStateFlag(state::Exposed, true);
    EXPECT_EQ(editor.LockDepth, 0);
    EXPECT_EQ(editor.CursorPoint(), (Point{3, 0}));
}

TEST_F(Updates, ActivityShowsTheCompanionsAndSetsTheEditCommands) {
    LoadMarked(editor, "a[bc|]");
    horizontal.Hide();
    vertical.Hide();
    display.Hide();
    editor.SetStateFlag(state::Active, true);
    EXPECT_TRUE(horizontal.Visible() && vertical.Visible() && display.Visible());
    EXPECT_TRUE(IsCommandEnabled(cmCutBlock));
    EXPECT_TRUE(IsCommandEnabled(cmCopyBlock));
    EXPECT_TRUE(IsCommandEnabled(cmClearBlock));
    EXPECT_FALSE(IsCommandEnabled(cmPasteBlock));  // no clipboard
    EXPECT_FALSE(IsCommandEnabled(cmUndoEdit));
    EXPECT_TRUE(IsCommandEnabled(cmFindText));

    // The typed character replaces the selection, so there is now something to undo and nothing
    // left to copy.
    Press(editor, 'x');
    EXPECT_TRUE(IsCommandEnabled(cmUndoEdit));
    EXPECT_FALSE(IsCommandEnabled(cmCopyBlock));
    Press(editor, key::Left);  // moving the caret ends the record
    EXPECT_FALSE(IsCommandEnabled(cmUndoEdit));

    editor.SetStateFlag(state::Active, false);
    EXPECT_FALSE(horizontal.Visible() || vertical.Visible() || display.Visible());
    for (uint16_t c : EditCommands()) EXPECT_FALSE(IsCommandEnabled(c)) << c;
}

TEST_F(Updates, PasteIsEnabledByTheClipboardsSelectionAndTheClipboardLeavesCutCopyPaste) {
    auto clipboard = MakeEditor();
    clipboard->UndoEnabled = false;
    ClipboardLink = clipboard.get();
    LoadMarked(*clipboard, "[x|]");
    editor.SetStateFlag(state::Active, true);
    EXPECT_TRUE(IsCommandEnabled(cmPasteBlock));

    // Cut and Paste are set to opposite values by hand. If activating the clipboard's editor
    // touched either one, at least one of the checks below could show it.
    DisableCommand(cmCutBlock);
    EnableCommand(cmPasteBlock);
    clipboard->SetStateFlag(state::Active, true);
    EXPECT_FALSE(IsCommandEnabled(cmCutBlock));
    EXPECT_TRUE(IsCommandEnabled(cmPasteBlock));
    EXPECT_TRUE(IsCommandEnabled(cmClearBlock));
    // The link is a global raw pointer and the clipboard editor dies with this function, so the
    // link must be cleared first.
    ClipboardLink = nullptr;
}

TEST_F(Updates, ResizingClampsTheScrollOffset) {
    LoadText(editor, Lines(99));
    editor.ScrollToCell(236, 95);
    editor.SetBounds(Rect(0, 0, 40, 20));
    // The limits for the new size are 256 - 40 = 216 and 100 - 20 = 80, and the old offset lies
    // beyond both.
    EXPECT_EQ(editor.ScrollOffset, (Point{216, 80}));
    EXPECT_EQ(vertical.Maximum(), 80);
}

TEST_F(Updates, EachWheelNotchScrollsThreeLines) {
    LoadText(editor, Lines(99));
    Event wheel;
    wheel.what = evt::MouseWheel;
    for (int notch : {1, 1, -1}) {
        wheel.mouse.wheel = notch;
        editor.OnEvent(wheel);
    }
    // Two notches one way and one back: 3 + 3 - 3 = 3. The caret stays behind, so the wheel may
    // scroll it out of view.
    EXPECT_EQ(editor.ScrollOffset.y, 3);
    EXPECT_EQ(editor.CaretOffset, 0);
}

}  // namespace
}  // namespace atrel::testing
