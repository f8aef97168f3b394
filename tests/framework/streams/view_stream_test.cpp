// Stored forms of the framework's own views: scroll bars, windows with their frames,
// dialogs with buttons, and the three utility windows, which must look and behave after a
// round trip as they did before it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/clock.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/gadgets/ascii_chart_window.h"
#include "framework/gadgets/calculator_window.h"
#include "framework/gadgets/calendar_window.h"
#include "framework/gadgets/framework_stream_types.h"
#include "framework/streams/stream_round_trip.h"
#include "framework/views/frame.h"
#include "framework/views/screen_picture.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/view_fixture.h"

namespace atrel::testing {
namespace {

class ViewStreamTest : public AppTest {
  protected:
    // The base class sets up the application first; the tests need its desktop and screen.
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(RegisterFrameworkStreamTypes());
        InstallClock(&clock);
    }
    // The installed clock is a member of this fixture, so it has to be taken out before the
    // fixture is destroyed.
    void TearDown() override { InstallClock(nullptr); }

    // The screen with `window` alone on the desktop, one string per row.
    std::vector<std::string> ScreenWith(Window* window) {
        app.DesktopView()->Add(window);
        app.Redraw();
        std::vector<std::string> rows;
        for (int y = 0; y < app.Screen().Height(); ++y) rows.push_back(RowText(app.Screen(), y));
        return rows;
    }
    // Shows `original`, replaces it by its copy from a stream and shows that.
    template <typename T>
    T* ReplaceByCopy(T* original, std::vector<std::string>& before,
                     std::vector<std::string>& after) {
        before = ScreenWith(original);
        // The copy is made while the original still exists. The original is then destroyed, so
        // that the second picture shows the copy by itself.
        auto copy = RoundTrip<T>(*original);
        DestroyView(original);
        // Here `after` stays unfilled, so callers check the returned pointer before they compare
        // the pictures.
        if (copy == nullptr) return nullptr;
        // The desktop takes over the copy in ScreenWith; the pointer returned to the test does not
        // own it.
        T* shown = copy.release();
        after = ScreenWith(shown);
        return shown;
    }

    FakeClock clock;
};

TEST_F(ViewStreamTest, ScrollBarKeepsItsRangeStepsAndKeyboardFlag) {
    ScrollBar bar(Rect(0, 0, 1, 12));
    // In order: value, minimum, maximum, page step, arrow step. The five numbers differ, so two
    // fields swapped between storing and loading would show.
    bar.SetParams(7, 2, 40, 10, 3);
    bar.keyboard = true;
    auto loaded = RoundTrip<ScrollBar>(bar);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->Vertical());
    EXPECT_EQ(loaded->Value(), 7);
    EXPECT_EQ(loaded->Minimum(), 2);
    EXPECT_EQ(loaded->Maximum(), 40);
    EXPECT_EQ(loaded->PageStep(), 10);
    EXPECT_EQ(loaded->ArrowStep(), 3);
    EXPECT_TRUE(loaded->keyboard);
    EXPECT_EQ(Render(*loaded).Width(), 1);
}

TEST_F(ViewStreamTest, WindowKeepsTitleNumberFlagsColoursAndItsFrame) {
    auto* window = new Window(Rect(5, 2, 45, 14), "Notes", 4);
    window->flags = wf::Move | wf::Close;
    window->colours = WindowColours::Cyan;
    app.DesktopView()->Add(window);
    // Zooming before the round trip makes the current bounds differ from the remembered ones, so a
    // copy that confused the two would fail below.
    window->Zoom();  // remembers the bounds to return to
    std::vector<std::string> before, after;
    Window* copy = ReplaceByCopy(window, before, after);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Title(80), "Notes");
    EXPECT_EQ(copy->Number(), 4);
    EXPECT_EQ(copy->flags, wf::Move | wf::Close);
    EXPECT_EQ(copy->colours, WindowColours::Cyan);
    EXPECT_EQ(copy->ZoomRestore(), Rect(5, 2, 45, 14));
    ASSERT_NE(copy->FrameView(), nullptr);
    // The window's frame pointer must lead to a frame that the copy itself owns, not to the
    // original's, which is destroyed by now.
    EXPECT_EQ(copy->FrameView()->Owner(), copy);
    EXPECT_EQ(after, before);
    // Unzooming works from the stored bounds.
    copy->Zoom();
    EXPECT_EQ(copy->Bounds(), Rect(5, 2, 45, 14));
}

// The record ends with the colour byte, 8 bytes of zoom rectangle and the 2-byte reference to the
// frame. The offsets are taken from the end, so the title's length does not matter.
TEST_F(ViewStreamTest, AWindowWithoutItsFrameOrWithAnUnknownColourSetIsRefused) {
    Window window(Rect(0, 0, 20, 8), "w", 0);
    const std::string bytes = StoreRecord(&window);
    std::string noFrame = bytes;
    // A reference of 0 names no view, which leaves the window without a frame although the frame's
    // own record is still there.
    SetWordAt(noFrame, noFrame.size() - 2, 0);
    EXPECT_TRUE(LoadRecord(noFrame).failed);
    std::string badColours = bytes;
    badColours[badColours.size() - 2 - 8 - 1] = 3;  // the byte before the zoom rectangle
    EXPECT_TRUE(LoadRecord(badColours).failed);
    // The untouched bytes still load, so the two refusals come from the changed bytes.
    EXPECT_FALSE(LoadRecord(bytes).failed);
}

TEST_F(ViewStreamTest, DialogKeepsItsEndCommandsAndButtons) {
    Dialog dialog(Rect(0, 0, 30, 8), "Question");
    dialog.AddEndCommand(600);
    dialog.Add(new Button(Rect(2, 4, 12, 6), "~Y~es", cmd::Yes, true));
    dialog.Add(new Button(Rect(14, 4, 24, 6), "Cancel", cmd::Cancel));
    auto loaded = RoundTrip<Dialog>(dialog);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->EndsOn(600));
    // Ok was never added here, so a dialog ends on it by itself; the loaded one must have both
    // this and the added 600.
    EXPECT_TRUE(loaded->EndsOn(cmd::Ok));
    EXPECT_FALSE(loaded->EndsOn(cmd::Help));
    // Controls() gives the buttons in the order they were added, unlike Children(), which starts
    // at the front.
    std::vector<View*> controls = loaded->Controls();
    ASSERT_EQ(controls.size(), 2u);
    auto* yes = dynamic_cast<Button*>(controls[0]);
    auto* cancel = dynamic_cast<Button*>(controls[1]);
    ASSERT_TRUE(yes && cancel);
    EXPECT_EQ(yes->Text(), "~Y~es");
    EXPECT_EQ(yes->Command(), cmd::Yes);
    EXPECT_TRUE(yes->IsDefault());
    EXPECT_EQ(cancel->Command(), cmd::Cancel);
    EXPECT_FALSE(cancel->IsDefault());
    EXPECT_EQ(yes->Bounds(), Rect(2, 4, 12, 6));
}

TEST_F(ViewStreamTest, CalendarComesBackOnItsMonth) {
    auto* calendar = new CalendarWindow(Point{10, 3});
    calendar->Calendar()->ShowMonth(1999, 7);
    calendar->helpContext = 77;
    std::vector<std::string> before, after;
    CalendarWindow* copy = ReplaceByCopy(calendar, before, after);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Year(), 1999);
    EXPECT_EQ(copy->Month(), 7);
    EXPECT_EQ(copy->helpContext, 77);
    EXPECT_EQ(after, before);
    // Its keys still page the month it holds.
    Event next = Event::MakeKey('+');
    copy->OnEvent(next);
    // One '+' moves from July to August, which shows that the loaded month is the one the keys
    // work on and not just a picture.
    EXPECT_EQ(copy->Month(), 8);
}

TEST_F(ViewStreamTest, AsciiChartComesBackOnItsCharacter) {
    auto* chart = new AsciiChartWindow(Point{2, 2});
    chart->Table()->SetCode('A');
    std::vector<std::string> before, after;
    AsciiChartWindow* copy = ReplaceByCopy(chart, before, after);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Code(), 'A');
    // The report line holds a code of its own, apart from the grid's, so both are checked.
    EXPECT_EQ(copy->Report()->Code(), 'A');
    EXPECT_EQ(after, before);
    // The code line follows the grid of the loaded window.
    copy->Table()->SetCode('B');
    // Changing the grid reaches the report only if loading has joined the two again; equal stored
    // codes would not show that.
    EXPECT_EQ(copy->Report()->Code(), 'B');
}

TEST_F(ViewStreamTest, CalculatorComesBackInTheMiddleOfACalculation) {
    auto* calculator = new CalculatorWindow();
    // Stops before '=', so the copy must carry the 12 and the waiting '+' as well as the 3 on the
    // display.
    for (char key : std::string("12+3")) calculator->Press(key);
    std::vector<std::string> before, after;
    CalculatorWindow* copy = ReplaceByCopy(calculator, before, after);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Shown(), "3");
    EXPECT_EQ(after, before);
    // The buttons still reach the loaded display.
    Event equals = Event::MakeCommand(gadget_cmd::CalculatorKeyBase + '=');
    // Sends the command for the '=' key rather than calling Press, so the way from a button to the
    // display is tested too. 12 + 3 gives 15 only if the first number and the operator were
    // stored.
    copy->OnEvent(equals);
    EXPECT_EQ(copy->Shown(), "15");
}

// After "7*" the record ends with the length byte 1, the character '7', 8 more bytes, the waiting
// operator and the entry state. That puts the length byte 12 bytes before the end.
TEST_F(ViewStreamTest, ACalculatorStateTheEngineCannotReachIsRefused) {
    CalculatorDisplay display(Rect(0, 0, 20, 1));
    for (char key : std::string("7*")) display.Press(key);
    const std::string bytes = StoreRecord(&display);
    // The record must load before it is damaged, so that each refusal below is due to its own
    // change.
    ASSERT_FALSE(LoadRecord(bytes).failed);
    const size_t entry = bytes.size() - 1;
    const size_t pending = bytes.size() - 2;
    const size_t text = bytes.size() - 2 - 8 - 2;  // the length byte of "7"
    struct Case {
        const char* what;
        size_t at;
        char value;
    } cases[] = {
        {"an entry state beyond Error", entry, 4},      {"an unknown operator", pending, '^'},
        {"a display that is no number", text + 1, 'x'}, {"an empty display", text, 0},
        {"an error state showing a number", entry, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the damage from adding up.
        std::string damaged = bytes;
        damaged[c.at] = c.value;
        // With the length set to 0, the '7' has to go as well. Left in, it would shift the fields
        // after it by one byte, and the record could fail for that reason instead of for the empty
        // display.
        if (c.at == text) damaged.erase(text + 1, 1);
        LoadResult loaded = LoadRecord(damaged);
        EXPECT_TRUE(loaded.failed);
        EXPECT_EQ(loaded.view, nullptr);
    }
}

}  // namespace
}  // namespace atrel::testing
