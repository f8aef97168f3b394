/*
 * Runs dialogs on the headless terminal and checks how they end: the command the run returns,
 * whether the data record is written back, and what stays open after a refusal. A test queues
 * keys, mouse reports and checkpoints in the driver first and then starts the modal loop, which
 * reads them in order, so a checkpoint is where an open dialog can be inspected. Tests that call
 * RunModalView destroy the dialog themselves; after RunDialog the dialog is not touched again.
 * Screen positions depend on the dialog being centred, so a change of layout moves them.
 */
#include "framework/dialogs/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/command_set.h"
#include "framework/core/keys.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog_test_app.h"
#include "framework/dialogs/filter_validator.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/radio_buttons.h"

namespace atrel {
namespace {

using dlgtest::DialogAppTest;

// Neither the blank nor the dot is in the set. The refusal tests need the blank to be missing: it
// is what makes "a b" invalid.
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!\"#$%&";

// A dialog that records every command it is handed.
class RecordingDialog : public Dialog {
  public:
    using Dialog::Dialog;
    void OnEvent(Event& e) override {
        // Recorded before the base class sees the event, because the base gets it by reference and
        // may change it. A command that does not end the dialog is visible here.
        if (e.what == evt::Command) commands.push_back(e.command);
        Dialog::OnEvent(e);
    }
    bool Saw(uint16_t command) const {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
    std::vector<uint16_t> commands;
};

// The editor options layout: an extension line, Yes/No radio buttons, OK, Cancel and the
// default Help button. Centred on the 80x23 desktop it stands at screen (20,5).
struct OptionsDialog {
    // On the heap because the view tree outlives this helper's scope; the helper itself holds
    // plain pointers and frees nothing.
    RecordingDialog* dialog = new RecordingDialog(Rect(0, 0, 40, 14), "Editor Options");
    InputLine* line =
        new InputLine(Rect(30, 2, 35, 3), 3, std::make_unique<FilterValidator>(kLetters));
    RadioButtons* radio = new RadioButtons(Rect(17, 8, 35, 9), {"Yes", "No"});
    OptionsDialog() {
        dialog->options |= opt::Centered;
        // The order of insertion matters twice: the record holds the line's text first and the
        // radio value second, and Tab from the radio buttons is expected to reach OK.
        dialog->Add(line);
        dialog->Add(new Label(Rect(2, 2, 29, 3), "~D~efault Extension", line));
        dialog->Add(radio);
        dialog->Add(new Label(Rect(2, 8, 16, 9), "Backup ~F~ile", radio));
        dialog->Add(new Button(Rect(3, 11, 11, 13), "O~K~", cmd::Ok));
        dialog->Add(new Button(Rect(14, 11, 24, 13), "~C~ancel", cmd::Cancel));
        dialog->Add(new Button(Rect(27, 11, 36, 13), "~H~elp", cmd::Help, true));
        // The extension line must have the focus from the start, since the scripts type letters or
        // press Enter without moving there first.
        dialog->FocusFirstControl();
    }
};

// The button starts at (3,11) in the dialog, so its face starts at screen (20+3, 5+11) = (23,16);
// this is one column further in.
constexpr Point kOkFace{24, 16};    // screen cell inside the OK button's face
constexpr Point kCloseIcon{23, 5};  // the middle of the close icon

class DialogEnding : public DialogAppTest {};

TEST_F(DialogEnding, RecordIsCopiedBackUnlessItEndsWithCancel) {
    struct Case {
        const char* name;
        std::function<void(dlgtest::ScriptedDriver&)> script;
        uint16_t result;
        DataRecord record;
    };
    // The letters replace the selected "txt", Alt+F jumps to the radio buttons through their
    // label, and Right moves from Yes (0) to No (1). Both fields therefore differ from the
    // starting record.
    auto typing = [](dlgtest::ScriptedDriver& d) {
        d.Key('d').Key('o').Key('c').Key(key::AltF).Key(key::Right);
    };
    const DataRecord before{std::string("txt"), uint16_t{0}};
    const DataRecord after{std::string("doc"), uint16_t{1}};
    const Case cases[] = {
        {"OK by hot letter",
         [&](auto& d) {
             typing(d);
             d.Key(key::AltK);
         },
         cmd::Ok, after},
        {"OK by click",
         [&](auto& d) {
             typing(d);
             d.Click(kOkFace);
         },
         cmd::Ok, after},
        {"Enter on the focused OK",
         [&](auto& d) {
             typing(d);
             d.Key(key::Tab).Key(key::Enter);
         },
         cmd::Ok, after},
        {"Space on the focused OK",
         [&](auto& d) {
             typing(d);
             d.Key(key::Tab).Key(' ');
         },
         cmd::Ok, after},
        {"Esc",
         [&](auto& d) {
             typing(d);
             d.Key(key::Esc);
         },
         cmd::Cancel, before},
        {"Cancel button",
         [&](auto& d) {
             typing(d);
             d.Key(key::AltC);
         },
         cmd::Cancel, before},
        {"close icon",
         [&](auto& d) {
             typing(d);
             d.Click(kCloseIcon);
         },
         cmd::Cancel, before},
        {"close command",
         [&](auto& d) {
             typing(d);
             // Posted from inside the running loop, so the command arrives after the typing. The
             // run still has to return Cancel, not Close.
             d.Checkpoint(
                 [] { Application::Current()->PostEvent(Event::MakeCommand(cmd::Close)); });
         },
         cmd::Cancel, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, because RunDialog has finished with the previous one.
        OptionsDialog built;
        c.script(driver);
        DataRecord record = before;
        EXPECT_EQ(RunDialog(built.dialog, &record), c.result);
        EXPECT_EQ(record, c.record);
        // Leftover steps would mean the dialog ended too early, and they would be read by the next
        // case's dialog.
        EXPECT_TRUE(driver.Done());
    }
}

// Help is the default button, so Enter in a control that has no use for it sends Help. The dialog
// stays modal and the focus stays put; Esc is needed to finish the run.
TEST_F(DialogEnding, EnterInAControlPressesTheDefaultHelpWhichDoesNotEndIt) {
    OptionsDialog built;
    RecordingDialog* dialog = built.dialog;
    driver.Key(key::Enter)
        .Checkpoint([&] {
            EXPECT_TRUE(dialog->Saw(cmd::Help));
            EXPECT_TRUE(dialog->Has(state::Modal));
            EXPECT_TRUE(built.line->Focused());
        })
        .Key(key::AltF)  // in the radio buttons too
        .Key(key::Enter)
        .Checkpoint([&] {
            EXPECT_EQ(std::count(dialog->commands.begin(), dialog->commands.end(), cmd::Help), 2);
        })
        .Key(key::Esc);
    EXPECT_EQ(app.RunModalView(dialog), cmd::Cancel);
    DestroyView(dialog);
}

// The hot letters work without Alt here because no input line takes them as text. Command 300 is
// registered with AddEndCommand and 301 is not, which is the whole difference between Retry and
// Skip.
TEST_F(DialogEnding, AnswerCommandsEndItAndOthersDoNot) {
    struct Case {
        uint16_t key;
        uint16_t result;
    };
    // Yes and No end it, Help and an unregistered command do not (Esc ends those runs), a
    // registered command of its own does.
    const Case cases[] = {
        {'y', cmd::Yes}, {'n', cmd::No}, {'r', 300}, {'h', cmd::Cancel}, {'s', cmd::Cancel}};
    for (const auto& c : cases) {
        auto* dialog = new RecordingDialog(Rect(0, 0, 60, 8), "Confirm");
        dialog->Add(new Button(Rect(2, 4, 12, 6), "~Y~es", cmd::Yes));
        dialog->Add(new Button(Rect(14, 4, 24, 6), "~N~o", cmd::No));
        dialog->Add(new Button(Rect(26, 4, 36, 6), "~H~elp", cmd::Help));
        dialog->Add(new Button(Rect(38, 4, 48, 6), "~R~etry", 300));
        dialog->Add(new Button(Rect(50, 4, 58, 6), "~S~kip", 301));
        dialog->AddEndCommand(300);
        dialog->FocusFirstControl();
        driver.Key(c.key);
        // Queued just for the runs that stay open. Without it their loop would run out of script;
        // in the other cases it would be left over and cancel the next dialog.
        if (c.result == cmd::Cancel) driver.Key(key::Esc);
        EXPECT_EQ(app.RunModalView(dialog), c.result) << char(c.key);
        // Shows that the button really fired: for 'h' and 's' the result is Cancel whether or not
        // the letter did anything.
        EXPECT_TRUE(dialog->Saw(c.key == 'h' ? cmd::Help : c.key == 's' ? 301 : c.result));
        DestroyView(dialog);
    }
}

// The record puts the bad text into the line without passing the filter, so the check happens when
// OK asks to end. The error box runs its own loop but reads the same script, so the checkpoint
// after Alt+K sees the box and the next Enter closes it.
TEST_F(DialogEnding, InvalidTextShowsTheErrorBoxAndKeepsTheDialogOpen) {
    OptionsDialog built;
    RecordingDialog* dialog = built.dialog;
    // "a b" came from elsewhere (a history list): the blank is outside the filter.
    DataRecord record{std::string("a b"), uint16_t{1}};
    // Moves the focus away first; otherwise the later check that the refusing line has the focus
    // would prove nothing.
    driver.Key(key::AltF)
        .Key(key::AltK)
        .Checkpoint([&] {
            // The framework's own box, centred on the desktop, over the dialog.
            const ScreenBuffer& s = app.Screen();
            EXPECT_NE(s.RowText(8).find(" Error "), std::string::npos);
            EXPECT_EQ(s.RowText(10).substr(23, 35), "    Invalid character in input     ");
            EXPECT_EQ(s.RowText(14).substr(35, 10), "   OK    \xDC");
            EXPECT_TRUE(dialog->Has(state::Modal));
        })
        .Key(key::Enter)  // OK in the error box
        .Checkpoint([&] {
            EXPECT_TRUE(dialog->Has(state::Modal));
            EXPECT_TRUE(built.line->Focused());  // the refusing line has the focus
            EXPECT_EQ(built.line->Text(), "a b");
        })
        .Key(key::Esc);
    EXPECT_EQ(RunDialog(dialog, &record), cmd::Cancel);
    // The text is the same as before, so this shows that neither the refusal nor the Esc altered
    // the record.
    EXPECT_EQ(record, (DataRecord{std::string("a b"), uint16_t{1}}));
    EXPECT_TRUE(driver.Done());
}

// A refusal must leave the dialog usable: the same OK that failed on "a b" succeeds once the text
// is "x". The first Enter goes to the default Help, which passes although the text is invalid at
// that moment.
TEST_F(DialogEnding, FixedTextEndsAfterTheRefusal) {
    OptionsDialog built;
    DataRecord record{std::string("a b"), uint16_t{0}};
    driver
        .Key(key::Enter)  // Help: no validation, nothing shown
        .Key(key::AltK)   // refused: the error box
        .Key(key::Enter)  // closes the box
        .Key('x')         // the line has the focus with all selected: typing replaces it
        .Key(key::AltK);
    EXPECT_EQ(RunDialog(built.dialog, &record), cmd::Ok);
    EXPECT_EQ(record, (DataRecord{std::string("x"), uint16_t{0}}));
}

// Press, move and release are separate steps so that the picture can be checked between them. The
// release point (40,20) lies below the dialog, which ends at row 18, so the button must spring
// back and send nothing.
TEST_F(DialogEnding, ClickActsOnlyWhenReleasedOnTheButton) {
    OptionsDialog built;
    RecordingDialog* dialog = built.dialog;
    // Bound before the run and read in the checkpoints, so it has to refer to the live screen.
    const ScreenBuffer& s = app.Screen();
    driver.Buttons(kOkFace, 1)
        .Checkpoint([&] {
            // Pressed: the face moves right by one and the shadow goes.
            EXPECT_EQ(s.RowText(16).substr(23, 8), "   OK   ");
            EXPECT_EQ(s.RowText(17).substr(23, 8), "        ");
        })
        .Move({40, 20}, 1)
        .Checkpoint([&] { EXPECT_EQ(s.RowText(16).substr(23, 8), "  OK   \xDC"); })
        .Buttons({40, 20}, 0)
        .Checkpoint([&] { EXPECT_FALSE(dialog->Saw(cmd::Ok)); })
        .Key(key::Esc);
    EXPECT_EQ(app.RunModalView(dialog), cmd::Cancel);
    DestroyView(dialog);
}

TEST_F(DialogEnding, ButtonOfADisabledCommandWakesWhenTheCommandIsEnabled) {
    // Disabled before the button is built. Enabling the command later does not wake the button by
    // itself: the change is announced in an idle turn, hence the Idle step before the second 'y'.
    DisableCommand(cmd::Yes);
    auto* dialog = new RecordingDialog(Rect(0, 0, 40, 8), "Confirm");
    auto* yes = new Button(Rect(2, 4, 12, 6), "~Y~es", cmd::Yes);
    dialog->Add(yes);
    dialog->Add(new Button(Rect(14, 4, 24, 6), "~N~o", cmd::No));
    driver
        .Idle()  // the set without Yes is announced
        .Key('y')
        .Checkpoint([&] {
            EXPECT_FALSE(dialog->Saw(cmd::Yes));
            EXPECT_TRUE(yes->Has(state::Disabled));
            EnableCommand(cmd::Yes);
        })
        .Idle()  // idle announces the changed set
        .Checkpoint([&] { EXPECT_FALSE(yes->Has(state::Disabled)); })
        .Key('y');
    EXPECT_EQ(app.RunModalView(dialog), cmd::Yes);
    DestroyView(dialog);
    // If the first 'y' had ended the run, the checkpoint that enables Yes would not have been
    // reached; this leaves the command enabled either way.
    EnableCommand(cmd::Yes);
}

// A control that refuses insertion.
class Refusing : public View {
  public:
    Refusing() : View(Rect(1, 1, 2, 2)) {}
    void Paint(Canvas&) override {}
    // Refuses cmd::Valid alone, so any other command would be let through and the refusal can come
    // from no other check.
    bool IsValid(uint16_t command) override { return command != cmd::Valid; }
};

// The script is empty on purpose: if the dialog were run after all, its loop would find nothing to
// read and the driver would throw, so a returned Cancel means that no loop waited for input. The
// record must keep its text.
TEST_F(DialogEnding, DialogRefusingInsertionIsNotRun) {
    auto* dialog = new Dialog(Rect(0, 0, 40, 8), "");
    dialog->Add(new Refusing);
    DataRecord record{std::string("kept")};
    EXPECT_EQ(RunDialog(dialog, &record), cmd::Cancel);
    EXPECT_EQ(record, DataRecord{std::string("kept")});
}

}  // namespace
}  // namespace atrel
