/*
 * Checks how buttons, labels and a plain dialog paint and react, by building real controls in a
 * Dialog, feeding it events and comparing text rows and colour runs. A control is painted alone
 * and its colours are read as runs, written as a hex attribute, "@" and the column where that
 * colour starts. The tests depend on setup order: controls are added first, then the dialog is
 * flagged as focused, and then the focus is moved. Command enabling is global state shared between
 * tests, so the tests that disable a command enable it again before they end.
 */
#include <gtest/gtest.h>

#include "framework/core/command_set.h"
#include "framework/core/keys.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/radio_buttons.h"

namespace atrel {
namespace {

using namespace palette::dlg;
using dlgtest::Gray;
using dlgtest::HasRows;
using dlgtest::Hex;
using dlgtest::PaintAlone;
using dlgtest::Runs;

// The tests switch this command on and off globally, so sharing it with another test would let one
// test's state change the other's buttons.
constexpr uint16_t kSpareCommand = 0x7F01;  // a command no other test touches

// One painting case. The text centres in the face, which is one column narrower than the bounds:
// with width 10 the face has 9 columns, so "OK" starts at (9 - 2) / 2 = 3 and its hot K stands at
// 4. Equal hotFrom and hotTo mean that no letter is coloured apart, as on a disabled button.
struct ButtonLook {
    const char* name;
    Rect bounds;
    const char* text;
    bool isDefault;
    bool focused;
    bool commandEnabled;
    std::vector<std::string> rows;
    uint8_t face;
    int hotFrom, hotTo;  // hot letter columns [from, to)
};

TEST(Button, FaceShadowAndColours) {
    // The second row of a button 10 columns wide: column 0 stays blank and the shadow fills
    // columns 1 to 9, so it sits one column to the right of the face.
    const std::string shadow9 = " \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF";
    const ButtonLook looks[] = {
        {"normal",
         Rect(0, 0, 10, 2),
         "O~K~",
         false,
         false,
         true,
         {"   OK    \xDC", shadow9},
         ButtonNormal,
         4,
         5},
        {"unclosed tilde",
         Rect(0, 0, 10, 2),
         "O~K",
         false,
         false,
         true,
         {"   OK    \xDC", shadow9},
         ButtonNormal,
         4,
         5},
        {"default",
         Rect(0, 0, 9, 2),
         "~H~elp",
         true,
         false,
         true,
         {"  Help  \xDC", " \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF"},
         ButtonDefault,
         2,
         3},
        {"focused",
         Rect(0, 0, 10, 2),
         "~C~ancel",
         false,
         true,
         true,
         {" Cancel  \xDC", shadow9},
         ButtonSelected,
         1,
         2},
        {"command disabled",
         Rect(0, 0, 10, 2),
         "~Y~es",
         false,
         false,
         false,
         {"   Yes   \xDC", shadow9},
         ButtonDisabled,
         0,
         0},
        {"text wider than the face is cut",
         Rect(0, 0, 6, 2),
         "~L~onger",
         false,
         false,
         true,
         {"Longe\xDC", " \xDF\xDF\xDF\xDF\xDF"},
         ButtonNormal,
         0,
         1},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        // Enabling first undoes what an earlier case left behind: without it the case after
        // "command disabled" would still find the command off. Both calls come before the button
        // is built, so it starts out in the right state.
        EnableCommand(kSpareCommand);
        if (!look.commandEnabled) DisableCommand(kSpareCommand);
        Dialog dialog(Rect(0, 0, 20, 6), "");
        // A second control to hold the focus, so that the button is painted unfocused unless the
        // case asks for focus.
        auto* plain = new InputLine(Rect(1, 4, 10, 5), 5);
        dialog.Add(plain);
        auto* button = new Button(look.bounds, look.text, kSpareCommand, look.isDefault);
        dialog.Add(button);
        plain->Select();
        dialog.SetStateFlag(state::Focused, true);
        if (look.focused) button->Select();
        ScreenBuffer screen = PaintAlone(*button);
        EXPECT_TRUE(HasRows(screen, look.rows));
        const int w = look.bounds.Width();
        std::string face = Hex(Gray(look.face));
        std::string want = face + "@0";
        // Builds the expected runs of the top row. "O~K~" in a width of 10 gives the face at 0,
        // the shortcut at 4, the face again at 5 and the shadow at 9.
        if (look.hotTo > look.hotFrom) {
            // A hot letter in column 0 leaves no face run before it, so the string must start with
            // the shortcut's run.
            want = look.hotFrom == 0 ? "" : face + "@0 ";
            want += Hex(Gray(ButtonShortcut)) + "@" + std::to_string(look.hotFrom) + " " + face +
                    "@" + std::to_string(look.hotTo);
        }
        want += " " + Hex(Gray(ButtonShadow)) + "@" + std::to_string(w - 1);
        EXPECT_EQ(Runs(screen, 0), want);
        // The shadow row is a single run from column 0, because its leading blank has the shadow
        // colour too.
        EXPECT_EQ(Runs(screen, 1), Hex(Gray(ButtonShadow)) + "@0");
    }
    EnableCommand(kSpareCommand);
}

// The default look belongs to help while no other button has the focus. Focusing ok takes it away,
// and moving on to the input line, which is no button, returns it. The colour checks read just
// column 0, which is enough to tell the two faces apart.
TEST(Button, FocusedButtonTakesTheDefaultRoleAndGivesItBack) {
    Dialog dialog(Rect(0, 0, 40, 14), "");
    auto* line = new InputLine(Rect(30, 2, 35, 3), 3);
    auto* ok = new Button(Rect(3, 11, 11, 13), "O~K~", cmd::Ok);
    auto* help = new Button(Rect(27, 11, 36, 13), "~H~elp", cmd::Help, true);
    dialog.Add(line);
    dialog.Add(ok);
    dialog.Add(help);
    dialog.SetStateFlag(state::Focused, true);
    line->Select();
    EXPECT_TRUE(help->ShowsAsDefault());
    ok->Select();
    EXPECT_FALSE(help->ShowsAsDefault());
    EXPECT_EQ(Runs(PaintAlone(*help), 0, 0, 1), Hex(Gray(ButtonNormal)) + "@0");
    help->Select();  // the default button itself keeps the role while focused
    EXPECT_TRUE(help->ShowsAsDefault());
    ok->Select();
    line->Select();
    EXPECT_TRUE(help->ShowsAsDefault());
    EXPECT_EQ(Runs(PaintAlone(*help), 0, 0, 1), Hex(Gray(ButtonDefault)) + "@0");
}

TEST(Button, DisabledCommandMakesItUnselectableUntilTheSetChanges) {
    EnableCommand(kSpareCommand);
    // Disabled before the button is constructed, so the button must pick up the state by itself,
    // without a broadcast.
    DisableCommand(kSpareCommand);
    Dialog dialog(Rect(0, 0, 40, 14), "");
    auto* line = new InputLine(Rect(1, 1, 10, 2), 3);
    auto* button = new Button(Rect(3, 11, 11, 13), "~Y~es", kSpareCommand);
    dialog.Add(line);
    dialog.Add(button);
    dialog.SetStateFlag(state::Focused, true);
    EXPECT_TRUE(button->Has(state::Disabled));
    EXPECT_TRUE(line->Focused());  // the disabled button did not take the focus
    EnableCommand(kSpareCommand);
    // The test hands the broadcast to the dialog itself; the button is expected to be selectable
    // again after the dialog has passed it on.
    Event changed = Event::MakeBroadcast(cmd::CommandSetChanged);
    dialog.OnEvent(changed);
    EXPECT_FALSE(button->Has(state::Disabled));
    button->Select();
    EXPECT_TRUE(button->Focused());
}

// A dialog with labelled controls: an input line and radio buttons, then a button.
struct LabelledDialog {
    // Member order matters: a label's initializer takes the pointer of its control, so line and
    // radio must be declared before lineLabel and radioLabel.
    Dialog dialog{Rect(0, 0, 40, 14), "Editor Options"};
    InputLine* line = new InputLine(Rect(30, 2, 35, 3), 3);
    Label* lineLabel = new Label(Rect(2, 2, 29, 3), "~D~efault Extension", line);
    RadioButtons* radio = new RadioButtons(Rect(17, 8, 35, 9), {"Yes", "No"});
    Label* radioLabel = new Label(Rect(2, 8, 16, 9), "Backup ~F~ile", radio);
    Button* ok = new Button(Rect(3, 11, 11, 13), "O~K~", cmd::Ok);
    LabelledDialog() {
        dialog.Add(line);
        dialog.Add(lineLabel);
        dialog.Add(radio);
        dialog.Add(radioLabel);
        dialog.Add(ok);
        // Puts the focus on line, where the label and Tab tests start. Without this call a control
        // added later could hold it.
        dialog.FocusFirstControl();
        dialog.SetStateFlag(state::Focused, true);
    }
    // Returns whether the key was used: a handler that takes an event sets its type to Nothing.
    bool Key(uint16_t code) {
        Event e = Event::MakeKey(code);
        dialog.OnEvent(e);
        return e.what == evt::Nothing;
    }
};

// The text is painted after a one-column margin, so the F at index 7 of "Backup File" shows at
// column 8. The hot letter keeps its colour whether the label is lit or not.
TEST(Label, HighlightedWhileItsControlHasTheFocus) {
    LabelledDialog d;
    ASSERT_TRUE(d.line->Focused());
    ScreenBuffer lit = PaintAlone(*d.lineLabel);
    EXPECT_TRUE(HasRows(lit, {" Default Extension         "}));
    EXPECT_EQ(Runs(lit, 0), Hex(Gray(LabelSelected)) + "@0 " + Hex(Gray(LabelShortcut)) + "@1 " +
                                Hex(Gray(LabelSelected)) + "@2");
    ScreenBuffer plain = PaintAlone(*d.radioLabel);
    EXPECT_EQ(Runs(plain, 0), Hex(Gray(LabelNormal)) + "@0 " + Hex(Gray(LabelShortcut)) + "@8 " +
                                  Hex(Gray(LabelNormal)) + "@9");
}

TEST(Label, HotLetterFocusesTheLinkedControl) {
    LabelledDialog d;
    // In the input line a plain letter is text, Alt+letter is the label's.
    EXPECT_TRUE(d.Key('f'));
    EXPECT_EQ(d.line->Text(), "f");
    EXPECT_TRUE(d.line->Focused());
    EXPECT_TRUE(d.Key(key::AltF));
    EXPECT_TRUE(d.radio->Focused());
    // Radio buttons let the letter pass, so the letter alone reaches the label.
    EXPECT_TRUE(d.Key('d'));
    EXPECT_TRUE(d.line->Focused());
}

TEST(Label, ControlThatCannotTakeTheFocusIsNotReached) {
    LabelledDialog d;
    d.radio->SetAllEnabled(false);
    // With all its items disabled the radio cluster is not selectable, so the label leaves the key
    // unused and the focus stays where it was.
    EXPECT_FALSE(d.Key(key::AltF));
    EXPECT_TRUE(d.line->Focused());
}

// Labels stand between the controls in insertion order but are passed over, and both directions
// wrap: Tab goes from ok to line, Shift+Tab from line to ok.
TEST(Dialog, TabMovesThroughSelectableControlsInInsertionOrder) {
    LabelledDialog d;
    EXPECT_TRUE(d.Key(key::Tab));
    EXPECT_TRUE(d.radio->Focused());
    EXPECT_TRUE(d.Key(key::Tab));
    EXPECT_TRUE(d.ok->Focused());
    EXPECT_TRUE(d.Key(key::Tab));
    EXPECT_TRUE(d.line->Focused());
    EXPECT_TRUE(d.Key(key::ShiftTab));
    EXPECT_TRUE(d.ok->Focused());
}

// Labels and the button add no values, so the record has two entries: the line's string, then the
// radio's number.
TEST(Dialog, DataRecordFollowsInsertionOrderOfDataControls) {
    LabelledDialog d;
    d.dialog.SetData({std::string("tam"), uint16_t{1}});
    EXPECT_EQ(d.line->Text(), "tam");
    EXPECT_EQ(std::get<uint16_t>(d.radio->Value()), 1);
    EXPECT_EQ(d.dialog.GetData(), (DataRecord{std::string("tam"), uint16_t{1}}));
    // A short record fills what it has; a value of the wrong kind is ignored.
    d.dialog.SetData({std::string("bak")});
    // The string for the radio is dropped while "x" still reaches the line, so one bad value does
    // not stop the rest of the record.
    d.dialog.SetData({std::string("x"), std::string("not a number")});
    EXPECT_EQ(d.dialog.GetData(), (DataRecord{std::string("x"), uint16_t{1}}));
}

TEST(Dialog, IsGrayUnnumberedAndOnlyMovesAndCloses) {
    Dialog dialog(Rect(0, 0, 40, 9), "Warning");
    EXPECT_EQ(dialog.colours, WindowColours::Gray);
    EXPECT_EQ(dialog.Number(), 0);
    EXPECT_EQ(dialog.flags, wf::Move | wf::Close);
    EXPECT_EQ(dialog.PaletteMap().size(), static_cast<size_t>(palette::dlg::Size));
    EXPECT_EQ(static_cast<uint8_t>(dialog.PaletteMap()[0]), palette::app::GrayDialog);
    EXPECT_TRUE(dialog.EndsOn(cmd::Ok));
    EXPECT_TRUE(dialog.EndsOn(cmd::No));
    EXPECT_FALSE(dialog.EndsOn(cmd::Help));
    dialog.AddEndCommand(cmd::Help);
    // Help stays a command that does not end the dialog even after being added explicitly, whereas
    // 300 is accepted.
    EXPECT_FALSE(dialog.EndsOn(cmd::Help));
    dialog.AddEndCommand(300);
    EXPECT_TRUE(dialog.EndsOn(300));
}

}  // namespace
}  // namespace atrel
