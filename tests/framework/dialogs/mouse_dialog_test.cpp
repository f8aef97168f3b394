// The mouse dialog: its picture, the speed bar changing the double-click delay at once and
// Cancel putting it back, the track as a double-click test area at the speed just set, and
// the reverse-buttons check box as the dialog's data.

#include "framework/dialogs/mouse_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/clock.h"
#include "framework/core/keys.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog_test_app.h"

namespace atrel {
namespace {

using dlgtest::DialogAppTest;

// The dialog, 34 by 11, is centred on the 80x23 desktop at screen (23,7); its speed bar
// runs along screen row 10 from column 26 to 52, the thumb of delay 8 at column 36.
constexpr Point kOrigin{23, 7};
constexpr int kBarRow = 10;
constexpr Point kTrack{30, kBarRow};

class MouseDialogTest : public DialogAppTest {
  protected:
    MouseDialogTest() { InstallClock(&clock); }
    ~MouseDialogTest() override { InstallClock(nullptr); }

    std::string DialogRow(int y) {
        return app.Screen().RowText(kOrigin.y + y).substr(kOrigin.x, MouseDialog::Width);
    }
    // Two clicks on the track `gapMs` apart.
    void DoubleClick(Point where, int gapMs) {
        driver.Click(where).Checkpoint([this, gapMs] { clock.Advance(gapMs); }).Click(where);
    }
    uint16_t Run(MouseDialog* dialog, uint16_t& reverse) {
        DataRecord record{reverse};
        uint16_t result = RunDialog(dialog, &record);
        reverse = std::get<uint16_t>(record.front());
        EXPECT_TRUE(driver.Done());
        return result;
    }
    FakeClock clock;
};

TEST_F(MouseDialogTest, Picture) {
    auto* dialog = new MouseDialog();
    driver.Checkpoint([&] {
        EXPECT_EQ(DialogRow(0).substr(6, 19), "\xCD\xCD\xCD Mouse options \xCD");
        EXPECT_EQ(DialogRow(2), "\xBA  Mouse double click            \xBA");
        EXPECT_EQ(DialogRow(3),
                  "\xBA  \x11\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xFE\xB1\xB1\xB1\xB1\xB1\xB1\xB1"
                  "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\x10   \xBA");
        EXPECT_EQ(DialogRow(4), "\xBA  Fast       Medium      Slow   \xBA");
        EXPECT_EQ(DialogRow(6), "\xBA  [ ] Reverse mouse buttons     \xBA");
        EXPECT_EQ(DialogRow(8), "\xBA        OK    \xDC   Cancel  \xDC     \xBA");
        // The bar has the focus: the cursor sits on its thumb.
        EXPECT_TRUE(dialog->SpeedBar()->Focused());
        EXPECT_TRUE(driver.Cursor().visible);
        EXPECT_EQ(driver.Cursor().where, (Point{36, kBarRow}));
    });
    driver.Key(key::Esc);
    uint16_t reverse = 0;
    EXPECT_EQ(Run(dialog, reverse), cmd::Cancel);
}

// Each row: the keys, the delay they give at once, how the dialog ends, the delay after it.
TEST_F(MouseDialogTest, SpeedBarSetsTheDelayAtOnceAndCancelPutsItBack) {
    struct Case {
        std::vector<uint16_t> keys;
        int during;
        uint16_t endKey;
        int after;
    };
    const Case cases[] = {
        {{key::Right, key::Right}, 10, key::Enter, 10},
        {{key::Right, key::Right}, 10, key::Esc, 8},
        {{key::End}, 20, key::Enter, 20},
        {{key::Home, key::Left}, 1, key::Enter, 1},
        {{key::CtrlRight}, 13, key::Esc, 8},
        {{key::CtrlLeft, key::Right}, 4, key::Enter, 4},
    };
    for (const Case& c : cases) {
        app.doubleClickTicks = 8;
        auto* dialog = new MouseDialog();
        for (uint16_t k : c.keys) driver.Key(k);
        driver.Checkpoint([&] {
            EXPECT_EQ(app.doubleClickTicks, c.during);
            EXPECT_EQ(dialog->SpeedBar()->Value(), c.during);
        });
        driver.Key(c.endKey);
        uint16_t reverse = 0;
        Run(dialog, reverse);
        EXPECT_EQ(app.doubleClickTicks, c.after);
    }
}

TEST_F(MouseDialogTest, ArrowsAndThumbMoveTheSpeed) {
    auto* dialog = new MouseDialog();
    driver
        .Click({52, kBarRow})  // the right arrow
        .Checkpoint([&] { EXPECT_EQ(app.doubleClickTicks, 9); })
        .Buttons({37, kBarRow}, 1)  // the thumb, dragged to the left end
        .Move({20, kBarRow}, 1)
        .Buttons({20, kBarRow}, 0)
        .Checkpoint([&] {
            EXPECT_EQ(app.doubleClickTicks, 1);
            EXPECT_EQ(driver.Cursor().where, (Point{27, kBarRow}));
        })
        .Key(key::Enter);
    uint16_t reverse = 0;
    EXPECT_EQ(Run(dialog, reverse), cmd::Ok);
    EXPECT_EQ(app.doubleClickTicks, 1);
}

// At 8 ticks (440 ms) two clicks 300 ms apart are a double click, at 4 ticks (220 ms) they
// are not; single clicks on the track never move the speed.
TEST_F(MouseDialogTest, TrackShowsTheDoubleClicksRecognisedAtTheSpeedSet) {
    auto* dialog = new MouseDialog();
    const uint8_t track = dlgtest::Gray(palette::dlg::ScrollBarPage);
    const uint8_t inverted = static_cast<uint8_t>((track & 0x0F) << 4 | track >> 4);
    driver.Checkpoint([&] { EXPECT_EQ(app.Screen().At(kTrack.x, kBarRow).attr, track); });
    DoubleClick(kTrack, 300);
    driver.Checkpoint([&] {
        EXPECT_TRUE(dialog->SpeedBar()->ShowsDoubleClick());
        EXPECT_EQ(app.Screen().At(kTrack.x, kBarRow).attr, inverted);
        EXPECT_EQ(app.Screen().At(48, kBarRow).attr, inverted);
        EXPECT_EQ(app.doubleClickTicks, 8);
    });
    driver.Key(key::Left).Key(key::Left).Key(key::Left).Key(key::Left);
    driver.Checkpoint([this] { clock.Advance(1000); });
    DoubleClick(kTrack, 300);
    driver.Checkpoint([&] {
        EXPECT_EQ(app.doubleClickTicks, 4);
        EXPECT_TRUE(dialog->SpeedBar()->ShowsDoubleClick());
    });
    driver.Checkpoint([this] { clock.Advance(1000); });
    DoubleClick(kTrack, 200);
    driver.Checkpoint([&] {
        EXPECT_FALSE(dialog->SpeedBar()->ShowsDoubleClick());
        EXPECT_EQ(app.Screen().At(kTrack.x, kBarRow).attr, track);
    });
    driver.Key(key::Esc);
    uint16_t reverse = 0;
    EXPECT_EQ(Run(dialog, reverse), cmd::Cancel);
    EXPECT_EQ(app.doubleClickTicks, 8);
}

TEST_F(MouseDialogTest, ReverseButtonsIsTheData) {
    struct Case {
        uint16_t before;
        std::vector<uint16_t> keys;
        uint16_t after;
    };
    const Case cases[] = {
        {0, {key::AltR, key::Enter}, 1},
        {1, {key::Tab, ' ', key::Enter}, 0},
        {0, {key::AltR, key::Esc}, 0},  // Cancel copies nothing back
        {1, {key::Enter}, 1},
    };
    for (const Case& c : cases) {
        auto* dialog = new MouseDialog();
        driver.Checkpoint([&] { EXPECT_EQ(DialogRow(6).substr(3, 3), c.before ? "[X]" : "[ ]"); });
        for (uint16_t k : c.keys) driver.Key(k);
        uint16_t reverse = c.before;
        Run(dialog, reverse);
        EXPECT_EQ(reverse, c.after);
    }
}

}  // namespace
}  // namespace atrel
