// Modal execution with scripted input: nested modal windows, where their events go (and do
// not go), the focus and the help context while they run, and how they end.

#include <gtest/gtest.h>

#include "framework/views/screen_picture.h"
#include "framework/views/view_fixture.h"

namespace atrel::testing {
namespace {

class ModalTest : public AppTest {
  protected:
    // A window behind the dialogs whose editor-like probe logs all it gets.
    void SetUp() override {
        AppTest::SetUp();
        behind = AddWindow(Rect(0, 0, 60, 20), "behind", 1);
        behindProbe = new Probe(Rect(1, 1, 59, 19), "behind", &log);
        behindProbe->options |= opt::Selectable;
        behind->Add(behindProbe);
        log.clear();
    }
    void TearDown() override { DestroyView(behind); }

    Log log;
    Window* behind = nullptr;
    Probe* behindProbe = nullptr;
};

TEST_F(ModalTest, NestedModalWindowsTakeEveryEventAndEndInOrder) {
    auto* outer = new KeyedWindow(Rect(10, 3, 50, 15), "outer",
                                  {{key::Enter, cmd::Ok}, {'n', 0}, {key::Esc, cmd::Cancel}});
    outer->helpContext = 5100;
    auto* inner = new KeyedWindow(Rect(20, 5, 40, 12), "inner", {{key::Esc, cmd::Cancel}});
    uint16_t innerResult = 0;
    int idlesBefore = -1;
    outer->onKey = [&](uint16_t k) {
        if (k == 'n')
            innerResult = app.RunModalView(inner);
        else
            outer->FinishModal(k == key::Enter ? cmd::Ok : cmd::Cancel);
    };

    driver
        .Checkpoint([&] {
            EXPECT_TRUE(outer->Focused());
            EXPECT_TRUE(outer->Has(state::Modal));
            EXPECT_FALSE(behind->Has(state::Active));
            EXPECT_EQ(app.CurrentHelpContext(), 5100);
        })
        .Key('n')
        .Checkpoint([&] {
            EXPECT_TRUE(inner->Focused());
            EXPECT_FALSE(outer->Has(state::Active));
            // Help falls back through the dialogs to the desktop below them.
            app.DesktopView()->helpContext = 901;
            EXPECT_EQ(app.CurrentHelpContext(), 901);
            app.DesktopView()->helpContext = 0;
            // The inner window is painted over the outer one, itself over the desktop.
            EXPECT_EQ(RowText(driver.Screen(), 6, 20, 22), "╔═");
            idlesBefore = app.idles;
        })
        .Key(key::F2)     // nobody in the inner window takes it: dropped
        .Key(key::Enter)  // the outer window's key, but the inner one is modal: dropped
        .Click(2, 2)      // outside the modal window: dropped
        .Pause()          // idle runs inside the nested loop too (checked below)
        .Key(key::Esc)    // ends the inner window
        .Checkpoint([&] {
            EXPECT_EQ(innerResult, cmd::Cancel);
            EXPECT_EQ(inner->Owner(), nullptr);
            EXPECT_TRUE(outer->Focused());
            EXPECT_GE(app.idles, idlesBefore + 1);
        })
        .Key(key::Enter);

    uint16_t result = 0;
    EXPECT_NO_THROW(result = app.RunModalView(outer));
    EXPECT_EQ(result, cmd::Ok);
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(log.empty()) << log.front();  // nothing leaked to the window behind
    EXPECT_TRUE(behindProbe->Focused());      // the focus came back
    EXPECT_TRUE(behind->Has(state::Active));
    EXPECT_EQ(outer->Owner(), nullptr);  // detached, not destroyed
    delete inner;
    delete outer;
}

TEST_F(ModalTest, CloseOnAModalWindowEndsItWithCancel) {
    auto* w = new KeyedWindow(Rect(10, 3, 50, 15), "modal", {});
    driver.Click(12, 4);  // the close icon [■] on its top line (desktop row 3 = screen row 4)
    uint16_t result = 0;
    EXPECT_NO_THROW(result = app.RunModalView(w));
    EXPECT_EQ(result, cmd::Cancel);
    delete w;
}

TEST_F(ModalTest, ModalOverTheApplicationUsesItsCoordinates) {
    auto* w = new KeyedWindow(Rect(0, 0, 30, 8), "top", {{key::Esc, cmd::Cancel}});
    driver
        .Checkpoint([&] {
            EXPECT_EQ(w->Owner(), &app);
            EXPECT_EQ(RowText(driver.Screen(), 0, 0, 2), "╔═");  // screen row 0, over the menu bar
            EXPECT_EQ(app.CurrentHelpContext(), 0);
            app.DesktopView()->helpContext = 900;  // the desktop is not below it
            EXPECT_EQ(app.CurrentHelpContext(), 0);
            app.DesktopView()->helpContext = 0;
        })
        .Key(key::Esc);
    EXPECT_NO_THROW(app.RunModalView(w, &app));
    delete w;
}

TEST_F(ModalTest, AChildRunModallyInPlaceGetsTheFocusAndGivesItBack) {
    // The menu bar is run this way: already a child, not selectable.
    struct Runner : Group {
        using Group::Group;
        void OnEvent(Event& e) override {
            Group::OnEvent(e);
            if (e.what == evt::KeyDown) FinishModal(7);
        }
    };
    auto* r = new Runner(Rect(0, 0, 10, 1));
    app.Add(r);
    driver
        .Checkpoint([&] {
            EXPECT_TRUE(r->Focused());
            EXPECT_TRUE(behind->Has(state::Selected));  // the window stays selected meanwhile
            EXPECT_FALSE(behindProbe->Focused());
        })
        .Key('x');
    EXPECT_EQ(app.RunModalView(r, &app), 7);
    EXPECT_EQ(r->Owner(), &app);
    EXPECT_TRUE(behindProbe->Focused());
    DestroyView(r);
}

}  // namespace
}  // namespace atrel::testing
