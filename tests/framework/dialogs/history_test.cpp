/*
 * Drives the history pop-up of an input line through a scripted application: keys, clicks and
 * checkpoints are queued on the driver first and play while the dialog runs. Down or a click on
 * the arrow opens a window with the texts recorded under the line's list number, a choice there
 * goes back into the line, and ending the dialog with OK records the line's text. The lists live
 * in one shared store, so the fixture seeds it before each test and empties it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/clock.h"
#include "framework/core/keys.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_test_app.h"
#include "framework/dialogs/history_button.h"
#include "framework/dialogs/history_store.h"
#include "framework/dialogs/history_window.h"
#include "framework/dialogs/input_line.h"

namespace atrel {
namespace {

using dlgtest::Gray;
using dlgtest::Hex;
using namespace palette::dlg;

constexpr uint8_t kList = 50;

// A dialog at the desktop's top left (screen row 1) with one line and its history button:
// the line at screen (3,4)-(22,4), the arrow at (23..25,4). The pop-up then covers screen
// columns 2-23, rows 3-11, its entries from row 4.
struct HistoryDialog {
    // The order of these members matters: they are initialised as declared, and the arrow is built
    // from line. After RunModalView the dialog still exists, so tests using that call end with
    // DestroyView.
    Dialog* dialog = new Dialog(Rect(0, 0, 50, 12), "Find");
    InputLine* line = new InputLine(Rect(3, 3, 23, 4), 80);
    HistoryButton* arrow = new HistoryButton(Rect(23, 3, 26, 4), line, kList);
    HistoryDialog() {
        dialog->Add(line);
        dialog->Add(arrow);
        dialog->Add(new Button(Rect(30, 8, 40, 10), "O~K~", cmd::Ok, true));
        dialog->Add(new Button(Rect(30, 5, 40, 7), "Cancel", cmd::Cancel));
        dialog->FocusFirstControl();
    }
    bool PopupOpen() const {
        // While open, the pop-up is one of the dialog's own children, so finding a view of its
        // type there is enough.
        for (View* v : dialog->Children())
            if (dynamic_cast<HistoryWindow*>(v) != nullptr) return true;
        return false;
    }
};

constexpr Point kArrow{24, 4};

class HistoryPopup : public dlgtest::DialogAppTest {
  protected:
    HistoryPopup() {
        InstallClock(&clock);
        SharedHistory().Clear();
        // Added oldest first, so the pop-up lists "third", "second", "first".
        for (const char* text : {"first", "second", "third"}) SharedHistory().Add(kList, text);
    }
    ~HistoryPopup() override {
        // Taken out before the member clock is destroyed, so that it does not stay installed
        // beyond its life.
        InstallClock(nullptr);
        SharedHistory().Clear();
    }
    std::string PopupRow(int y) { return app.Screen().RowText(y).substr(2, 22); }
    FakeClock clock;
};

TEST_F(HistoryPopup, DownOpensTheListOverTheLineAndEnterTakesTheEntry) {
    HistoryDialog d;
    driver.Key(key::Down)
        .Checkpoint([&] {
            ASSERT_TRUE(d.PopupOpen());
            const std::vector<std::string> want = {
                "\xC9\xCD[\xFE]" + std::string(16, '\xCD') + "\xBB",
                "\xBA third              \x1E",
                "\xBA second             \xFE",
                "\xBA first              \xB1",
                "\xBA                    \xB1",
                "\xBA                    \xB1",
                "\xBA                    \xB1",
                "\xBA                    \x1F",
                "\xC8" + std::string(20, '\xCD') + "\xBC",
            };
            for (int row = 0; row < 9; ++row)
                EXPECT_EQ(PopupRow(3 + row), want[static_cast<size_t>(row)]) << "row " << row;
            const ScreenBuffer& s = app.Screen();
            const std::string input = Hex(Gray(InputNormal));
            // Each run is a colour and the column it starts at: the frame at 2, the focused entry
            // from 3 to 22, the scroll bar at 23. The row below has no focused entry, so its first
            // run goes on to 22.
            EXPECT_EQ(dlgtest::Runs(s, 4, 2, 24), input + "@2 " + Hex(Gray(InputSelected)) + "@3 " +
                                                      Hex(Gray(HistoryBarIcons)) + "@23");
            EXPECT_EQ(dlgtest::Runs(s, 5, 2, 24),
                      input + "@2 " + Hex(Gray(HistoryBarPage)) + "@23");
        })
        .Key(key::Down)
        .Key(key::Enter)
        .Checkpoint([&] {
            EXPECT_FALSE(d.PopupOpen());
            // The Enter that chose the entry was used up by the pop-up and did not press the
            // dialog's default OK button.
            EXPECT_TRUE(d.dialog->Has(state::Modal));
            EXPECT_EQ(d.line->Text(), "second");
            EXPECT_TRUE(d.line->Focused());
            EXPECT_EQ(d.line->SelectionEnd(), 6u);  // all selected: typing replaces it
        })
        .Key(key::Esc);
    EXPECT_EQ(app.RunModalView(d.dialog), cmd::Cancel);
    EXPECT_TRUE(driver.Done());
    DestroyView(d.dialog);
}

TEST_F(HistoryPopup, TheTextAlreadyInTheLineIsSkippedForTheFirstFocus) {
    HistoryDialog d;
    d.line->SetText("third");
    // With "third" in the line the focus starts on "second", so a single Enter, without another
    // Down, takes it.
    driver.Key(key::Down).Key(key::Enter).Checkpoint([&] { EXPECT_EQ(d.line->Text(), "second"); });
    driver.Key(key::Esc);
    app.RunModalView(d.dialog);
    DestroyView(d.dialog);
}

TEST_F(HistoryPopup, ClicksOpenItEscAndClicksOutsideCloseItDoubleClickChooses) {
    HistoryDialog d;
    // Time moves when the script advances it; without this pause two clicks in a row could count
    // as a double click.
    auto later = [&] { clock.Advance(1000); };
    driver.Click(kArrow)
        .Checkpoint([&] { EXPECT_TRUE(d.PopupOpen()); })
        .Key(key::Esc)
        .Checkpoint([&] {
            EXPECT_FALSE(d.PopupOpen());
            EXPECT_EQ(d.line->Text(), "");
        })
        .Checkpoint(later)
        .Click(kArrow)
        .Checkpoint(later)
        .Click({40, 12})  // outside the pop-up, inside the dialog
        .Checkpoint([&] {
            EXPECT_FALSE(d.PopupOpen());
            EXPECT_TRUE(d.dialog->Has(state::Modal));
        })
        .Checkpoint(later)
        .Click(kArrow)
        .Checkpoint(later)
        .Click({6, 6})
        .Click({6, 6})  // a double click on "first"
        .Checkpoint([&] {
            // Entries start at screen row 4, so row 6 holds "first"; no time passes between the
            // two clicks there, which makes them a pair.
            EXPECT_FALSE(d.PopupOpen());
            EXPECT_EQ(d.line->Text(), "first");
        })
        .Key(key::Esc);
    app.RunModalView(d.dialog);
    EXPECT_TRUE(driver.Done());
    DestroyView(d.dialog);
}

TEST_F(HistoryPopup, EndingTheDialogRecordsTheTextInTheSharedList) {
    struct Case {
        const char* name;
        std::string text;
        uint16_t endKey;
        std::string front;
    };
    const Case cases[] = {
        {"OK records", "new text", key::Enter, "new text"},
        {"Cancel does not", "dropped", key::Esc, "third"},
        {"an empty text is not recorded", "", key::Enter, "third"},
        {"a text used before moves to the front", "first", key::Enter, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, since the one before may have added or reordered entries.
        SharedHistory().Clear();
        for (const char* text : {"first", "second", "third"}) SharedHistory().Add(kList, text);
        HistoryDialog d;
        d.line->SetText(c.text);
        driver.Key(c.endKey);
        RunDialog(d.dialog);
        EXPECT_EQ(SharedHistory().Entry(kList, 0), c.front);
        // A text not yet in the list makes it longer: "new text" gives 4, while "first" merely
        // moves and leaves 3.
        EXPECT_EQ(SharedHistory().Count(kList), c.front == "new text" ? 4 : 3);
    }

    // Another dialog with the same list number offers what the first one recorded.
    HistoryDialog other;
    // The last case left "first" at the front; substr(1, 7) skips the frame character.
    driver.Key(key::Down).Checkpoint([&] { EXPECT_EQ(PopupRow(4).substr(1, 7), " first "); });
    driver.Key(key::Esc).Key(key::Esc);
    RunDialog(other.dialog);
    EXPECT_TRUE(driver.Done());
}

TEST_F(HistoryPopup, ButtonPicture) {
    HistoryDialog d;
    ScreenBuffer shown = dlgtest::PaintAlone(*d.arrow);
    EXPECT_EQ(shown.RowText(0), "\xDE\x19\xDD");
    // The two sides share a colour and the arrow between them has its own, hence three runs, one
    // per column.
    EXPECT_EQ(dlgtest::Runs(shown, 0), Hex(Gray(HistorySides)) + "@0 " + Hex(Gray(HistoryArrow)) +
                                           "@1 " + Hex(Gray(HistorySides)) + "@2");
    DestroyView(d.dialog);
}

}  // namespace
}  // namespace atrel
