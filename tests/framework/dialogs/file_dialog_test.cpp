/*
 * Exercises the file dialog against a real scratch directory: what it lists, how typed names,
 * masks and directories are resolved, which buttons it offers and what it returns. The fixture
 * fills the directory and makes it current before a dialog is built, because the dialog takes its
 * listing from there. Most behaviour is checked in checkpoints queued before RunDialog, since the
 * dialog is not touched after the run. A fake clock and a history cleared around each test keep
 * timing and earlier names from leaking in. The last test needs no application and checks the
 * information pane's text alone.
 */
#include "framework/dialogs/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/clock.h"
#include "framework/core/keys.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog_test_app.h"
#include "framework/dialogs/file_info_pane.h"
#include "framework/dialogs/file_list.h"
#include "framework/dialogs/history_store.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/terminal/cp437.h"
#include "platform/scratch_directory.h"

namespace atrel {
namespace {

using Names = std::vector<std::string>;

// Keeps the order of the list, so comparisons check sorting as well as content. The slash added to
// directories tells them from files of the same name: ".." becomes "../".
Names ListedNames(const FileDialog& dialog) {
    Names names;
    for (const FileEntry& e : dialog.Files()->Entries())
        names.push_back(e.directory ? e.name + "/" : e.name);
    return names;
}

// Cells of a screen row as UTF-8, for pictures that read like the screen.
std::string Utf8Row(const ScreenBuffer& screen, int y, int x, int width) {
    // The width counts cells, not bytes: one cell such as a frame corner becomes several bytes of
    // UTF-8.
    std::string out;
    for (int i = x; i < x + width; ++i) out += cp437::Utf8Of(screen.At(i, y).ch);
    return out;
}

// Searches row by row, so text that wraps onto a second row is not found; the messages looked for
// here must fit on one.
bool ScreenShows(const ScreenBuffer& screen, const std::string& text) {
    for (int y = 0; y < screen.Height(); ++y)
        if (screen.RowText(y).find(text) != std::string::npos) return true;
    return false;
}

// A dialog that records the commands it is handed.
class RecordingFileDialog : public FileDialog {
  public:
    using FileDialog::FileDialog;
    void OnEvent(Event& e) override {
        // Taken down before the base class handles the event, so that Help, which leaves the
        // dialog open, can be checked later.
        if (e.what == evt::Command) commands.push_back(e.command);
        FileDialog::OnEvent(e);
    }
    std::vector<uint16_t> commands;
};

// A scratch directory made current:
//   a.txt ("hello")  B.TXT  c.doc  notes.Txt  story.TAM  .hidden.txt  Docs/  sub/inner.txt
// The dialog, 56 by 19, is centred on the 80x23 desktop at screen (12,3): the name line at
// screen row 6, the list's two columns at x 15 and 34 from row 9, the buttons' faces from
// x 55 on rows 6, 9, 12.
class FileDialogTest : public dlgtest::DialogAppTest {
  protected:
    // Runs after the base fixture has initialised the application. The history is shared by the
    // whole program, so it is emptied here and again in the destructor.
    FileDialogTest() {
        InstallClock(&clock);
        SharedHistory().Clear();
        scratch.WriteFile("a.txt", "hello");
        // The mixed case of the names tests matching and sorting without regard to case;
        // .hidden.txt fits "*.txt" but must not be listed.
        for (const char* name : {"B.TXT", "c.doc", "notes.Txt", "story.TAM", ".hidden.txt"})
            scratch.WriteFile(name, "");
        scratch.MakeDirectory("Docs");
        scratch.MakeDirectory("sub");
        scratch.WriteFile("sub/inner.txt", "");
        // Has to come before any dialog is built, as a dialog lists the current directory when
        // constructed.
        scratch.Enter();
    }
    ~FileDialogTest() override {
        // The clock is a member and is destroyed after this body, so it must be uninstalled first
        // or a dangling pointer would stay behind.
        InstallClock(nullptr);
        SharedHistory().Clear();
    }
    RecordingFileDialog* OpenDialog(uint16_t options = FileDialog::OpenButton |
                                                       FileDialog::HelpButton) {
        // 100 is the history list the tests read back through SharedHistory.
        return new RecordingFileDialog("*.txt", "Open a file", "~N~ame", options, 100);
    }
    void Later() {
        // Queued as a script step, so time moves when the loop gets there and not while the script
        // is written. It separates a click from earlier ones; the two clicks of the double-click
        // case have no such step between them.
        driver.Checkpoint([this] { clock.Advance(1000); });
    }
    testing::ScratchDirectory scratch;
    FakeClock clock;
};

// Files come first, sorted without case, then "..", then the other directories, which appear
// whatever the mask: "*.none" still lists all three. "?.TXT" takes exactly one character before
// the dot, so it finds a.txt and B.TXT but not notes.Txt.
TEST_F(FileDialogTest, ListsFilesByMaskWithoutCaseThenTheDirectories) {
    struct Case {
        const char* mask;
        Names names;
    };
    const Case cases[] = {
        {"*.txt", {"a.txt", "B.TXT", "notes.Txt", "../", "Docs/", "sub/"}},
        {"*.*", {"a.txt", "B.TXT", "c.doc", "notes.Txt", "story.TAM", "../", "Docs/", "sub/"}},
        {"*.tam", {"story.TAM", "../", "Docs/", "sub/"}},
        {"?.TXT", {"a.txt", "B.TXT", "../", "Docs/", "sub/"}},
        {"*.none", {"../", "Docs/", "sub/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // Not run: the constructor alone has to produce the listing and fill the name line.
        FileDialog dialog(c.mask, "Open a file", "~N~ame", FileDialog::OpenButton, 100);
        EXPECT_EQ(dialog.Directory(), scratch.Path());
        EXPECT_EQ(ListedNames(dialog), c.names);
        EXPECT_EQ(dialog.NameLine()->Text(), c.mask);
    }
    // The root has no "..".
    FileDialog root("*.*", "Open", "~N~ame", 0, 100);
    root.ListDirectory("/", "*.*");
    const Names names = ListedNames(root);
    EXPECT_EQ(std::count(names.begin(), names.end(), "../"), 0);
    // Relies on a "tmp" directory at the root, and shows that the root was really listed and not
    // just left empty.
    EXPECT_NE(std::find(names.begin(), names.end(), "tmp/"), names.end());
}

// The 16 quoted rows are screen rows 3 to 18. The information pane below them contains the scratch
// path, which changes, so rows 19 and 20 are checked through the pane's own text.
TEST_F(FileDialogTest, Picture) {
    auto* dialog = OpenDialog();
    driver.Checkpoint([&] {
        const ScreenBuffer& s = app.Screen();
        const std::vector<std::string> want = {
            "╔═[■]════════════════ Open a file ═════════════════════╗",
            "║                                                      ║",
            "║  Name                                                ║",
            "║   *.txt                             ▐↓▌     Open   ▄ ║",
            "║                                           ▀▀▀▀▀▀▀▀▀▀ ║",
            "║  Files                                               ║",
            "║   a.txt            │                       Cancel  ▄ ║",
            "║   B.TXT            │                      ▀▀▀▀▀▀▀▀▀▀ ║",
            "║   notes.Txt        │                                 ║",
            "║   ../              │                        Help   ▄ ║",
            "║   Docs/            │                      ▀▀▀▀▀▀▀▀▀▀ ║",
            "║   sub/             │                                 ║",
            "║                    │                                 ║",
            "║                    │                                 ║",
            "║  ◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►              ║",
            "║                                                      ║",
        };
        for (size_t row = 0; row < want.size(); ++row)
            EXPECT_EQ(Utf8Row(s, 3 + static_cast<int>(row), 12, 56), want[row]) << "row " << row;
        // The information pane: the directory and wildcard, then the focused entry.
        EXPECT_EQ(s.RowText(19).substr(13, 54), dialog->InfoPane()->FirstRow());
        // One leading blank and the five characters of "*.txt" make the 6. The path has to be
        // short enough for the pane, because a longer one loses its beginning.
        EXPECT_EQ(dialog->InfoPane()->FirstRow().substr(0, scratch.Path().size() + 6),
                  " " + scratch.Path() + "*.txt");
        // The list already has a current entry, its first, although the focus is still on the name
        // line.
        EXPECT_EQ(dialog->InfoPane()->SecondRow().substr(0, 8), " a.txt  ");
        EXPECT_EQ(s.At(13, 19).attr, dlgtest::Gray(palette::dlg::InformationPane));
    });
    driver.Key(key::Esc);
    EXPECT_EQ(RunDialog(dialog), cmd::Cancel);
    EXPECT_TRUE(driver.Done());
}

TEST_F(FileDialogTest, TypingADirectoryOrAMaskListsItAndKeepsTheDialogOpen) {
    auto* dialog = OpenDialog();
    driver.PushText("sub\r");
    driver.Checkpoint([&] {
        EXPECT_TRUE(dialog->Has(state::Modal));
        EXPECT_EQ(dialog->Directory(), scratch / "sub/");
        EXPECT_EQ(ListedNames(*dialog), (Names{"inner.txt", "../"}));
        EXPECT_EQ(dialog->NameLine()->Text(), "*.txt");
        EXPECT_EQ(dialog->InfoPane()->FirstRow().substr(1, scratch.Path().size() + 9),
                  scratch.Path() + "sub/*.txt");
    });
    driver.PushText("..\r");
    driver.Checkpoint([&] { EXPECT_EQ(dialog->Directory(), scratch.Path()); });
    driver.PushText("*.doc\r");
    driver.Checkpoint([&] {
        EXPECT_TRUE(dialog->Has(state::Modal));
        EXPECT_EQ(dialog->Wildcard(), "*.doc");
        EXPECT_EQ(ListedNames(*dialog), (Names{"c.doc", "../", "Docs/", "sub/"}));
        EXPECT_EQ(dialog->NameLine()->Text(), "*.doc");
    });
    driver.PushText("sub/*.TXT\r");
    driver.Checkpoint([&] {
        EXPECT_EQ(dialog->Directory(), scratch / "sub/");
        // The wildcard keeps the case in which it was typed, yet still matches inner.txt.
        EXPECT_EQ(dialog->Wildcard(), "*.TXT");
        EXPECT_EQ(ListedNames(*dialog), (Names{"inner.txt", "../"}));
    });
    driver.Key(key::Esc);
    EXPECT_EQ(RunDialog(dialog), cmd::Cancel);
    EXPECT_TRUE(driver.Done());
}

// However the file is chosen, the record and the history both get the full name. The file need not
// exist: new.txt is accepted and its blanks are dropped.
TEST_F(FileDialogTest, ChoosingReturnsTheFullName) {
    struct Case {
        const char* name;
        std::function<void()> script;
        std::string full;
        // Set for the double click, which ends the dialog on the second press and leaves the
        // matching release in the script.
        bool endsOnAPress = false;  // the release comes after the dialog has gone
    };
    const Case cases[] = {
        {"typed name", [&] { driver.PushText("a.txt\r"); }, scratch / "a.txt"},
        {"in a subdirectory", [&] { driver.PushText("sub\rinner.txt\r"); },
         scratch / "sub/inner.txt"},
        {"a new file, blanks trimmed", [&] { driver.PushText("  new.txt \r"); },
         scratch / "new.txt"},
        {"dots resolved", [&] { driver.PushText("sub/../B.TXT\r"); }, scratch / "B.TXT"},
        {"absolute", [&] { driver.PushText(scratch / "c.doc\r"); }, scratch / "c.doc"},
        {"Enter in the list", [&] { driver.Key(key::Tab).Key(key::Down).Key(key::Enter); },
         scratch / "B.TXT"},
        {"double click in the list",
         [&] {
             // The list starts at screen row 9, so row 11 is its third entry, notes.Txt.
             driver.Click({17, 11});
             driver.Click({17, 11});
         },
         scratch / "notes.Txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that entry 0 can come from this run alone.
        SharedHistory().Clear();
        Later();
        c.script();
        DataRecord record{std::string()};
        EXPECT_EQ(RunDialog(OpenDialog(), &record), cmd::FileOpen);
        EXPECT_EQ(record, DataRecord{c.full});
        EXPECT_EQ(SharedHistory().Entry(100, 0), c.full);  // the full name is recorded
        if (c.endsOnAPress) {
            Event release;
            // Fetches the release that is left, so the next case does not start with it. Other
            // events may come first, hence several turns, but the limit of three keeps a missing
            // release from looping on.
            for (int turn = 0; turn < 3 && release.what != evt::MouseUp; ++turn)
                app.NextEvent(release);
            EXPECT_EQ(release.what, evt::MouseUp);
        }
        EXPECT_TRUE(driver.Done());
    }
}

TEST_F(FileDialogTest, MovingThroughTheListFillsTheNameLine) {
    auto* dialog = OpenDialog(FileDialog::OkButton);
    InputLine* line = dialog->NameLine();
    // The empty record given to RunDialog below has replaced the "*.txt" in the line, so the line
    // is blank until the first move in the list.
    driver.Key(key::Tab)
        .Checkpoint([&] { EXPECT_EQ(line->Text(), ""); })  // a focus alone changes nothing
        .Key(key::Down)
        .Checkpoint([&] {
            EXPECT_EQ(line->Text(), "B.TXT");
            EXPECT_EQ(dialog->InfoPane()->SecondRow().substr(0, 8), " B.TXT  ");
        })
        .Key('.')
        .Checkpoint([&] { EXPECT_EQ(line->Text(), "../*.txt"); })
        .Key(key::End)
        .Checkpoint([&] {
            EXPECT_EQ(line->Text(), "sub/*.txt");
            EXPECT_NE(dialog->InfoPane()->SecondRow().find("<DIR>"), std::string::npos);
        })
        .Key(key::Enter)  // lists sub; the list keeps the focus and names its first entry
        .Checkpoint([&] {
            EXPECT_TRUE(dialog->Has(state::Modal));
            EXPECT_EQ(dialog->Directory(), scratch / "sub/");
            EXPECT_TRUE(dialog->Files()->Focused());
            EXPECT_EQ(line->Text(), "inner.txt");
        })
        .Key(key::Enter);
    DataRecord record{std::string()};
    EXPECT_EQ(RunDialog(dialog, &record), cmd::Ok);
    EXPECT_EQ(record, DataRecord{scratch / "sub/inner.txt"});
}

// The name is typed after Help so that Cancel has something to throw away: neither the record nor
// the history may receive it. The clicks fall on the button faces at rows 12 and 9.
TEST_F(FileDialogTest, HelpDoesNotEndItCancelReturns11) {
    auto* dialog = OpenDialog();
    driver.Click({58, 12})
        .Checkpoint([&] {
            EXPECT_NE(std::find(dialog->commands.begin(), dialog->commands.end(), cmd::Help),
                      dialog->commands.end());
            EXPECT_TRUE(dialog->Has(state::Modal));
        })
        .PushText("a.txt");
    // Keeps the click on Cancel apart in time from the click on Help.
    Later();
    driver.Click({58, 9});  // Cancel
    DataRecord record{std::string("*.txt")};
    EXPECT_EQ(RunDialog(dialog, &record), cmd::Cancel);
    EXPECT_EQ(record, DataRecord{std::string("*.txt")});
    EXPECT_EQ(SharedHistory().Count(100), 0);
    EXPECT_TRUE(driver.Done());
}

TEST_F(FileDialogTest, InitialDataThatIsAMaskIsListed) {
    struct Case {
        std::string data;
        std::string directory;
        std::string wildcard;
        Names names;
    };
    const Case cases[] = {
        {"*.doc", scratch.Path(), "*.doc", {"c.doc", "../", "Docs/", "sub/"}},
        {"*.TAM", scratch.Path(), "*.TAM", {"story.TAM", "../", "Docs/", "sub/"}},
        {"sub/*.txt", scratch / "sub/", "*.txt", {"inner.txt", "../"}},
        // Not a mask, or a mask in a directory that is not there: the usual listing.
        {"letter.txt",
         scratch.Path(),
         "*.txt",
         {"a.txt", "B.TXT", "notes.Txt", "../", "Docs/", "sub/"}},
        {"gone/*.doc",
         scratch.Path(),
         "*.txt",
         {"a.txt", "B.TXT", "notes.Txt", "../", "Docs/", "sub/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        auto* dialog = OpenDialog();
        driver.Checkpoint([&] {
            EXPECT_EQ(dialog->Directory(), c.directory);
            EXPECT_EQ(dialog->Wildcard(), c.wildcard);
            EXPECT_EQ(ListedNames(*dialog), c.names);
            EXPECT_FALSE(ScreenShows(app.Screen(), "Invalid"));
        });
        driver.Key(key::Esc);
        DataRecord record{c.data};
        EXPECT_EQ(RunDialog(dialog, &record), cmd::Cancel);
        EXPECT_TRUE(driver.Done());
    }
}

// Tried with a file, a mask and a bare directory below a missing directory, and with a name of 250
// characters. After the box is closed the dialog must still be modal and show the old directory.
TEST_F(FileDialogTest, BadNamesShowTheErrorBoxAndKeepItOpen) {
    struct Case {
        std::string typed;
        const char* message;
    };
    const Case cases[] = {
        {"nosuch/x.txt", "Invalid directory"},
        {"nosuch/*.txt", "Invalid directory"},
        {"nosuch/", "Invalid directory"},
        {std::string(250, 'n'), "File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto* dialog = OpenDialog();
        // Sets the text directly instead of typing it, so the whole name is in the line when Enter
        // is read.
        driver.Checkpoint([&] { dialog->NameLine()->SetText(c.typed); })
            .Key(key::Enter)
            .Checkpoint([&] { EXPECT_TRUE(ScreenShows(app.Screen(), c.message)); })
            .Key(key::Enter)  // OK in the error box
            .Checkpoint([&] {
                EXPECT_TRUE(dialog->Has(state::Modal));
                EXPECT_FALSE(ScreenShows(app.Screen(), c.message));
                EXPECT_EQ(dialog->Directory(), scratch.Path());
            })
            .Key(key::Esc);
        EXPECT_EQ(RunDialog(dialog), cmd::Cancel);
        EXPECT_TRUE(driver.Done());
    }
}

// The cases show one bit per button: 1 OK, 2 Open, 4 Replace, 8 Clear, 16 Help, so 0x12 is Open
// with Help. Cancel is present in all of them, and OK is supplied when none of OK, Open and
// Replace is asked for, as with 0x08. The first button of each set is the default.
TEST_F(FileDialogTest, OptionBitsChooseTheButtons) {
    struct Case {
        uint16_t bits;
        Names buttons;
        uint16_t defaultCommand;
    };
    const Case cases[] = {
        {0x12, {"~O~pen", "Cancel", "Help"}, cmd::FileOpen},
        {0x01, {"O~K~", "Cancel"}, cmd::Ok},
        {0x11, {"O~K~", "Cancel", "Help"}, cmd::Ok},
        {0x00, {"O~K~", "Cancel"}, cmd::Ok},
        {0x08, {"O~K~", "~C~lear", "Cancel"}, cmd::Ok},
        {0x1F, {"~O~pen", "O~K~", "~R~eplace", "~C~lear", "Cancel", "Help"}, cmd::FileOpen},
        {0x14, {"~R~eplace", "Cancel", "Help"}, cmd::FileReplace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        FileDialog dialog("*.txt", "Save", "~N~ame", c.bits, 101);
        Names texts;
        int lastRow = 0;
        // Controls come back in a fixed order, so the texts collected here also check the order of
        // the buttons.
        for (View* v : dialog.Controls()) {
            auto* button = dynamic_cast<Button*>(v);
            if (button == nullptr) continue;
            texts.push_back(button->Text());
            EXPECT_EQ(button->IsDefault(), button->Command() == c.defaultCommand);
            // Ends up as the bottom edge of the last button, which is just past its shadow row.
            lastRow = button->Bounds().b.y;
        }
        EXPECT_EQ(texts, c.buttons);
        EXPECT_EQ(dialog.DefaultCommand(), c.defaultCommand);
        // The pane starts at row 16 of the dialog. With the three-row step seen in the picture,
        // six buttons from row 3 would reach row 20, so the set of 0x1F needs a closer layout.
        EXPECT_LE(lastRow, 16);  // above the information pane
        EXPECT_EQ(dialog.helpContext, 0);
    }
}

// "nosuch/x" would be refused as a name, so ending with FileClear shows that Clear skips the
// check. Replace resolves the name to a full path just as Open does, but returns its own command.
// Alt+C is free for Clear because Cancel has no hot letter.
TEST_F(FileDialogTest, ClearEndsAtOnceAndReplaceChoosesLikeOpen) {
    auto* clear = OpenDialog(FileDialog::OkButton | FileDialog::ClearButton);
    driver.PushText("nosuch/x");
    driver.Key(key::AltC);
    EXPECT_EQ(RunDialog(clear), cmd::FileClear);
    auto* replace = OpenDialog(FileDialog::ReplaceButton);
    driver.PushText("B.TXT");
    driver.Key(key::AltR);
    DataRecord record{std::string()};
    EXPECT_EQ(RunDialog(replace, &record), cmd::FileReplace);
    EXPECT_EQ(record, DataRecord{scratch / "B.TXT"});
    EXPECT_TRUE(driver.Done());
}

// The name label already uses F, so the list label has to move its hot letter to the i; otherwise
// Alt+F would stand for two controls.
TEST_F(FileDialogTest, TheListLabelKeepsAHotLetterOfItsOwn) {
    FileDialog desktop("*.dsk", "Open a Desktop file", "~F~ile Name", FileDialog::OpenButton, 102);
    Names labels;
    for (View* v : desktop.Controls())
        if (auto* label = dynamic_cast<Label*>(v)) labels.push_back(label->Text());
    EXPECT_EQ(labels, (Names{"~F~ile Name", "F~i~les"}));
}

TEST(FileInfoPane, RowsFitThePaneAndLongPathsKeepTheirEnd) {
    FileInfoPane pane(Rect(0, 0, 20, 2));
    pane.SetDirectory("/home/ann/projects/letters/*.txt");
    EXPECT_EQ(pane.FirstRow(), " ...s/letters/*.txt ");
    EXPECT_EQ(pane.SecondRow(), std::string(20, ' '));

    FileInfoPane wide(Rect(0, 0, 54, 2));
    FileEntry entry{"letter.txt", false, 1234567, 0};
    wide.SetEntry(&entry);
    const std::string row = wide.SecondRow();
    // Must hold before the substr calls below, since substr throws when its start lies beyond the
    // end of the string.
    ASSERT_EQ(row.size(), 54u);
    EXPECT_EQ(row.substr(0, 12), " letter.txt ");
    // The size is set right in ten columns from 22, then come two blanks and the date's 19
    // characters, 31 in all. The date is taken from DateText because the text for time 0 depends
    // on the local time zone.
    EXPECT_EQ(row.substr(22, 31), "   1234567  " + FileInfoPane::DateText(0));
    // A directory shows <DIR> in the same ten columns; its size of 4096 does not appear.
    entry = {"Docs", true, 4096, 0};
    wide.SetEntry(&entry);
    EXPECT_EQ(wide.SecondRow().substr(0, 6), " Docs/");
    EXPECT_EQ(wide.SecondRow().substr(22, 10), "     <DIR>");

    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    // Lets mktime work out whether summer time applies, so that 14:07 comes back unchanged in any
    // local zone. The month counts from 0, so 2 is March, and the day is padded to two columns.
    t.tm_isdst = -1;
    EXPECT_EQ(FileInfoPane::DateText(std::mktime(&t)), "Mar  5, 2024  14:07");
}

}  // namespace
}  // namespace atrel
