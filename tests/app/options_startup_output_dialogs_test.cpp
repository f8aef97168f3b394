// The Start Up Options and Output Options dialogs in the running program: their pictures,
// the greyed initial codes that nothing can reach or change, the status line following the
// cursor of each group, and data in and out.

#include <gmock/gmock.h>

#include "framework/dialogs/radio_buttons.h"
#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "options_screen.h"

namespace atrel::testing {
namespace {

// Plays scripted keys and clicks into the two option dialogs of the running program and compares
// screen text, colours, focus and stored options at checkpoints. A fixture for each dialog fixes
// the screen cell of its top-left corner, and the tests give picture parts, colour probes and
// clicks as offsets from that corner. Input and checks must stay in their written order, since a
// check describes the state left by the keys before it. Options set before a dialog opens show
// that data goes in, and options read after OK, Esc or Alt+C show what came out.
class StartUpOptionsScreen : public OptionsScreen {
  protected:
    // 48 by 12, centred on the 80 by 23 desktop.
    static constexpr int Left = 16;
    // A screen row, not a desktop row: (23 - 12) / 2 leaves 5 whole rows above the box, and the
    // menu bar's row adds one.
    static constexpr int Top = 6;
    // The title sits in the top frame line, so its row is the dialog's top row. A dialog opened at
    // another height counts as not shown, as does a missing title, for which FindRow gives -1.
    bool DialogShown() const { return FindRow(" Start Up Options ") == Top; }
    // The values the tests start from: every initial code away from its default.
    void SetUnusualCodes() {
        SetOptions([](ShellOptions& o) {
            o.LanguageMode = LanguageRoman;
            o.PhoneticCheck = PhoneticCheckNo;
            o.Scheme = SchemeOld;
            // Unlike the three codes above, this is the value the untouched program shows too. It
            // puts the cursor on Temporary, so that Up has Permanent to move to.
            o.TransliteratedFileMode = FileModeTemporary;
        });
    }
    // The file mode is left out because it is the one live group: the tests change it and check it
    // themselves. `when` tells in a failure which way of closing the dialog altered a code.
    void ExpectCodesUnchanged(const char* when) {
        EXPECT_EQ(Options().LanguageMode, LanguageRoman) << when;
        EXPECT_EQ(Options().PhoneticCheck, PhoneticCheckNo) << when;
        EXPECT_EQ(Options().Scheme, SchemeOld) << when;
    }
    // Button state 1 and then 0 at the same cell make a press and its release. x and y are screen
    // cells, so callers add Left and Top.
    void Click(int x, int y) {
        Script().PushMouse(InputEvent::Kind::MouseButton, x, y, 1);
        Script().PushMouse(InputEvent::Kind::MouseButton, x, y, 0);
    }
};

TEST_F(StartUpOptionsScreen, LayoutGreyedCodesAndStatusLine) {
    StartProgram();
    Open('i');
    Check([&] {
        ExpectPicture(Left, Top,
                      {
                          "+=[#]========== Start Up Options ==============+",
                          "|  Language Mode          Phonetic Check       |",
                          "|   ( ) Roman              (*) Yes             |",
                          "|   (*) Tamil              ( ) No              |",
                          "|                                              |",
                          "|  Scheme                 Transliterated File  |",
                          "|   (*) New                ( ) Permanent       |",
                          "|   ( ) Old                (*) Temporary       |",
                          "|                                              |",
                          "|     OK   _      Cancel  _       Help   _     |",
                          "|    ^^^^^^^      ^^^^^^^^^      ^^^^^^^^^     |",
                          "+==============================================+",
                      });
        // The dialog's own keys and no hint: no control here has a context of its own.
        EXPECT_EQ(Status(), " [Tab] Next Field | [Esc] Cancel | [Enter] Select Highlighted");
        // The focus starts in the only group that can take it. Its first item's text identifies
        // the group, as all four groups are RadioButtons.
        auto* focused = dynamic_cast<RadioButtons*>(App().FocusedView());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->ItemText(0), "Permanent");
        // Greyed: the three code groups share the disabled colour, which no live item has.
        const uint8_t greyed = AttrAt(Left + 8, Top + 2);  // Roman
        // Offsets 8 and 32 fall on letters of the item names, not on the marks: column 8 is the T
        // of Tamil, column 32 the e of Yes.
        EXPECT_EQ(AttrAt(Left + 8, Top + 3), greyed);      // Tamil
        EXPECT_EQ(AttrAt(Left + 32, Top + 2), greyed);     // Yes
        EXPECT_EQ(AttrAt(Left + 8, Top + 7), greyed);      // Old
        EXPECT_NE(AttrAt(Left + 32, Top + 6), greyed);     // Permanent
        EXPECT_NE(AttrAt(Left + 32, Top + 7), greyed);     // Temporary, under the cursor
    });
    Keys({key::Esc});
    Check([&] { EXPECT_FALSE(DialogShown()); });
    Finish();
}

TEST_F(StartUpOptionsScreen, InitialCodesCannotBeReachedOrChanged) {
    StartProgram();
    SetUnusualCodes();
    Open('i');
    View* fileMode = nullptr;
    // Remembers the control itself, so the later checks compare identity. The pointer belongs to
    // this opening of the dialog and must not be used once Alt+K has closed it.
    Check([&] { fileMode = App().FocusedView(); });
    // Tab visits the file-mode group and the three buttons only.
    Keys({key::Tab, key::Tab, key::Tab, key::Tab});
    // Four stops make one full round: the group, OK, Cancel, Help and back to the group. If a
    // greyed group took the focus too, four Tabs would end short of the start.
    Check([&] { EXPECT_EQ(App().FocusedView(), fileMode); });
    Keys({key::ShiftTab, key::ShiftTab, key::ShiftTab, key::ShiftTab});
    Check([&] { EXPECT_EQ(App().FocusedView(), fileMode); });
    // Neither the labels' letters nor a click reach a greyed group.
    Script().PushKey(key::AltL, shift::Alt);
    Script().PushKey(key::AltS, shift::Alt);
    // The same letters without Alt, which could act as hot keys while the focus is on a group of
    // radio buttons.
    Script().PushText("ls");
    // The stored codes are Roman, No and Old, so each of the three clicks aims at the item that is
    // not chosen. A click that got through would change a code and be seen after OK.
    Click(Left + 8, Top + 3);   // Tamil
    Click(Left + 32, Top + 2);  // Yes
    Click(Left + 8, Top + 6);   // New
    Check([&] {
        EXPECT_EQ(App().FocusedView(), fileMode);
        EXPECT_TRUE(DialogShown());
    });
    Keys({key::Up});  // Permanent
    EnterPressesHelp();
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(Options().TransliteratedFileMode, FileModePermanent);
        ExpectCodesUnchanged("after OK");
    });
    // Alt+C, the letter of a greyed group's label, is the Cancel button's as well.
    Open('i');
    // The dialog now opens on Permanent, stored by the OK above, so Down makes a real change for
    // Cancel to drop.
    Keys({key::Down});  // Temporary
    Script().PushKey(key::AltC, shift::Alt);
    Check([&] {
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(Options().TransliteratedFileMode, FileModePermanent) << "cancelled";
        ExpectCodesUnchanged("after Cancel");
    });
    Finish();
}

class OutputOptionsScreen : public OptionsScreen {
  protected:
    // 48 by 17, centred on the 80 by 23 desktop.
    static constexpr int Left = 16;
    // As a screen row: (23 - 17) / 2 leaves 3 rows of desktop above the box, plus one for the menu
    // bar.
    static constexpr int Top = 4;
    bool DialogShown() const { return FindRow(" Output Options ") == Top; }
};

TEST_F(OutputOptionsScreen, LayoutWithTheDefaults) {
    StartProgram();
    Open('o');
    Check([&] {
        ExpectPicture(Left, Top,
                      {
                          "+=[#]=========== Output Options ===============+",
                          "|                                              |",
                          "|  Display                                     |",
                          "|   ( ) VGA       ( ) HGA        ( ) LCD       |",
                          "|   ( ) EGA       ( ) CGA        (*) Auto      |",
                          "|                                              |",
                          "|  Printer                                     |",
                          "|   (*) HP Laser  ( ) DotMatrix  ( ) Color     |",
                          "|                                              |",
                          "|  Output Port                                 |",
                          "|   (*) LPT1              ( ) COM1             |",
                          "|   ( ) LPT2              ( ) COM2             |",
                          "|   ( ) Disk File                              |",
                          "|                                              |",
                          "|     OK   _      Cancel  _       Help   _     |",
                          "|    ^^^^^^^      ^^^^^^^^^      ^^^^^^^^^     |",
                          "+==============================================+",
                      });
        // The focus starts in the Display group with the cursor on Auto, its chosen item, so
        // Auto's hint shows before any key is pressed.
        EXPECT_EQ(Status(), " [Tab] Next | Program will Automatically detect the Driver");
    });
    Keys({key::Esc});
    Check([&] { EXPECT_FALSE(DialogShown()); });
    Finish();
}

TEST_F(OutputOptionsScreen, EachChoiceHasItsHintAndOkStoresTheChoices) {
    // Each key starts from where the one before left the cursor, so the steps cannot be reordered.
    // Items are numbered down the columns: Up from LCD goes to CGA, the foot of the middle column,
    // and Down from Disk File goes to COM1. Right from VGA skips EGA and lands on HGA, one column
    // over. Tab enters a group at its chosen item. Auto is not among the steps, as the layout test
    // covers its hint.
    struct Step {
        uint16_t key;
        const char* hint;
    } steps[] = {
        {key::Up, "Select this if your have a LCD Driver"},
        {key::Up, "Select this if your have a CGA Driver"},
        {key::Up, "Select this if your have a Hercules Driver"},
        {key::Up, "Select this if your have a EGA Driver"},
        {key::Up, "Select this if your have a VGA Driver"},
        {key::Right, "Select this if your have a Hercules Driver"},
        {key::Tab, "Print on a Laser Printer"},
        {key::Right, "Print on a Dot Matrix Printer"},
        {key::Right, "Select this option if your have a Color Printer"},
        {key::Tab, "Printer is connected to port LPT1"},
        {key::Down, "Printer is connected to port LPT2"},
        {key::Down, "Write output to a Disk file"},
        {key::Down, "Printer is connected to port COM1"},
        {key::Down, "Printer is connected to port COM2"},
    };
    StartProgram();
    Open('o');
    for (const Step& s : steps) {
        Keys({s.key});
        // `s` is captured by value, so each check keeps its own step and does not depend on the
        // loop.
        Check([&, s] { EXPECT_EQ(Status(), std::string(" [Tab] Next | ") + s.hint); });
    }
    // Moves on to the buttons, which have no hint of their own, so the dialog's general key line
    // returns.
    Keys({key::Tab});
    Check([&] {
        EXPECT_EQ(Status(), " [Tab] Next Field | [Esc] Cancel | [Enter] Select Highlighted");
    });
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_FALSE(DialogShown());
        // Moving the cursor also chooses, so each group stores the item it was left on: HGA after
        // the Right from VGA, Color and COM2.
        EXPECT_EQ(Options().Display, DisplayHga);
        EXPECT_EQ(Options().Printer, PrinterColor);
        EXPECT_EQ(Options().OutputPort, PortCom2);
    });
    Finish();
}

TEST_F(OutputOptionsScreen, HotLettersChooseAndCancelKeepsTheStoredChoices) {
    StartProgram();
    // None of these is a default (Auto, HP Laser, LPT1), so the dialog can show them only by
    // reading the stored options.
    SetOptions([](ShellOptions& o) {
        o.Display = DisplayCga;
        o.Printer = PrinterDotMatrix;
        o.OutputPort = PortLpt2;
    });
    Open('o');
    Check([&] { EXPECT_EQ(Status(), " [Tab] Next | Select this if your have a CGA Driver"); });
    Script().PushKey(key::AltF, shift::Alt);  // Disk File, from the Display group
    Check([&] {
        // Offset 3 is the blank before the mark, and row 12 of the box is the Disk File line.
        ExpectPicture(Left + 3, Top + 12, {" (*) Disk File"});
        EXPECT_EQ(Status(), " [Tab] Next | Write output to a Disk file");
    });
    Script().PushKey(key::AltV, shift::Alt);
    Script().PushKey(key::AltP, shift::Alt);  // the Printer label
    // The letter of an item chooses it, while the letter of a label only moves the focus: VGA
    // stays marked, and the Printer group still has DotMatrix, as loaded.
    Check([&] {
        ExpectPicture(Left + 3, Top + 3, {" (*) VGA"});
        EXPECT_EQ(Status(), " [Tab] Next | Print on a Dot Matrix Printer");
    });
    // Help shares the letter H; within the Printer group it is the group's.
    Script().PushKey(key::AltH, shift::Alt);
    Check([&] {
        ExpectPicture(Left + 3, Top + 7, {" (*) HP Laser"});
        EXPECT_EQ(Status(), " [Tab] Next | Print on a Laser Printer");
    });
    EnterPressesHelp();
    Keys({key::Esc});
    Check([&] {
        EXPECT_FALSE(DialogShown());
        // By now VGA, HP Laser and Disk File are marked in the dialog. Esc drops all three, and
        // the options keep the values set at the start.
        EXPECT_EQ(Options().Display, DisplayCga);
        EXPECT_EQ(Options().Printer, PrinterDotMatrix);
        EXPECT_EQ(Options().OutputPort, PortLpt2);
    });
    Finish();
}

}  // namespace
}  // namespace atrel::testing
