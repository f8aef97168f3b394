// The desktop file's routines on a bare application: the sections in their order and byte
// layout, a load that reads them back (toggling the line count once when it differs), the
// palette copied over the first entries, and the refusals: empty names and low memory.

#include "options/desktop_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_stream.h"
#include "framework/dialogs/colour_selection.h"
#include "framework/dialogs/history_store.h"
#include "framework/gadgets/calendar_window.h"
#include "framework/gadgets/framework_stream_types.h"
#include "framework/memory/memory_budget.h"
#include "framework/streams/stream_round_trip.h"
#include "framework/views/view_fixture.h"
#include "platform/scratch_directory.h"
#include "program/window_numbering.h"

namespace atrel::testing {
namespace {

using ::testing::ElementsAre;

class FakeHost : public DesktopHost {
  public:
    explicit FakeHost(Application& app) : app_(app) {}
    Application& App() override { return app_; }
    // Handed out by reference, so a load changes the member that the tests read afterwards.
    std::string& Palette() override { return palette; }
    // Counts the call but leaves the screen mode as it is.
    void ToggleVideo() override { ++toggles; }
    void ShowError(const std::string& format, const std::vector<std::string>& arguments) override {
        // Keeps the format and the first argument; the tests need to know mainly that nothing was
        // reported.
        messages.push_back(format + (arguments.empty() ? "" : "|" + arguments[0]));
    }
    std::string palette = std::string(135, '\x07');
    int toggles = 0;
    std::vector<std::string> messages;

  private:
    Application& app_;
};

class DesktopFileTest : public AppTest {
  protected:
    void SetUp() override {
        // The base comes first: it enables all commands. The stream types must be known before a
        // record is stored or read, and registering them again for each test has to succeed.
        AppTest::SetUp();
        ASSERT_TRUE(RegisterFrameworkStreamTypes());
        ASSERT_TRUE(RegisterEditorStreamTypes());
        ResetWindowNumbering();
        SharedHistory().Clear();
        SetLastColourSelection(std::nullopt);
    }
    void TearDown() override {
        // Undone here and not in the test that lowers it, so a failed assertion there cannot leave
        // later tests short of memory.
        memory::SetGeneralBudget(memory::DefaultGeneralBudget);
        ResetWindowNumbering();
        SharedHistory().Clear();
        SetLastColourSelection(std::nullopt);
    }
    // Front window first, in the order of the desktop's children; children that are not windows
    // are left out.
    std::vector<View*> Windows() {
        std::vector<View*> windows;
        for (View* v : app.DesktopView()->Children())
            if (dynamic_cast<Window*>(v) != nullptr) windows.push_back(v);
        return windows;
    }

    ScratchDirectory dir;
    FakeHost host{app};
};

TEST_F(DesktopFileTest, SectionsInTheirOrderAndLayout) {
    auto* back = new CalendarWindow(Point{1, 1});
    auto* front = new CalendarWindow(Point{30, 2});
    // Different years tell the two windows apart after the load.
    back->Calendar()->ShowMonth(2001, 1);
    front->Calendar()->ShowMonth(2002, 2);
    app.DesktopView()->Add(back);
    app.DesktopView()->Add(front);
    // Both counters are set by hand to values that no window here accounts for, so their bytes in
    // the file can be recognised.
    HighestWindowNumber() = 4;
    EditorWindowCount() = 3;
    host.palette[0] = '\x1F';
    SetLastColourSelection(ColourSelection{1, {0, 2}});
    SharedHistory().Add(102, "x.dsk");

    const std::string path = dir / "Test.dsk";
    ASSERT_TRUE(SaveDesktop(host, path));
    EXPECT_TRUE(host.messages.empty());
    const std::string bytes = dir.ReadFile("Test.dsk");
    const std::string frontRecord = StoreRecord(front);
    const std::string backRecord = StoreRecord(back);
    // The signature takes bytes 0 to 18, which puts the screen mode at 19 and 20, low byte first.
    std::string expected(DesktopSignature, 19);
    expected += static_cast<char>(app.ScreenMode() & 0xFF);
    expected += static_cast<char>(app.ScreenMode() >> 8);
    // The two counters, 4 and 3, as words. The length is passed because the text holds zero bytes,
    // at which a plain conversion would stop.
    expected += std::string("\x04\x00\x03\x00", 4);
    // Windows are written from front to back, and two zero bytes close the list.
    expected += frontRecord + backRecord + std::string(2, '\0');
    // A length byte goes before the palette: 0x87 is 135.
    expected += '\x87' + host.palette;
    // Again a length first: four bytes follow, the 1, the count 2 and the entries 0 and 2.
    expected += std::string("\x04\x01\x02\x00\x02", 5);
    // The leading word 9 counts the bytes after it: 2 zeros, the id 102 (0x66), the length 5 and
    // the five letters of the name.
    expected += std::string(
        "\x09\x00\x00\x00\x66\x05"
        "x.dsk",
        11);
    EXPECT_EQ(bytes, expected);

    // Read back over other windows, with another line count and another palette.
    DestroyView(front);
    DestroyView(back);
    // This window must be gone after the load, which is why two windows are expected below and not
    // three.
    app.DesktopView()->Add(new CalendarWindow(Point{5, 5}));
    host.palette = std::string(135, '\x07');
    SharedHistory().Clear();
    SetLastColourSelection(std::nullopt);
    std::string tall = bytes;
    // Byte 20 is the high byte of the mode. Changing one bit makes it differ from the running
    // screen, so the load has to toggle once.
    tall[20] = static_cast<char>(tall[20] ^ 0x01);  // the other line count
    dir.WriteFile("Tall.dsk", tall);
    EXPECT_TRUE(LoadDesktop(host, dir / "Tall.dsk"));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.toggles, 1);
    std::vector<View*> windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(static_cast<CalendarWindow*>(windows[0])->Year(), 2002);
    EXPECT_EQ(static_cast<CalendarWindow*>(windows[1])->Year(), 2001);
    EXPECT_EQ(host.palette[0], '\x1F');
    ASSERT_TRUE(LastColourSelection().has_value());
    EXPECT_EQ(*LastColourSelection(), (ColourSelection{1, {0, 2}}));
    EXPECT_EQ(SharedHistory().Entry(102, 0), "x.dsk");
    // No editor windows came back, so nothing is numbered whatever the file said.
    EXPECT_EQ(HighestWindowNumber(), 0);
    EXPECT_EQ(EditorWindowCount(), 0);
}

TEST_F(DesktopFileTest, AShortPaletteReplacesTheFirstEntries) {
    std::string file(DesktopSignature, 19);
    // Mode 3, two counters of zero and the end of an empty window list.
    file += std::string("\x03\x00\x00\x00\x00\x00\x00\x00", 8);
    file += std::string("\x02\x4E\x4F", 3);                         // two entries
    file += std::string(1, '\0') + std::string("\x01\x00\x00", 3);  // no selection, no histories
    dir.WriteFile("Short.dsk", file);
    host.palette = std::string(135, '\x07');
    EXPECT_TRUE(LoadDesktop(host, dir / "Short.dsk"));
    // Two entries are replaced and the other 135 - 2 = 133 keep their old value.
    EXPECT_EQ(host.palette, "\x4E\x4F" + std::string(133, '\x07'));
    EXPECT_EQ(host.toggles, 0);
}

TEST_F(DesktopFileTest, EmptyNamesAndLowMemory) {
    EXPECT_FALSE(SaveDesktop(host, ""));
    EXPECT_FALSE(LoadDesktop(host, ""));

    dir.WriteFile("Old.dsk", "old");
    app.DesktopView()->Add(new CalendarWindow());
    // Leaves half the safety reserve free, which already counts as low memory.
    memory::SetGeneralBudget(memory::GeneralInUse() + memory::SafetyReserve / 2);
    ASSERT_TRUE(memory::LowMemory());
    // The save reports success yet writes nothing, so the earlier file survives. Callers cannot
    // take true as proof of a new file.
    EXPECT_TRUE(SaveDesktop(host, dir / "Old.dsk"));
    EXPECT_EQ(dir.ReadFile("Old.dsk"), "old");
    // The load is refused before the desktop is touched: the window stays, and no message is shown
    // about a file that holds just "old".
    EXPECT_FALSE(LoadDesktop(host, dir / "Old.dsk"));
    EXPECT_EQ(app.outOfMemory, 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Windows().size(), 1u);
}

}  // namespace
}  // namespace atrel::testing
