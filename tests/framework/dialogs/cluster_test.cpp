/*
 * Tests radio buttons and check boxes through their common Cluster base: layout, colours, cursor
 * movement, hot letters, disabled items and help contexts. A cluster fills its rows downwards and
 * opens another column when they run out, and the arrow keys follow that grid. The tests put a
 * cluster in a focused Dialog, send keys through the dialog and read back the value, which is the
 * chosen index for radio buttons and a bit mask for check boxes.
 */
#include <gtest/gtest.h>

#include "framework/core/keys.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/radio_buttons.h"

namespace atrel {
namespace {

using dlgtest::Gray;
using dlgtest::HasRows;
using dlgtest::Hex;
using dlgtest::PaintAlone;
using dlgtest::Runs;
using palette::dlg::ClusterDisabled;
using palette::dlg::ClusterNormal;
using palette::dlg::ClusterSelected;
using palette::dlg::ClusterShortcut;

// The trailing blanks count as text and so set the column widths. "EGA" with its five blanks is 8
// wide, which puts the next column at 8 + 6 = 14; "HGA" with six is 9 wide, which puts the third
// at 14 + 9 + 6 = 29.
const std::vector<std::string> kDisplays = {"~V~GA    ", "~E~GA     ", "HGA      ",
                                            "CGA      ", "LCD    ",    "~A~uto   "};
const std::vector<std::string> kPorts = {"LPT~1~           ", "LPT2           ",
                                         "Disk ~F~ile       ", "COM1           ",
                                         "COM2           "};

// A dialog holding one cluster (focused) and, behind it, an input line that can take the
// focus away.
struct ClusterFixture {
    Dialog dialog{Rect(0, 0, 48, 17), ""};
    Cluster* cluster;
    // The cluster is the dialog's one control, so it receives the focus when the dialog is flagged
    // as focused.
    explicit ClusterFixture(Cluster* c) : cluster(c) {
        dialog.Add(cluster);
        dialog.SetStateFlag(state::Focused, true);
    }
    // True when the key was used, which a handler shows by setting the event's type to Nothing.
    bool Key(uint16_t code) {
        Event e = Event::MakeKey(code);
        dialog.OnEvent(e);
        return e.what == evt::Nothing;
    }
};

TEST(RadioButtons, ItemsFillColumnsWhenTheViewHasFewerRows) {
    ClusterFixture f(new RadioButtons(Rect(3, 3, 45, 5), kDisplays));
    // With two rows, item 5 falls in column 5 / 2 = 2 and row 5 % 2 = 1, the place of "Auto".
    f.cluster->SetValue(uint16_t{5});
    ScreenBuffer screen = PaintAlone(*f.cluster);
    EXPECT_TRUE(HasRows(screen, {
                                    " ( ) VGA       ( ) HGA        ( ) LCD     ",
                                    " ( ) EGA       ( ) CGA        (\x07) Auto    ",
                                }));
    const std::string n = Hex(Gray(ClusterNormal)), s = Hex(Gray(ClusterSelected)),
                      k = Hex(Gray(ClusterShortcut));
    EXPECT_EQ(Runs(screen, 0), n + "@0 " + k + "@5 " + n + "@6");
    // The selected item starts at 29. Five columns of margin, mark and blank put its hot A at 34,
    // and its 7 columns of text end the run at 29 + 5 + 7 = 41, from where the normal colour fills
    // the view.
    EXPECT_EQ(Runs(screen, 1),
              n + "@0 " + k + "@5 " + n + "@6 " + s + "@29 " + k + "@34 " + s + "@35 " + n + "@41");
    // The cursor sits on the mark between the parentheses, two columns into the item: 29 + 2 = 31.
    EXPECT_EQ(f.cluster->CursorPoint(), (Point{31, 1}));
}

TEST(RadioButtons, DisabledItemsAreGreyedAndStillShowTheValue) {
    ClusterFixture f(new RadioButtons(Rect(3, 2, 18, 4), {"Roman", "Tamil"}));
    f.cluster->SetValue(uint16_t{1});
    f.cluster->SetAllEnabled(false);
    ScreenBuffer screen = PaintAlone(*f.cluster);
    EXPECT_TRUE(HasRows(screen, {" ( ) Roman     ", " (\x07) Tamil     "}));
    const std::string d = Hex(Gray(ClusterDisabled)), n = Hex(Gray(ClusterNormal));
    // The grey covers the item itself, 5 columns plus the 5 letters of "Roman", and the rest of
    // the row stays normal.
    EXPECT_EQ(Runs(screen, 0), d + "@0 " + n + "@10");
    EXPECT_EQ(Runs(screen, 1), d + "@0 " + n + "@10");
    // It cannot take the focus, yet passes its value through.
    EXPECT_EQ(f.cluster->options & opt::Selectable, 0);
    EXPECT_TRUE(f.cluster->Has(state::Disabled));
    EXPECT_EQ(std::get<uint16_t>(f.cluster->Value()), 1);
}

// Bit n stands for item n. Space sets bit 0, then bit 1 after Down, and clears bit 0 after Up,
// leaving 0x0002; the arrows alone change nothing. The hot letter o then sets bit 0 again, giving
// 0x0003.
TEST(CheckBoxes, ToggleWithSpaceAndShowCrosses) {
    ClusterFixture f(new CheckBoxes(Rect(0, 0, 14, 2), {"~O~ne", "~T~wo"}));
    EXPECT_TRUE(f.Key(' '));
    EXPECT_TRUE(f.Key(key::Down));
    EXPECT_TRUE(f.Key(' '));
    EXPECT_TRUE(f.Key(key::Up));
    EXPECT_TRUE(f.Key(' '));
    EXPECT_EQ(std::get<uint16_t>(f.cluster->Value()), 0x0002);
    EXPECT_TRUE(f.Key('o'));  // hot letter toggles
    EXPECT_TRUE(HasRows(PaintAlone(*f.cluster), {" [X] One      ", " [X] Two      "}));
    EXPECT_EQ(std::get<uint16_t>(f.cluster->Value()), 0x0003);
}

struct MoveCase {
    int from;
    uint16_t key;
    int to;
    std::vector<int> disabled;
};

// Down and Up step through the indices and wrap. Right reads the grid row by row, 0, 3, 1, 4, 2
// and back to 0, and Left does the reverse, so the empty cell below 4 is passed over. Disabled
// items are skipped in the same order: Right from 3 with 1 disabled gives 4. With no other item
// enabled the cursor stays put, yet the key still counts as used.
TEST(Cluster, ArrowsWrapAndSkipDisabledItems) {
    // Five ports in three rows: column 0 holds 0,1,2 and column 1 holds 3,4.
    const MoveCase cases[] = {
        {0, key::Down, 1, {}},         {2, key::Down, 3, {}},   {4, key::Down, 0, {}},
        {0, key::Up, 4, {}},           {0, key::Right, 3, {}},  {3, key::Right, 1, {}},
        {2, key::Right, 0, {}},        {0, key::Left, 2, {}},   {1, key::Left, 3, {}},
        {0, key::Down, 2, {1}},        {3, key::Right, 4, {1}}, {4, key::Down, 2, {0, 1}},
        {2, key::Up, 2, {0, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        ClusterFixture f(new RadioButtons(Rect(3, 10, 45, 13), kPorts));
        // The cast matters because the value is read back as a uint16_t alternative, so it has to
        // be stored as one.
        f.cluster->SetValue(static_cast<uint16_t>(c.from));
        for (int d : c.disabled) f.cluster->SetItemEnabled(d, false);
        EXPECT_TRUE(f.Key(c.key));
        EXPECT_EQ(f.cluster->Cursor(), c.to) << "from " << c.from << " key " << std::hex << c.key;
        // Radio buttons choose the item the cursor lands on.
        EXPECT_EQ(std::get<uint16_t>(f.cluster->Value()), c.to);
    }
}

TEST(Cluster, HotLettersChooseEnabledItemsOnly) {
    ClusterFixture f(new RadioButtons(Rect(3, 10, 45, 13), kPorts));
    EXPECT_TRUE(f.Key('f'));
    EXPECT_EQ(f.cluster->Cursor(), 2);
    EXPECT_TRUE(f.Key(key::Alt1));
    EXPECT_EQ(std::get<uint16_t>(f.cluster->Value()), 0);
    f.cluster->SetItemEnabled(2, false);
    // The letter of a disabled item is left unused, so the earlier choice of item 0 stands.
    EXPECT_FALSE(f.Key(key::AltF));
    EXPECT_EQ(std::get<uint16_t>(f.cluster->Value()), 0);
}

TEST(Cluster, AltHotLetterFocusesTheClusterFromAnotherControl) {
    Dialog dialog(Rect(0, 0, 48, 17), "");
    auto* ports = new RadioButtons(Rect(3, 10, 45, 13), kPorts);
    auto* other = new CheckBoxes(Rect(3, 2, 20, 3), {"Other"});
    dialog.Add(ports);
    dialog.Add(other);
    dialog.SetStateFlag(state::Focused, true);
    // The control added last has the focus, so the key must reach ports while another cluster is
    // focused.
    ASSERT_TRUE(other->Focused());
    Event e = Event::MakeKey(key::AltF);
    dialog.OnEvent(e);
    EXPECT_EQ(e.what, evt::Nothing);
    EXPECT_TRUE(ports->Focused());
    // The one key press moves the focus and also chooses the item with that letter, "Disk File" at
    // index 2.
    EXPECT_EQ(std::get<uint16_t>(ports->Value()), 2);
}

TEST(Cluster, HelpContextIsBasePlusCursorWhenTheBaseIsSet) {
    struct HelpCase {
        uint16_t base;
        int cursor;
        uint16_t dialogContext;
        uint16_t want;
    };
    const HelpCase cases[] = {
        {5004, 0, 5100, 5004},
        {5004, 1, 5100, 5005},
        {0, 1, 5300, 5300},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Dialog dialog(Rect(0, 0, 40, 14), "");
        dialog.helpContext = c.dialogContext;
        auto* backup = new RadioButtons(Rect(17, 8, 35, 9), {"Yes", "No"});
        backup->helpContext = c.base;
        dialog.Add(backup);
        dialog.SetStateFlag(state::Focused, true);
        // Setting the value of radio buttons moves the cursor too, so base 5004 with value 1 gives
        // 5005.
        backup->SetValue(static_cast<uint16_t>(c.cursor));
        // A base of 0 makes the cluster answer 0 whatever its cursor, and the dialog then falls
        // back to its own context, 5300 in the third case.
        EXPECT_EQ(backup->CurrentHelpContext(), c.base == 0 ? 0 : c.want);
        EXPECT_EQ(dialog.CurrentHelpContext(), c.want);
    }
}

TEST(Cluster, OneRowLaysItemsSideBySide) {
    ClusterFixture f(new RadioButtons(Rect(17, 8, 35, 9), {"Yes", "No"}));
    EXPECT_TRUE(HasRows(PaintAlone(*f.cluster), {" (\x07) Yes  ( ) No  "}));
    // "Yes" takes 3 + 6 = 9 columns, so item 1 begins at column 9 and the blank at column 8 still
    // belongs to item 0. A point below the single row hits no item and gives -1.
    EXPECT_EQ(f.cluster->ItemAt({10, 0}), 1);
    EXPECT_EQ(f.cluster->ItemAt({8, 0}), 0);
    EXPECT_EQ(f.cluster->ItemAt({5, 1}), -1);
    EXPECT_TRUE(f.Key(key::Right));
    EXPECT_EQ(std::get<uint16_t>(f.cluster->Value()), 1);
}

}  // namespace
}  // namespace atrel
