// The Editor Options dialog in the running program: its picture and focus, the status line
// as the focus moves, data in and out, the normalisation and MakeBackups on every way of
// closing, the extension filter, Enter pressing Help, and the dialog that cannot be shown.

#include <gmock/gmock.h>

#include "framework/dialogs/input_line.h"
#include "framework/memory/memory_budget.h"
#include "options/editor_options_dialog.h"
#include "options_screen.h"
#include "program/help_contexts.h"

namespace atrel::testing {
namespace {

// 40 by 14, centred on the 80 by 23 desktop.
constexpr int Left = 20;
// The menu bar takes screen row 0, so the desktop starts at row 1: (23 - 14) / 2 rounds down to 4,
// plus 1 gives 5.
constexpr int Top = 5;

class EditorOptionsScreen : public OptionsScreen {
  protected:
    // FindRow gives -1 when the text is nowhere on the screen, so a dialog drawn on any row but
    // Top also counts as not shown.
    bool DialogShown() const { return FindRow(" Editor Options ") == Top; }
};

TEST_F(EditorOptionsScreen, LayoutAndInitialFocus) {
    StartProgram();
    Open('e');
    Check([&] {
        // Each row is compared only over the length of its string. The third one stops after 30
        // cells, just before the input field, because the focused field is drawn differently; its
        // text is checked once Tab has moved the focus away.
        ExpectPicture(Left, Top,
                      {
                          "+=[#]======= Editor Options ===========+",
                          "|                                      |",
                          "|  Default Extension          ",  // the focused field: below
                          "|                                      |",
                          "|  Transliteration Extension   tam     |",
                          "|                                      |",
                          "|  Backup Extension            bak     |",
                          "|                                      |",
                          "|  Backup File    (*) Yes  ( ) No      |",
                          "|                                      |",
                          "|                                      |",
                          "|    OK   _    Cancel  _     Help  _   |",
                          "|   ^^^^^^^    ^^^^^^^^^    ^^^^^^^^   |",
                          "+======================================+",
                      });
        EXPECT_TRUE(dynamic_cast<InputLine*>(App().FocusedView()) != nullptr);
        EXPECT_EQ(App().FocusedView()->helpContext, hcDefaultExtension);
    });
    // Once the focus has moved on, the first field shows its whole text from column 1.
    Keys({key::Tab});
    // Column 30 of the dialog is where the third picture row above broke off, so the two checks
    // together cover the whole row.
    Check([&] { ExpectPicture(Left + 30, Top + 2, {" txt "}); });
    Keys({key::Esc});
    Check([&] { EXPECT_FALSE(DialogShown()); });
    Finish();
}

TEST_F(EditorOptionsScreen, StatusLineFollowsTheFocus) {
    // A key of 0 stands for the state right after opening, before anything is pressed. The steps
    // build on each other: Right and Left move inside the radio group and change its hint, three
    // Tabs cross the buttons, the next wraps round to the first field, and ShiftTab wraps back to
    // the last button.
    struct Step {
        uint16_t key;
        const char* status;
    } steps[] = {
        {0, " [Tab] Next | Type the Default extension to be used"},
        {key::Tab, " [Tab] Next | Type the Extension for the Transliterated File"},
        {key::Tab, " [Tab] Next | Type the Extension for Back up files"},
        {key::Tab, " [Tab] Next | Select Yes to Back up your files"},
        {key::Right, " [Tab] Next | WARNING : Your files will NOT be Backed up"},
        {key::Left, " [Tab] Next | Select Yes to Back up your files"},
        // The buttons have no context of their own: the dialog's keys, no hint.
        {key::Tab, " [Tab] Next Field | [Esc] Cancel | [Enter] Select Highlighted"},
        {key::Tab, " [Tab] Next Field | [Esc] Cancel | [Enter] Select Highlighted"},
        {key::Tab, " [Tab] Next Field | [Esc] Cancel | [Enter] Select Highlighted"},
        {key::Tab, " [Tab] Next | Type the Default extension to be used"},
        {key::ShiftTab, " [Tab] Next Field | [Esc] Cancel | [Enter] Select Highlighted"},
    };
    StartProgram();
    Open('e');
    for (const Step& s : steps) {
        if (s.key != 0) Keys({s.key});
        // The check is only queued here and runs when Finish plays the script, after the loop has
        // ended, so it takes its own copy of the step.
        Check([&, s] { EXPECT_EQ(Status(), s.status) << "after key " << std::hex << s.key; });
    }
    Keys({key::Esc});
    Finish();
}

TEST_F(EditorOptionsScreen, OkStoresTheFieldsNormalised) {
    StartProgram();
    Open('e');
    // Capitals are typed on purpose: the record must end up with "doc" and "bk1", which shows that
    // OK lowers the case.
    Script().PushText("DOC");    // replaces the selected "txt"
    Keys({key::Tab, key::Del});  // empties the transliteration extension
    Keys({key::Tab});
    Script().PushText("Bk1");
    Keys({key::Tab, key::Right});  // Backup File: No
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(Options().DefaultExtension, "doc");
        EXPECT_EQ(Options().TransliterationExtension, "tam") << "empty takes its default";
        EXPECT_EQ(Options().BackupExtension, "bk1");
        EXPECT_EQ(Options().BackupFiles, BackupNo);
        EXPECT_FALSE(MakeBackups());
    });
    // And back: the dialog shows what was stored.
    Open('e');
    Check([&] {
        ExpectPicture(Left + 30, Top + 4, {" tam "});
        ExpectPicture(Left + 17, Top + 8, {" ( ) Yes  (*) No"});
    });
    // The last Tab matters: Enter presses OK only while that button has the focus, whereas in a
    // field or the group it would press Help.
    Keys({key::Tab, key::Tab, key::Tab, key::Left, key::Tab, key::Enter});  // Enter on OK
    Check([&] {
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(Options().BackupFiles, BackupYes);
        EXPECT_TRUE(MakeBackups());
    });
    Finish();
}

TEST_F(EditorOptionsScreen, EveryCancelDiscardsTheEditsYetNormalises) {
    struct Way {
        const char* name;
        std::function<void()> cancel;
    };
    // Each entry queues its own input when called, so the loop below can play the same edits
    // before every way of cancelling.
    std::vector<Way> ways = {
        {"Esc", [&] { Keys({key::Esc}); }},
        {"Cancel button", [&] { Script().PushKey(key::AltC, shift::Alt); }},
        {"close icon",
         [&] {
             // Column 3 of the frame "+=[#]=" is the icon itself. The click needs both events, the
             // button going down (1) and coming up (0).
             Script().PushMouse(InputEvent::Kind::MouseButton, Left + 3, Top, 1);
             Script().PushMouse(InputEvent::Kind::MouseButton, Left + 3, Top, 0);
         }},
    };
    StartProgram();
    for (const Way& way : ways) {
        // These values are not in normal form, so the outcome tells the two effects apart: "TXT"
        // must become "txt" through normalising, while the typed "zz" must leave no trace.
        SetOptions([](ShellOptions& o) {
            o.DefaultExtension = "TXT";
            o.TransliterationExtension = "";
            o.BackupExtension = "Bak";
            o.BackupFiles = BackupNo;  // MakeBackups still says yes until the dialog closes
        });
        // Changing the record alone leaves the MakeBackups flag as it was. This must hold first,
        // or the false expected after closing would prove nothing.
        Check([] { ASSERT_TRUE(MakeBackups()); });
        Open('e');
        Script().PushText("zz");
        Keys({key::Tab, key::Tab, key::Tab, key::Left});  // Backup File: Yes
        way.cancel();
        // BackupFiles stays BackupNo although the group was switched to Yes, and MakeBackups now
        // follows the stored value, not the one picked in the dialog.
        Check([&, name = way.name] {
            EXPECT_FALSE(DialogShown()) << name;
            EXPECT_EQ(Options().DefaultExtension, "txt") << name;
            EXPECT_EQ(Options().TransliterationExtension, "tam") << name;
            EXPECT_EQ(Options().BackupExtension, "bak") << name;
            EXPECT_EQ(Options().BackupFiles, BackupNo) << name;
            EXPECT_FALSE(MakeBackups()) << name;
        });
        // Closing has just turned the flag off, and setting BackupFiles alone would not turn it on
        // again. Without SetMakeBackups the assertion at the start of the next pass would fail.
        SetOptions([](ShellOptions& o) {
            o.BackupFiles = BackupYes;
            SetMakeBackups();
        });
    }
    Finish();
}

TEST_F(EditorOptionsScreen, FilterRefusesTypedAndStoredCharacters) {
    StartProgram();
    // A damaged Atrel.CFG can bring in what the filter would never let be typed.
    SetOptions([](ShellOptions& o) { o.BackupExtension = "b-k"; });
    Open('e');
    // The blank, '.', '-', '_' and '~' are dropped one by one as they are typed, and the letters
    // around them still get in.
    Script().PushText("a b.c-_~");  // only a, b and c pass
    Check([&] {
        auto* line = dynamic_cast<InputLine*>(App().FocusedView());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Text(), "abc");
    });
    // The filter acts on typing, not on text loaded from the record, so "b-k" sits in its field
    // until OK checks it.
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_GE(FindRow("Invalid character in input"), 0) << ScreenText();
        EXPECT_TRUE(DialogShown());
    });
    Keys({key::Enter});  // closes the error box; the refused field has the focus
    Check([&] {
        EXPECT_EQ(FindRow("Invalid character in input"), -1);
        EXPECT_TRUE(DialogShown());
        // The focus has moved from the first field, where the typing was done, to the one holding
        // "b-k".
        EXPECT_EQ(App().FocusedView()->helpContext, hcBackupExtension);
        // The first field holds a valid "abc" by now, yet the record is unchanged: one refused
        // field keeps all of them from being stored.
        EXPECT_EQ(Options().DefaultExtension, "txt") << "nothing copied back";
    });
    // The refused text is replaced as a whole, since the result is "bk" with nothing left of
    // "b-k".
    Script().PushText("BK");
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(Options().DefaultExtension, "abc");
        EXPECT_EQ(Options().BackupExtension, "bk");
    });
    Finish();
}

TEST_F(EditorOptionsScreen, EnterInAFieldOrTheGroupPressesHelp) {
    StartProgram();
    Open('e');
    // Gives the dialog an unsaved edit, so that the "txt" expected after Esc shows that pressing
    // Help stored nothing.
    Script().PushText("x");
    EnterPressesHelp();
    Keys({key::Tab, key::Tab, key::Tab});  // the Backup File group
    EnterPressesHelp();
    Keys({key::Esc});
    Check([&] {
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(Options().DefaultExtension, "txt");
    });
    Finish();
}

TEST_F(EditorOptionsScreen, ADialogThatCannotBeShownStillNormalises) {
    StartProgram();
    SetOptions([](ShellOptions& o) {
        o.DefaultExtension = "";
        o.BackupFiles = BackupNo;
    });
    Check([&] {
        // Leaves only half of the safety reserve free above what is in use, too little for the
        // dialog to be shown. The dialog is run directly from the same check, so nothing comes
        // between the two.
        memory::SetGeneralBudget(memory::GeneralInUse() + memory::SafetyReserve / 2);
        RunEditorOptionsDialog();
    });
    Check([&] {
        EXPECT_GE(FindRow("Not enough memory available"), 0) << ScreenText();
        EXPECT_FALSE(DialogShown());
    });
    Keys({key::Enter});
    Check([&] {
        // The lowered budget would otherwise stay in force for whatever runs afterwards.
        memory::SetGeneralBudget(memory::DefaultGeneralBudget);
        // The empty extension has taken its default and the flag follows BackupNo, just as after a
        // cancel, though no dialog was ever open.
        EXPECT_EQ(Options().DefaultExtension, "txt");
        EXPECT_FALSE(MakeBackups());
    });
    Finish();
}

}  // namespace
}  // namespace atrel::testing
