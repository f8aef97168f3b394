// The Directories dialog in the running program: its picture and the status line, data in
// and out with the final '/' and the kept case, the change to the start-up directory on
// every way of closing, the path filter for typed text and for history entries, and the
// history lists it shares with the Find and Replace dialogs.

#include <gmock/gmock.h>

#include <filesystem>

#include "app/find_dialog.h"
#include "framework/dialogs/input_line.h"
#include "options/directories_dialog.h"
#include "options_screen.h"
#include "platform/directories.h"
#include "program/help_contexts.h"
#include "program/launch_directory.h"

namespace atrel::testing {
namespace {

static_assert(ProgramDirectoryHistory == FindTextHistory);
static_assert(WorkingDirectoryHistory == ReplaceTextHistory);
static_assert(StartupDirectoryHistory == ReplaceTextHistory);

// 66 by 11, centred on the 80 by 23 desktop.
constexpr int Left = 7;
constexpr int Top = 7;

class DirectoriesScreen : public OptionsScreen {
  protected:
    bool DialogShown() const { return FindRow(" Directories ") == Top; }
    InputLine* FocusedLine() { return dynamic_cast<InputLine*>(App().FocusedView()); }
    std::string MakeDirectory(const std::string& name) {
        std::filesystem::create_directory(ExeDir() + name);
        return ExeDir() + name;
    }
};

TEST_F(DirectoriesScreen, LayoutAndStatusLine) {
    StartProgram();
    SetOptions([](ShellOptions& o) {
        o.ProgramDirectory = "/opt/atrel/";
        o.WorkingDirectory = "/var/" + std::string(40, 'w') + "/";
        o.StartupDirectory = "";
    });
    Open('d');
    Check([&] {
        ExpectPicture(Left, Top,
                      {
                          "+=[#]===================== Directories ==========================+",
                          "|                                                                |",
                          "|  Atrel Directory    /opt/atrel/                            [v] |",
                          "|                                                                |",
                          "|  Working Directory  /var/wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww>[v] |",
                          "|                                                                |",
                          "|  Startup Directory                                         [v] |",
                          "|                                                                |",
                          "|        OK    _              Cancel  _             Help   _     |",
                          "|      ^^^^^^^^^             ^^^^^^^^^^            ^^^^^^^^^     |",
                          "+================================================================+",
                      });
        EXPECT_EQ(Status(), " [Tab] Next | Enter the Directory containing Atrel Files");
    });
    // The history buttons take no focus: Tab goes from field to field, then the buttons.
    Keys({key::Tab});
    Check([&] {
        EXPECT_EQ(Status(), " [Tab] Next | Directory to save temporary files & Swap file");
        // The long text scrolls to its end while the line has the focus.
        ExpectPicture(Left + 21, Top + 4, {"<" + std::string(37, 'w') + "/ "});
    });
    Keys({key::Tab});
    Check([&] {
        EXPECT_EQ(Status(), " [Tab] Next | Directory  to Change at Startup of the program");
    });
    Keys({key::Tab});
    Check([&] {
        EXPECT_EQ(Status(), " [Tab] Next Field | [Esc] Cancel | [Enter] Select Highlighted");
    });
    Keys({key::Esc});
    Check([&] { EXPECT_FALSE(DialogShown()); });
    Finish();
}

TEST_F(DirectoriesScreen, OkStoresDirectoriesWithTheirSlashAndChangesToTheStartupOne) {
    const std::string start = MakeDirectory("Start");
    std::string launch;
    StartProgram();
    Check([&] { launch = LaunchDirectory; });
    Open('d');
    Script().PushText("/Opt/Atrel");  // replaces the selected text
    Keys({key::Tab, key::Del});       // the working directory left empty
    Keys({key::Tab});
    Script().PushText(start);
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(Options().ProgramDirectory, "/Opt/Atrel/") << "case is kept";
        EXPECT_EQ(Options().WorkingDirectory, "") << "empty is accepted and stays empty";
        EXPECT_EQ(Options().StartupDirectory, start + "/");
        EXPECT_EQ(CurrentDirectory(), start);
        EXPECT_EQ(LaunchDirectory, launch) << "not touched";
        // Recorded as typed, in the lists the Find and Replace dialogs use too.
        EXPECT_EQ(SharedHistory().Entry(FindTextHistory, 0), "/Opt/Atrel");
        EXPECT_EQ(SharedHistory().Entry(ReplaceTextHistory, 0), start);
        EXPECT_EQ(SharedHistory().Count(ReplaceTextHistory), 1) << "an empty field is not";
    });
    Finish();
}

TEST_F(DirectoriesScreen, EveryWayOfClosingNormalisesAndReturnsToTheStartupDirectory) {
    struct Case {
        const char* name;
        const char* startup;  // under the program directory; "" for none
        bool exists;
        bool confirm;
    } cases[] = {
        {"cancel, start-up exists", "Text", true, false},
        {"OK, start-up exists", "Text", true, true},
        {"cancel, start-up missing", "Missing", false, false},
        {"OK, no start-up directory", "", false, true},
    };
    const std::string elsewhere = MakeDirectory("Elsewhere");
    StartProgram();
    for (const Case& c : cases) {
        Check([&, c] {
            if (c.exists) MakeDirectory(c.startup);
            // As "Change dir..." would have left it.
            ASSERT_TRUE(ChangeDirectory(elsewhere).Ok());
            ShellOptions& o = Options();
            o.ProgramDirectory = "Relative/Dir";
            o.WorkingDirectory = ExeDir() + "Work";
            o.StartupDirectory = *c.startup ? ExeDir() + c.startup : "";
        });
        Open('d');
        Script().PushText("/typed");
        if (c.confirm)
            Script().PushKey(key::AltK, shift::Alt);
        else
            Keys({key::Esc});
        Check([&, c] {
            EXPECT_FALSE(DialogShown()) << c.name;
            // Made absolute against the directory current when the dialog closed.
            EXPECT_EQ(Options().ProgramDirectory,
                      c.confirm ? "/typed/" : elsewhere + "/Relative/Dir/")
                << c.name;
            EXPECT_EQ(Options().WorkingDirectory, ExeDir() + "Work/") << c.name;
            const std::string startup = *c.startup ? ExeDir() + c.startup + "/" : "";
            EXPECT_EQ(Options().StartupDirectory, startup) << c.name;
            EXPECT_EQ(CurrentDirectory(), c.exists ? ExeDir() + c.startup : elsewhere) << c.name;
        });
    }
    Finish();
}

// The fields take what directories here hold (blanks, '+', '~', '@', a backslash); only
// control characters are refused, here in a search string offered by the shared history.
TEST_F(DirectoriesScreen, PathFilterTakesWhatPathsHoldAndRefusesControlCharacters) {
    StartProgram();
    SetOptions([](ShellOptions& o) { o.ProgramDirectory = ""; });
    Open('d');
    Script().PushText("/my docs\\x~y/c++/me@host/atrel-1.0:");
    Check([&] { EXPECT_EQ(FocusedLine()->Text(), "/my docs\\x~y/c++/me@host/atrel-1.0:"); });
    Keys({key::Esc});
    Check([&] {
        SharedHistory().Add(FindTextHistory, "two\x01words");
        Options().ProgramDirectory = "/kept/";
    });
    Open('d');
    Keys({key::Down});  // opens the list
    Check([&] { EXPECT_GE(FindRow("words"), 0) << ScreenText(); });
    Keys({key::Enter});  // copies the entry into the line
    Check([&] { EXPECT_EQ(FocusedLine()->Text(), "two\x01words"); });
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_GE(FindRow("Invalid character in input"), 0) << ScreenText();
        EXPECT_TRUE(DialogShown());
    });
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindRow("Invalid character in input"), -1);
        EXPECT_TRUE(DialogShown()) << "the dialog stays open";
        EXPECT_EQ(Options().ProgramDirectory, "/kept/") << "nothing copied back";
    });
    Keys({key::Esc});
    Check([&] { EXPECT_EQ(Options().ProgramDirectory, "/kept/"); });
    Finish();
}

// The defaults of a program whose directory holds a blank and non-ASCII letters pass OK.
TEST_F(DirectoriesScreen, DefaultsUnderAnyDirectoryNamePassOk) {
    const std::string odd = "/opt/my atrel+\xE0\xAE\xA4/";
    StartProgram();
    SetOptions([&](ShellOptions& o) { o = DefaultOptions(odd); });
    Open('d');
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_EQ(FindRow("Invalid character in input"), -1) << ScreenText();
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(Options().WorkingDirectory, DefaultWorkingDirectory(odd));
    });
    Finish();
}

// OK stores what the user confirmed, absolute and with its '/': a relative directory is
// taken in the current directory, and one that would then pass 255 bytes is refused with
// a message while the dialog stays open.
TEST_F(DirectoriesScreen, OkStoresAbsoluteDirectoriesAndRefusesOnesTooLongForTheirSlash) {
    StartProgram();
    SetOptions([](ShellOptions& o) {
        o.ProgramDirectory = "/kept/";
        o.WorkingDirectory = "";
    });
    Open('d');
    Script().PushText("/" + std::string(254, 'd'));  // 255 bytes, no room for the '/'
    Keys({key::Tab});
    Script().PushText("out");
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_GE(FindRow(DirectoryTooLongMessage), 0) << ScreenText();
        EXPECT_TRUE(DialogShown());
    });
    Keys({key::Enter});
    Check([&] {
        EXPECT_TRUE(DialogShown()) << "the dialog stays open";
        EXPECT_EQ(
            FocusedLine(),
            dynamic_cast<DirectoriesDialog*>(App().FocusedView()->Owner())->ProgramDirectoryLine())
            << "on the field to correct";
        EXPECT_EQ(Options().ProgramDirectory, "/kept/");
    });
    Keys({key::End, key::Backspace});  // the focused field's text comes selected
    Script().PushKey(key::AltK, shift::Alt);
    Check([&] {
        EXPECT_FALSE(DialogShown()) << ScreenText();
        EXPECT_EQ(Options().ProgramDirectory, "/" + std::string(253, 'd') + "/");
        EXPECT_EQ(Options().WorkingDirectory, CurrentDirectory() + "/out/");
    });
    Finish();
}

TEST_F(DirectoriesScreen, EnterInAFieldPressesHelp) {
    StartProgram();
    Open('d');
    EnterPressesHelp();
    Keys({key::Tab, key::Tab});
    EnterPressesHelp();
    Keys({key::Esc});
    Check([&] { EXPECT_FALSE(DialogShown()); });
    Finish();
}

}  // namespace
}  // namespace atrel::testing
