// The application loop: idle and wake-ups, inferred modifiers, resizes at any depth, screen
// modes, quitting, the validity service, the terminal cursor, signals and child hand-over.

#include <gtest/gtest.h>

#include "framework/core/clock.h"
#include "framework/memory/memory_budget.h"
#include "framework/views/menu.h"
#include "framework/views/screen_picture.h"
#include "framework/views/status_line.h"
#include "framework/views/view_fixture.h"

namespace atrel::testing {
namespace {

class SignalApp : public TestApp {
  public:
    using TestApp::TestApp;
    void OnTerminationSignal(int s) override { signalled = s; }
    int signalled = 0;
};

class ApplicationTest : public AppTest {};

TEST_F(ApplicationTest, IdleRunsBeforeEachWaitAndOnWakeUpsAndBroadcastsCommandChanges) {
    Log log;
    auto* listener = new Probe(Rect(0, 0, 1, 1), "l", &log);
    listener->ignoreBroadcasts = false;
    app.DesktopView()->Add(listener);
    DisableCommand(200);
    const std::string changed = "l:bc" + std::to_string(cmd::CommandSetChanged);
    driver.Checkpoint([&] {
        // Before the first wait: one pass, which announces the changed set.
        EXPECT_EQ(app.idles, 1);
        EXPECT_EQ(log, Log{changed});
    });
    driver.Checkpoint([&] { EXPECT_EQ(app.idles, 1); });  // no event came: no new pass
    driver.Key('a');
    driver.Checkpoint([&] {
        EXPECT_EQ(app.idles, 2);  // after the event, before the next wait
        EXPECT_EQ(log, Log{changed});
    });
    driver.Pause();  // a wake-up without input; the set is unchanged: no broadcast
    driver.Checkpoint([&] {
        EXPECT_EQ(app.idles, 3);
        EXPECT_EQ(log.size(), 1u);
    });
    RunUntilQuit();
    DestroyView(listener);  // it writes into this test's log
}

TEST_F(ApplicationTest, WaitsNoLongerThanTheNextTimer) {
    struct Case {
        int timer, poll, expected;
    };
    for (Case c : {Case{-1, 0, -1}, Case{700, 0, 700}, Case{700, 30, 30}, Case{-1, 30, 30}}) {
        driver.Checkpoint([&, c] {
            app.timerMs = c.timer;
            driver.SetLiveModifiers(std::nullopt, c.poll);
        });
        driver.Checkpoint([&, c] { EXPECT_EQ(driver.LastReadTimeoutMs(), c.expected); });
    }
    RunUntilQuit();
}

TEST_F(ApplicationTest, ModifiersOfAnEventLastWhileItIsHandled) {
    // Records the shift word each key arrives with, and as read while handling it.
    struct KeyWatcher : View {
        KeyWatcher() : View(Rect(0, 0, 1, 1)) { options |= opt::PreProcess; }
        void Paint(Canvas&) override {}
        void OnEvent(Event& e) override {
            if (e.what != evt::KeyDown) return;
            seen.push_back(e.shiftState & shift::Modifiers);
            live.push_back(shift::ReadWord() & shift::Modifiers);
        }
        std::vector<uint16_t> seen, live;
    };
    auto* watcher = new KeyWatcher;
    app.Add(watcher);
    driver.Key(key::AltF10, shift::Alt);
    driver.Checkpoint([&] {
        EXPECT_EQ(app.modifierChanges, 1);             // before the status line saw the key
        EXPECT_EQ(shift::ReadWord() & shift::Alt, 0);  // the idle pass after it cleared them
    });
    driver.Key('x');
    driver.Key(key::F3, shift::Ctrl | shift::LeftShift);
    RunUntilQuit();
    EXPECT_EQ(watcher->seen,
              (std::vector<uint16_t>{shift::Alt, 0, shift::Ctrl | shift::LeftShift}));
    EXPECT_EQ(watcher->live, watcher->seen);
    EXPECT_EQ(app.modifierChanges, 2);
}

TEST_F(ApplicationTest, LiveModifiersArePolledAtIdle) {
    driver.SetLiveModifiers(shift::Ctrl);
    driver.Pause();
    driver.Checkpoint([&] { EXPECT_TRUE(shift::ReadWord() & shift::Ctrl); });
    RunUntilQuit();
    shift::SetLiveModifiers(0);
}

TEST_F(ApplicationTest, NothingIsTypedBlindWhileTheTerminalIsTooSmall) {
    Window* w = new KeyedWindow(Rect(0, 0, 30, 8), "modal", {{key::Esc, cmd::Cancel}});
    driver.ResizeTo({30, 10});
    driver.Key(key::Esc);  // under the notice: dropped, the window stays
    driver.ResizeTo({80, 25});
    driver.Key(key::Esc);
    EXPECT_EQ(app.RunModalView(w), cmd::Cancel);
    EXPECT_EQ(driver.Pending(), 0u);  // the second Esc ended it, so the first was dropped
    delete w;
}

TEST_F(ApplicationTest, ResizesApplyInsideModalLoopsAtTheTerminalsOwnSize) {
    Window* w = new KeyedWindow(Rect(0, 0, 30, 8), "modal", {{key::Esc, cmd::Cancel}});
    driver.ResizeTo({100, 30});
    driver.Checkpoint([&] {
        EXPECT_EQ(app.Screen().Width(), 100);
        EXPECT_EQ(app.Screen().Height(), 30);
        EXPECT_EQ(app.DesktopView()->Bounds(), Rect(0, 1, 100, 29));
        EXPECT_EQ(app.StatusLineView()->Bounds(), Rect(0, 29, 100, 30));
        EXPECT_EQ(app.MenuBarView()->Bounds(), Rect(0, 0, 100, 1));
        EXPECT_EQ(app.ScreenMode() & mode::Font8x8, mode::Font8x8);
        EXPECT_EQ(driver.Screen().Height(), 30);
    });
    driver.ResizeTo({60, 20});
    driver.Checkpoint([&] {
        EXPECT_EQ(app.Size(), (Point{60, 20}));
        EXPECT_EQ(app.DesktopView()->Bounds(), Rect(0, 1, 60, 19));
        EXPECT_EQ(app.StatusLineView()->Bounds(), Rect(0, 19, 60, 20));
        EXPECT_EQ(app.ScreenMode() & mode::Font8x8, 0);
    });
    // Too small for menus and dialogs: one line of notice instead, the layout kept at the
    // minimum; growing again brings the picture back.
    driver.ResizeTo({30, 10});
    driver.Checkpoint([&] {
        EXPECT_EQ(app.Size(), Application::MinimumSize);
        EXPECT_EQ(driver.Screen().RowText(0).rfind(Application::TooSmallNotice, 0), 0u);
        EXPECT_EQ(driver.Screen().RowText(1).substr(0, 30), std::string(30, ' '));
        EXPECT_FALSE(driver.Screen().cursor.visible);
    });
    driver.ResizeTo({80, 24});
    driver.Checkpoint([&] {
        EXPECT_EQ(app.StatusLineView()->Bounds(), Rect(0, 23, 80, 24));
        EXPECT_NE(driver.Screen().RowText(0).rfind(Application::TooSmallNotice, 0), 0u);
    });
    driver.Key(key::Esc);
    uint16_t r = 0;
    EXPECT_NO_THROW(r = app.RunModalView(w));
    EXPECT_EQ(r, cmd::Cancel);  // the resizes were not events it could swallow
    delete w;
}

TEST_F(ApplicationTest, ScreenModeAsksTheTerminalForRows) {
    EXPECT_TRUE(app.SetScreenMode(mode::Colour | mode::Font8x8, 43));
    EXPECT_EQ(app.Size(), (Point{80, 43}));
    EXPECT_EQ(app.StatusLineView()->Bounds(), Rect(0, 42, 80, 43));
    EXPECT_EQ(app.ScreenMode(), mode::Colour | mode::Font8x8);
    EXPECT_TRUE(app.SetScreenMode(mode::BlackWhite));
    EXPECT_EQ(app.Size(), (Point{80, 25}));
    EXPECT_EQ(app.ScreenMode(), mode::BlackWhite);
    driver.resizable = false;
    EXPECT_FALSE(app.SetScreenMode(mode::Colour | mode::Font8x8));
    EXPECT_EQ(app.ScreenMode(), mode::BlackWhite);  // nothing changed
    EXPECT_EQ(app.Size(), (Point{80, 25}));
}

TEST_F(ApplicationTest, QuitAsksEveryWindowTheHiddenOnesIncluded) {
    Window* hidden = AddWindow(Rect(0, 0, 30, 10), "clipboard");
    auto* refusing = new Probe(Rect(1, 1, 5, 2), "r", nullptr);
    refusing->refuse = cmd::Quit;
    hidden->Add(refusing);
    hidden->Hide();
    bool ended = false;
    driver.Checkpoint([&] { app.PostEvent(Event::MakeCommand(cmd::Quit)); });
    driver.Checkpoint([&] {
        EXPECT_FALSE(ended);  // refused: still running
        refusing->refuse = 0xFFFF;
    });
    RunUntilQuit();
    ended = true;
    EXPECT_TRUE(driver.Done());
}

TEST_F(ApplicationTest, ValidViewDestroysWhatCannotBeInserted) {
    struct Tracked : Probe {
        Tracked(bool* gone) : Probe(Rect(0, 0, 1, 1), "t", nullptr), gone_(gone) {}
        ~Tracked() override { *gone_ = true; }
        bool* gone_;
    };
    bool gone = false;
    auto* ok = new Tracked(&gone);
    EXPECT_EQ(app.ValidView(ok), ok);
    EXPECT_FALSE(gone);
    delete ok;
    gone = false;
    auto* refuses = new Tracked(&gone);
    refuses->refuse = cmd::Valid;
    EXPECT_EQ(app.ValidView(refuses), nullptr);
    EXPECT_TRUE(gone);
    EXPECT_EQ(app.outOfMemory, 0);

    gone = false;
    auto* late = new Tracked(&gone);
    const size_t budget = memory::GeneralBudget();
    memory::SetGeneralBudget(memory::GeneralInUse() + memory::SafetyReserve / 2);
    EXPECT_EQ(app.ValidView(late), nullptr);
    memory::SetGeneralBudget(budget);
    EXPECT_TRUE(gone);
    EXPECT_EQ(app.outOfMemory, 1);
}

TEST_F(ApplicationTest, TheCursorIsTheFocusedViewsWhenItsCellIsNotCovered) {
    Window* w = AddWindow(Rect(0, 0, 30, 10), "editor");
    auto* text = new Probe(Rect(1, 1, 29, 9), "text", nullptr);
    text->options |= opt::Selectable;
    w->Add(text);
    text->PlaceCursor(4, 2);
    text->SetCursorVisible(true);
    app.Redraw();
    EXPECT_TRUE(driver.Screen().cursor.visible);
    EXPECT_EQ(driver.Screen().cursor.where, (Point{5, 4}));  // (1,1) in the window, row 1 down
    EXPECT_FALSE(driver.Screen().cursor.block);
    text->SetBlockCursor(true);
    app.Redraw();
    EXPECT_TRUE(driver.Screen().cursor.block);

    // A view in front covers the cell: hidden, though its position is still known.
    auto* cover = new Probe(Rect(3, 2, 8, 4), "cover", nullptr);
    app.DesktopView()->Add(cover);
    app.Redraw();
    EXPECT_FALSE(driver.Screen().cursor.visible);
    EXPECT_EQ(app.TextCursorPosition(), (Point{5, 4}));
    DestroyView(cover);
    // A cursor outside the view is not shown either.
    text->PlaceCursor(40, 2);
    app.Redraw();
    EXPECT_FALSE(driver.Screen().cursor.visible);
    // Without CursorVisible the position is still the text cursor's.
    text->PlaceCursor(0, 0);
    text->SetCursorVisible(false);
    app.Redraw();
    EXPECT_FALSE(driver.Screen().cursor.visible);
    EXPECT_EQ(app.TextCursorPosition(), (Point{1, 2}));
}

TEST_F(ApplicationTest, WheelGoesToTheViewUnderTheMouse) {
    Log log;
    Window* w = AddWindow(Rect(0, 0, 30, 10), "w");
    w->Add(new Probe(Rect(1, 1, 29, 9), "under", &log));
    InputEvent wheel;
    wheel.kind = InputEvent::Kind::MouseWheel;
    wheel.where = {5, 5};
    wheel.wheel = 1;
    driver.Raw(wheel);
    wheel.where = {50, 15};  // over the background: nobody scrolls
    driver.Raw(wheel);
    driver.Checkpoint([&] { EXPECT_EQ(log, Log{"under:wheel"}); });
    RunUntilQuit();
}

TEST(ApplicationSignals, ATerminationSignalGoesToItsHook) {
    ScriptedDriver d;
    SignalApp app(d);
    InputEvent sig;
    sig.kind = InputEvent::Kind::Signal;
    sig.signal = 15;
    d.Raw(sig);
    d.Checkpoint([&] {
        EXPECT_EQ(app.signalled, 15);
        app.PostEvent(Event::MakeCommand(cmd::Quit));
    });
    EXPECT_NO_THROW(app.Run());
}

TEST_F(ApplicationTest, ChildHandOverSuspendsAndRedrawsEverything) {
    int presents = driver.PresentCount();
    app.SuspendForChild(true);
    EXPECT_EQ(driver.SuspendCount(), 1);
    EXPECT_TRUE(driver.LeftScreen());
    app.ResumeAfterChild();
    EXPECT_EQ(driver.ResumeCount(), 1);
    EXPECT_GT(driver.InvalidateCount(), 0);
    EXPECT_EQ(driver.PresentCount(), presents + 1);
}

}  // namespace
}  // namespace atrel::testing
