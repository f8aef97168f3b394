// The help window on the headless driver: the topic for its context in the help colours,
// scrolling by keys, bars and wheel, choosing cross-references with Tab, Shift+Tab and the
// mouse, following them and going back, the index, the notices for a missing topic and a
// wrong file, and the ways it ends when run modally.

#include "framework/help/help_window.h"

#include <gtest/gtest.h>

#include "framework/core/clock.h"
#include "framework/core/palette.h"
#include "framework/help/help_compiler.h"
#include "framework/help/help_layout.h"
#include "framework/help/help_view.h"
#include "framework/views/screen_picture.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/view_fixture.h"

namespace atrel::testing {
namespace {

// Topics are numbered 0 to 3 in this order. In a 38-column pane the first one has 12 lines: two
// for the wrapped paragraph, the wide line of 47 characters, eight short rows and the last line.
// With eight rows visible, the furthest scroll position is 4. Third and Index have no context and
// are reached through references or the index key.
constexpr const char* Source = R"(.topic First 100
.title First topic
Alpha leads to [[Second]] and to [[Third|the third]].
 wide: 0123456789012345678901234567890123456789
 row 3
 row 4
 row 5
 row 6
 row 7
 row 8
 row 9
 row 10
 last [[Second|again]]
.topic Second 200
.title Second topic
Second text, back to [[First]].
.topic Third
.title Third topic
Third text.
.topic Index
.index
[[First]] [[Second]]
)";

// The help window's colours, as the program appends them to the framework's palette.
constexpr uint8_t FrameActive = 0x3F, Normal = 0x30, Ref = 0x3E, Selected = 0x1E;

// Appends eight help colours to the standard palette. The second, sixth, seventh and eighth of
// them are the four constants above, so the two lists have to change together.
class HelpApp : public TestApp {
  public:
    using TestApp::TestApp;
    std::string_view ApplicationPalette() const override {
        // The result is a view into this string, which therefore has to outlive the call; being
        // static, it is also built just once.
        static const std::string full = std::string(palette::Standard(palette::Variant::Colour)) +
                                        "\x37\x3F\x3A\x13\x13\x30\x3E\x1E";
        return full;
    }
};

// Compiles the sample afresh on each call, because the window takes ownership of the file it is
// given.
std::unique_ptr<HelpFile> SampleFile() {
    std::vector<std::string> errors;
    std::string bytes = BuildHelpFile(Source, errors);
    EXPECT_TRUE(errors.empty());
    return HelpFile::FromBytes(bytes);
}

// A test queues keys, clicks and checkpoints in the driver first; nothing happens until Run starts
// the modal loop, which works through them in order. Checkpoints therefore see the state left by
// the input queued before them. Each script has to end with something that closes the window. The
// app holds a reference to the driver, so the driver is declared before it.
class HelpWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallClock(&clock);
        // Starts each test with the same shift word, whatever an earlier test left there.
        shift::WriteWord(0);
    }
    void TearDown() override {
        // Running the window modally does not destroy it, so it is done here, while the app, the
        // driver and the clock still exist.
        if (window != nullptr) DestroyView(window);
        InstallClock(nullptr);
    }
    // A 40x10 window at the screen's top left: text from screen (1,1), 38 columns, 8 rows.
    void Open(uint16_t context, std::unique_ptr<HelpFile> file = SampleFile()) {
        window = new HelpWindow(Rect(0, 0, 40, 10), std::move(file), context);
    }
    // Returns the command that ended the modal loop. Input left over means that the window closed
    // sooner than the script expected, so later checkpoints did not run.
    uint16_t Run() {
        uint16_t result = app.RunModalView(window, &app);
        EXPECT_TRUE(driver.Done()) << "script items left unread";
        return result;
    }
    // Takes a screen row, so the first line of text is row 1. Column 39 is excluded, which leaves
    // the 38 columns inside the frame.
    std::string Text(int y) const { return RowText(driver.Screen(), y, 1, 39); }
    uint8_t Attr(int x, int y) const { return driver.Screen().At(x, y).attr; }
    HelpView& Pane() const { return *window->TextView(); }

    FakeClock clock;
    ScriptedDriver driver;
    HelpApp app{driver};
    HelpWindow* window = nullptr;
};

TEST_F(HelpWindowTest, ShowsTheContextsTopicInTheHelpColours) {
    Open(100);
    driver.Checkpoint([&] {
        EXPECT_NE(RowText(driver.Screen(), 0).find(" First topic "), std::string::npos);
        EXPECT_EQ(Attr(0, 0), FrameActive);
        // The paragraph wraps at the width; "the third" runs on into the second row.
        EXPECT_EQ(Text(1), "Alpha leads to Second topic and to the");
        EXPECT_EQ(Text(2), "third.                                ");
        EXPECT_EQ(Text(3), " wide: 0123456789012345678901234567890");
        // Each run is a colour and its starting offset from column 1. "Alpha leads to " is 15
        // long, so the selected title covers 15 to 26, and "the" begins at 35. On the screen these
        // are columns 16 and 36.
        EXPECT_EQ(AttrRuns(driver.Screen(), 1, 1, 39), "30@0 1E@15 30@27 3E@35");
        EXPECT_EQ(AttrRuns(driver.Screen(), 2, 1, 39), "3E@0 30@5");
        EXPECT_EQ(Pane().Selected(), 0) << "the first reference on the first page";
        EXPECT_EQ(Attr(1, 1), Normal);
        EXPECT_EQ(Attr(16, 1), Selected);
        EXPECT_EQ(Attr(36, 1), Ref);
    });
    driver.Key(key::Esc);
    EXPECT_EQ(Run(), cmd::Cancel);
}

TEST_F(HelpWindowTest, KeysBarsAndWheelScroll) {
    Open(100);
    // Set in the checkpoint after Home and used in a later one, so it has to live outside both.
    ScrollBar* vertical = nullptr;
    driver.Checkpoint([&] {
        EXPECT_EQ(Pane().Layout().lines.size(), 12u);
        EXPECT_EQ(Pane().Scroll(), (Point{0, 0}));
    });
    driver.Key(key::Down).Checkpoint([&] {
        EXPECT_EQ(Text(1).substr(0, 6), "third.");
        EXPECT_EQ(Pane().Scroll(), (Point{0, 1}));
    });
    // A page down from 1 would pass the end; it stops at 4, which is 12 lines less the 8 visible.
    driver.Key(key::PgDn).Checkpoint([&] { EXPECT_EQ(Pane().Scroll(), (Point{0, 4})); });
    driver.Key(key::Up).Key(key::Right).Key(key::Right).Checkpoint([&] {
        EXPECT_EQ(Pane().Scroll(), (Point{2, 3}));
        // The top line is number 3, " row 3"; scrolled two columns to the right, it loses its
        // blank and the r.
        EXPECT_EQ(Text(1).substr(0, 4), "ow 3");
    });
    driver.Key(key::End).Checkpoint([&] {
        EXPECT_EQ(Pane().Scroll(), (Point{0, 4}));
        EXPECT_EQ(Text(8).substr(0, 11), " last again");
    });
    driver.Key(key::Home).Checkpoint([&] {
        EXPECT_EQ(Pane().Scroll(), (Point{0, 0}));
        // The vertical bar on the right frame column follows the text.
        for (View* v : window->Children())
            if (auto* bar = dynamic_cast<ScrollBar*>(v); bar != nullptr && bar->Vertical())
                vertical = bar;
        ASSERT_NE(vertical, nullptr);
        EXPECT_EQ(vertical->Value(), 0);
        EXPECT_EQ(vertical->Maximum(), 4);
    });
    // The bar's down arrow (screen 39,8) scrolls the text; so does the wheel, three lines.
    driver.Click(39, 8).Checkpoint([&] { EXPECT_EQ(Pane().Scroll(), (Point{0, 1})); });
    // Three lines up from 1 would be -2; the position stops at 0.
    driver.PushMouse(InputEvent::Kind::MouseWheel, 10, 4, -1);
    driver.Checkpoint([&] { EXPECT_EQ(Pane().Scroll(), (Point{0, 0})); });
    driver.PushMouse(InputEvent::Kind::MouseWheel, 10, 4, 1);
    driver.Checkpoint([&] {
        EXPECT_EQ(Pane().Scroll(), (Point{0, 3}));
        EXPECT_EQ(vertical->Value(), 3);
    });
    driver.Key(key::Esc);
    EXPECT_EQ(Run(), cmd::Cancel);
}

TEST_F(HelpWindowTest, TabAndShiftTabWalkTheReferencesAndScrollToThem) {
    Open(100);
    driver.Key(key::Tab).Checkpoint([&] {
        // The first reference is already selected when the topic opens, so one Tab moves to the
        // second.
        EXPECT_EQ(Pane().Selected(), 1);
        // Both parts of the reference split over two rows are selected.
        EXPECT_EQ(Attr(36, 1), Selected);
        EXPECT_EQ(Attr(1, 2), Selected);
        EXPECT_EQ(Attr(16, 1), Ref);
    });
    driver.Key(key::Tab).Checkpoint([&] {
        EXPECT_EQ(Pane().Selected(), 2);
        EXPECT_EQ(Pane().Scroll(), (Point{0, 4})) << "the last line is brought into view";
        // In " last again" the reference starts at offset 6, which is screen column 7.
        EXPECT_EQ(Attr(7, 8), Selected);
    });
    driver.Key(key::Tab).Checkpoint([&] {
        EXPECT_EQ(Pane().Selected(), 0) << "Tab wraps round";
        EXPECT_EQ(Pane().Scroll(), (Point{0, 0}));
    });
    // Going back from the first reference wraps round to the last, as Tab does in the other
    // direction.
    driver.Key(key::ShiftTab).Checkpoint([&] { EXPECT_EQ(Pane().Selected(), 2); });
    driver.Key(key::ShiftTab).Checkpoint([&] { EXPECT_EQ(Pane().Selected(), 1); });
    driver.Key(key::Esc);
    Run();
}

TEST_F(HelpWindowTest, EnterFollowsAndBackspaceAltF1ReturnToTheSamePlace) {
    Open(100);
    // Tab selects "the third", so Enter leads to topic 2.
    driver.Key(key::Tab).Key(key::Enter).Checkpoint([&] {
        EXPECT_EQ(window->ShownTopic(), 2);
        EXPECT_NE(RowText(driver.Screen(), 0).find(" Third topic "), std::string::npos);
        EXPECT_EQ(Text(1).substr(0, 11), "Third text.");
        EXPECT_EQ(Pane().Selected(), -1) << "no references here: Enter does nothing";
    });
    driver.Key(key::Enter).Checkpoint([&] { EXPECT_EQ(window->ShownTopic(), 2); });
    driver.Key(key::Backspace).Checkpoint([&] {
        // Going back restores the selection along with the topic; the first reference would be
        // selected if the topic were simply opened again.
        EXPECT_EQ(window->ShownTopic(), 0);
        EXPECT_EQ(Pane().Selected(), 1) << "the reference followed is selected again";
    });
    driver.Key(key::ShiftTab).Key(key::Enter).Checkpoint([&] {
        EXPECT_EQ(window->ShownTopic(), 1);
        EXPECT_EQ(Pane().Selected(), 0);
    });
    // Following a reference to a topic seen before is a step forward, not a return. The trail is
    // now First, Second, First, so it takes two steps back to reach its start.
    driver.Key(key::Enter).Checkpoint([&] { EXPECT_EQ(window->ShownTopic(), 0); });
    driver.Key(key::AltF1).Checkpoint([&] { EXPECT_EQ(window->ShownTopic(), 1); });
    driver.Key(key::AltF1).Checkpoint([&] {
        EXPECT_EQ(window->ShownTopic(), 0);
        EXPECT_EQ(Pane().Selected(), 0);
    });
    driver.Key(key::Backspace).Checkpoint([&] {
        EXPECT_EQ(window->ShownTopic(), 0) << "nothing before the first topic";
    });
    driver.Key(key::ShiftF1).Checkpoint([&] {
        // The index is topic 3, and its title-less references show the titles of the topics they
        // name.
        EXPECT_EQ(window->ShownTopic(), 3);
        EXPECT_EQ(Text(1).substr(0, 24), "First topic Second topic");
    });
    driver.Key(key::Esc);
    Run();
}

TEST_F(HelpWindowTest, AClickSelectsAReferenceAndADoubleClickFollowsIt) {
    Open(100);
    driver.Click(3, 2).Checkpoint([&] {
        EXPECT_EQ(Pane().Selected(), 1) << "the part of the reference on the second row";
        EXPECT_EQ(window->ShownTopic(), 0);
    });
    // Time stands still unless a test moves it. The two seconds keep the next click from being
    // paired with the last one as a double click.
    driver.Checkpoint([&] { clock.Advance(2000); });
    driver.Click(8, 1).Checkpoint([&] {
        EXPECT_EQ(Pane().Selected(), 1) << "a click beside the references changes nothing";
    });
    driver.Checkpoint([&] { clock.Advance(2000); });
    // Both clicks fall at the same place with no time between them, so they count as a double
    // click. Column 20 lies within "Second topic", which covers columns 16 to 27.
    driver.Click(20, 1).Click(20, 1).Checkpoint([&] { EXPECT_EQ(window->ShownTopic(), 1); });
    driver.Key(key::Esc);
    Run();
}

TEST_F(HelpWindowTest, CloseCommandAndCloseIconEndItAsCancelled) {
    Open(200);
    // Posted from a checkpoint so that the command arrives while the modal loop is already
    // running.
    driver.Checkpoint([&] { app.PostEvent(Event::MakeCommand(cmd::Close)); });
    EXPECT_EQ(Run(), cmd::Cancel);
    // The same window is run a second time, which works because closing it ended the loop without
    // destroying it.
    driver.Click(3, 0);  // the close icon
    EXPECT_EQ(Run(), cmd::Cancel);
}

TEST_F(HelpWindowTest, AContextWithoutATopicShowsTheNoticeWithTheIndex) {
    Open(999);
    driver.Checkpoint([&] {
        EXPECT_EQ(window->ShownTopic(), std::nullopt);
        EXPECT_NE(RowText(driver.Screen(), 0).find(" Help "), std::string::npos);
        EXPECT_EQ(Text(1).substr(0, 35), "No help is available for this item.");
        EXPECT_EQ(Text(3).substr(0, 38), "See Index for the list of help topics.");
        // The word Index in the notice is a real reference and is selected at once: it starts at
        // offset 4, which is screen column 5, so Enter alone opens the index.
        EXPECT_EQ(Attr(5, 3), Selected);
    });
    driver.Key(key::Enter).Checkpoint([&] { EXPECT_EQ(window->ShownTopic(), 3); });
    driver.Key(key::Backspace).Checkpoint([&] {
        // The notice takes its place in the trail like a topic, although it has no topic number.
        EXPECT_EQ(window->ShownTopic(), std::nullopt);
        EXPECT_EQ(Text(1).substr(0, 35), "No help is available for this item.");
    });
    driver.Key(key::Esc);
    Run();
}

TEST_F(HelpWindowTest, AFileOfAnotherKindShowsTheDamagedNotice) {
    // These bytes do not begin with the signature, so the file has no topics and no index. The
    // notice therefore offers no reference to one.
    Open(100, HelpFile::FromBytes("MZ this is no help file at all"));
    driver.Checkpoint([&] {
        EXPECT_EQ(window->ShownTopic(), std::nullopt);
        EXPECT_EQ(Text(1), "No help is available: the help file is");
        EXPECT_TRUE(Pane().Topic().crossRefs.empty());
    });
    driver.Key(key::ShiftF1).Key(key::Tab).Key(key::Enter).Checkpoint([&] {
        EXPECT_EQ(window->ShownTopic(), std::nullopt) << "no index, nothing to follow";
    });
    driver.Key(key::Esc);
    Run();
}

TEST_F(HelpWindowTest, ResizingWrapsAgainAndKeepsTheTopLine) {
    Open(100);
    driver.Key(key::Down).Key(key::Down).Checkpoint([&] {
        EXPECT_EQ(Text(1).substr(0, 7), " wide: ");
        // The text width falls from 38 to 18 columns, and the paragraph now needs three rows:
        // "Alpha leads to", "Second topic and" and "to the third." The wide line moves from number
        // 2 to 3, so the scroll position has to move with it to keep that line on top.
        window->SetBounds(Rect(0, 0, 20, 10));
        EXPECT_EQ(Pane().Layout().widest, 47);
        EXPECT_GT(Pane().Layout().lines.size(), 12u) << "the paragraph takes more rows";
        // No other line is 47 long, so the length is enough to show that the wide line is still on
        // top.
        EXPECT_EQ(Pane().Layout().lines[static_cast<size_t>(Pane().Scroll().y)].length, 47u);
    });
    driver.Key(key::Esc);
    Run();
}

TEST(HelpLayout, WrapsAtBlanksCutsLongWordsAndKeepsVerbatimLines) {
    HelpTopic t;
    t.paragraphs = {
        {true, "one two  three"}, {false, ""}, {true, "abcdefghij"}, {false, "  a b c d e"}};
    HelpLayout l = LayOutHelpTopic(t, 5);
    std::vector<std::string> shown;
    const std::string text = t.Text();
    for (const HelpLine& line : l.lines) shown.push_back(text.substr(line.start, line.length));
    // With five columns, "one two" does not fit and breaks at the blank; both blanks before
    // "three" disappear. The ten-letter word has no blank and is cut after five. The verbatim line
    // keeps all its 11 characters, which also sets the widest value.
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three", "", "abcde", "fghij",
                                               "  a b c d e"}));
    EXPECT_EQ(l.widest, 11);
    EXPECT_EQ(l.LineOf(0), 0);
    EXPECT_EQ(l.LineOf(4), 1);
    EXPECT_EQ(l.LineOf(8), 1) << "a blank dropped at the break counts to the line before";
    // "three" starts at offset 9, after the two blanks at 7 and 8.
    EXPECT_EQ(l.LineOf(9), 2);
    EXPECT_EQ(l.LineOf(static_cast<size_t>(text.size() - 1)), 6);
}

}  // namespace
}  // namespace atrel::testing
