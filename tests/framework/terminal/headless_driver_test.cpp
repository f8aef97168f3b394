// The headless driver: scripted items come out in order, resizes apply before they are read,
// presented screens can be read back, bytes are measured by the real renderer, and an empty
// queue fails instead of waiting.

#include "framework/terminal/headless_driver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/keys.h"

namespace atrel {
namespace {

// The script is queued first and then read one item at a time, so each check depends on the reads
// before it. Reordering the pushes means reordering the checks.
TEST(HeadlessDriverTest, ScriptComesOutInOrder) {
    HeadlessDriver d;
    int checked = 0;
    d.PushKey(key::AltX, 0x08)
        .PushText("a\xc3\xa9\n")
        .PushMouse(InputEvent::Kind::MouseButton, 3, 4, 1)
        .PushMouse(InputEvent::Kind::MouseWheel, 3, 4, -1)
        .PushIdle()
        .PushCheckpoint([&] { ++checked; })
        .PushResize(100, 40)
        .PushSignal(15);
    InputEvent e;
    ASSERT_TRUE(d.Read(-1, e));
    EXPECT_EQ(e.keyCode, key::AltX);
    EXPECT_EQ(e.modifiers, 0x08);
    ASSERT_TRUE(d.Read(-1, e));
    // Key codes hold the scan code in the high byte and the character in the low one: 0x1E is the
    // A key and 0x61 is 'a'.
    EXPECT_EQ(e.keyCode, 0x1E61);
    ASSERT_TRUE(d.Read(-1, e));
    // The two UTF-8 bytes C3 A9 come out as one item holding code page 437 byte 0x82, with no scan
    // code.
    EXPECT_EQ(e.keyCode, 0x0082);
    ASSERT_TRUE(d.Read(-1, e));
    // PushText turns a newline into plain Enter, unlike the input decoder, which reads a raw
    // linefeed as Ctrl+Enter.
    EXPECT_EQ(e.keyCode, key::Enter);
    ASSERT_TRUE(d.Read(-1, e));
    EXPECT_EQ(e.kind, InputEvent::Kind::MouseButton);
    EXPECT_EQ(e.where, (Point{3, 4}));
    EXPECT_EQ(e.buttons, 1);
    ASSERT_TRUE(d.Read(-1, e));
    EXPECT_EQ(e.kind, InputEvent::Kind::MouseWheel);
    EXPECT_EQ(e.wheel, -1);
    EXPECT_FALSE(d.Read(250, e));  // the idle pause
    EXPECT_EQ(d.LastReadTimeoutMs(), 250);
    ASSERT_TRUE(d.Read(-1, e));
    ASSERT_EQ(e.kind, InputEvent::Kind::Checkpoint);
    // Read only hands the checkpoint over; the callback runs when the reader calls it.
    e.checkpoint();
    EXPECT_EQ(checked, 1);
    // The resize is still queued here, so the size stays 80 by 25 until the next Read takes it.
    EXPECT_EQ(d.Size(), (Point{80, 25}));
    ASSERT_TRUE(d.Read(-1, e));
    EXPECT_EQ(e.kind, InputEvent::Kind::Resize);
    EXPECT_EQ(d.Size(), (Point{100, 40}));
    ASSERT_TRUE(d.Read(-1, e));
    EXPECT_EQ(e.kind, InputEvent::Kind::Signal);
    EXPECT_EQ(e.signal, 15);
    // With no handler set, reading past the end of the script throws, so a script that is too
    // short fails at once.
    EXPECT_THROW(d.Read(-1, e), std::logic_error);
}

TEST(HeadlessDriverTest, EmptyQueueCallsTheHandler) {
    HeadlessDriver d;
    int failures = 0;
    d.SetEmptyQueueHandler([&] { ++failures; });
    InputEvent e;
    // A handler replaces the exception: it runs once for this read, and Read then returns false as
    // it does for an idle pause.
    EXPECT_FALSE(d.Read(-1, e));
    EXPECT_EQ(failures, 1);
}

TEST(HeadlessDriverTest, PresentedScreenAndMeasuredBytes) {
    HeadlessDriver d;
    ScreenBuffer s(80, 25);
    // At takes the column first and then the row, so these two cells are the start of row 1.
    s.At(0, 1) = Cell{'H', 0x1E};
    s.At(1, 1) = Cell{'i', 0x1E};
    s.cursor = {{2, 1}, true, true};
    d.Present(s);
    EXPECT_EQ(d.RowText(1).substr(0, 3), "Hi ");
    EXPECT_EQ(d.RowAttributes(1)[1], 0x1E);
    EXPECT_EQ(d.Cursor().where, (Point{2, 1}));
    // BytesWritten is a running total, so the later checks compare differences between two
    // readings.
    uint64_t first = d.BytesWritten();
    EXPECT_GT(first, 10u);  // a first frame clears the screen and sends what is not blank
    d.Present(s);
    EXPECT_EQ(d.BytesWritten(), first);  // unchanged: nothing
    s.At(5, 5) = Cell{'x', 0x07};
    d.Present(s);
    uint64_t second = d.BytesWritten();
    EXPECT_LT(second - first, 20u);
    d.Invalidate();
    d.Present(s);
    EXPECT_GT(d.BytesWritten() - second, first);  // everything again, the x included
    // The unchanged frame counts too: PresentCount counts calls to Present, not frames that sent
    // bytes.
    EXPECT_EQ(d.PresentCount(), 4);
}

TEST(HeadlessDriverTest, RowsRequestsAlwaysResizeAndSuspendIsRecorded) {
    HeadlessDriver d;
    EXPECT_TRUE(d.RequestRows(50, 250));
    // Only the height follows the request; the width keeps its 80 columns.
    EXPECT_EQ(d.Size(), (Point{80, 50}));
    d.Suspend(false);
    EXPECT_TRUE(d.Suspended());
    EXPECT_FALSE(d.LeftScreen());
    d.Resume();
    EXPECT_FALSE(d.Suspended());
    d.Close();
    EXPECT_TRUE(d.Closed());
    uint16_t bits = 0;
    // Live modifiers are unavailable until SetLiveModifiers supplies them, and the call reports
    // that by returning false.
    EXPECT_FALSE(d.LiveModifiers(bits));
    d.SetLiveModifiers(0x08, 30);
    EXPECT_TRUE(d.LiveModifiers(bits));
    EXPECT_EQ(bits, 0x08);
    EXPECT_EQ(d.ModifierPollInterval(), 30);
}

}  // namespace
}  // namespace atrel
