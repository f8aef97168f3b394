/*
 * Tests the dialog that changes the current directory, against real directories created in a
 * scratch directory for each test. Most tests queue keys, clicks and checkpoints on the driver
 * first and then call RunDialog, which plays them; a checkpoint therefore looks at the dialog
 * while it is still open. The tree, the directory line and the process's current directory are
 * checked separately, because the first two may change without the last. The clock and the history
 * are shared globals, so the fixture resets them before and after.
 */
#include "framework/dialogs/change_dir_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/clock.h"
#include "framework/core/keys.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog_test_app.h"
#include "framework/dialogs/directory_tree.h"
#include "framework/dialogs/history_store.h"
#include "framework/dialogs/input_line.h"
#include "platform/directories.h"
#include "platform/scratch_directory.h"

namespace atrel {
namespace {

using Names = std::vector<std::string>;

// Searches row by row, so a text broken over two rows would not be found.
bool ScreenShows(const ScreenBuffer& screen, const std::string& text) {
    for (int y = 0; y < screen.Height(); ++y)
        if (screen.RowText(y).find(text) != std::string::npos) return true;
    return false;
}

Names TreeRows(const DirectoryTree& tree) {
    Names rows;
    for (int i = 0; i < tree.ItemCount(); ++i) rows.push_back(tree.ItemText(i, 80));
    return rows;
}

// The scratch directory (current) holds alpha/ (with deep/), beta/ and a file. The dialog,
// 50 by 18, is centred on the 80x23 desktop at screen (15,3): its buttons' faces from x 53
// on rows 6 (OK), 9 (Chdir), 12 (Revert), 15 (Cancel), 18 (Help); the tree from (18,9).
class ChangeDirTest : public dlgtest::DialogAppTest {
  protected:
    // The scratch directory is entered last, after its contents exist, since the dialog opens on
    // the current directory and reads its subdirectories.
    ChangeDirTest() {
        InstallClock(&clock);
        SharedHistory().Clear();
        scratch.MakeDirectory("alpha/deep");
        scratch.MakeDirectory("beta");
        scratch.WriteFile("file.txt", "");
        scratch.Enter();
        // The scratch path as tree levels: /tmp/atrel-test-XXXXXX/.
        name = scratch.Path().substr(5, scratch.Path().size() - 6);
    }
    ~ChangeDirTest() override {
        // The body runs before the members are destroyed, so the global clock pointer is cleared
        // while the clock still exists.
        InstallClock(nullptr);
        SharedHistory().Clear();
    }
    testing::ScratchDirectory scratch;
    std::string name;
    FakeClock clock;
};

TEST_F(ChangeDirTest, TreeShowsThePathDownToTheDirectoryThenItsSubdirectories) {
    ChangeDirDialog dialog(true, 101);
    EXPECT_EQ(dialog.ShownDirectory(), scratch.Path());
    EXPECT_EQ(dialog.DirectoryLine()->Text(), scratch.Path());
    // Each level below the first indents by two columns. \xC3 starts a row with a sibling after it
    // and \xC0 the last one; \xC2 marks a directory whose children are listed below. The names
    // alpha and beta stand in separate literals because a and b are hex digits and would be
    // swallowed by the escape before them, which cannot happen with the t of tmp.
    EXPECT_EQ(TreeRows(*dialog.Tree()), (Names{
                                            "/",
                                            "\xC0\xC4\xC2tmp",
                                            "  \xC0\xC4\xC2" + name,
                                            "    \xC3\xC4\xC4"
                                            "alpha",
                                            "    \xC0\xC4\xC4"
                                            "beta",
                                        }));
    // Rows 0 and 1 are the root and tmp, so the shown directory itself is item 2 and its first
    // subdirectory item 3.
    EXPECT_EQ(dialog.Tree()->FocusedItem(), 2);
    EXPECT_EQ(dialog.Tree()->PathOf(3), scratch / "alpha/");

    // A directory without subdirectories ends its branch; the root starts at the left.
    dialog.Tree()->ShowDirectory(scratch / "beta/");
    EXPECT_EQ(TreeRows(*dialog.Tree()).back(),
              "    \xC0\xC4\xC4"
              "beta");
    dialog.Tree()->ShowDirectory("/");
    // Expects a first subdirectory that is not the last one, so the root of the test machine needs
    // at least two subdirectories.
    EXPECT_EQ(dialog.Tree()->ItemText(1, 80).substr(0, 3), "\xC3\xC4\xC4");
    EXPECT_EQ(dialog.Tree()->FocusedItem(), 0);
}

TEST_F(ChangeDirTest, OkMakesTheTypedDirectoryCurrent) {
    auto* dialog = new ChangeDirDialog(true, 101);
    dialog->helpContext = 12298;
    driver.PushText("alpha\r");
    EXPECT_EQ(RunDialog(dialog), cmd::Ok);
    // CurrentDirectory gives no trailing slash, while the dialog's paths have one, so it is added
    // for the comparison.
    EXPECT_EQ(CurrentDirectory() + "/", scratch / "alpha/");
    // The history receives the full path, not the "alpha" that was typed.
    EXPECT_EQ(SharedHistory().Entry(101, 0), scratch / "alpha/");
    EXPECT_TRUE(driver.Done());
}

// Both a missing name and a plain file are refused. Enter closes the error box, the dialog below
// stays modal, and after Cancel neither the current directory nor the history has changed.
TEST_F(ChangeDirTest, AnInvalidDirectoryShowsTheErrorBoxAndKeepsTheDialogOpen) {
    auto* dialog = new ChangeDirDialog(false, 101);
    driver.PushText("nosuch\r");
    driver.Checkpoint([&] { EXPECT_TRUE(ScreenShows(app.Screen(), "Invalid directory")); })
        .Key(key::Enter)
        .Checkpoint([&] {
            EXPECT_TRUE(dialog->Has(state::Modal));
            EXPECT_FALSE(ScreenShows(app.Screen(), "Invalid directory"));
        });
    driver.PushText("file.txt\r");  // a file is no directory either
    driver.Checkpoint([&] { EXPECT_TRUE(ScreenShows(app.Screen(), "Invalid directory")); })
        .Key(key::Enter)
        .Key(key::Esc);
    EXPECT_EQ(RunDialog(dialog), cmd::Cancel);
    EXPECT_EQ(CurrentDirectory() + "/", scratch.Path());
    EXPECT_EQ(SharedHistory().Count(101), 0);
    EXPECT_TRUE(driver.Done());
}

// Chdir moves the tree and the line to alpha while the process stays in the scratch directory, and
// Revert brings both back. A Chdir that fails leaves the tree where it was.
TEST_F(ChangeDirTest, ChdirAndRevertChangeOnlyTheTree) {
    auto* dialog = new ChangeDirDialog(true, 101);
    driver.PushText("alpha");
    driver.Key(key::AltC)
        .Checkpoint([&] {
            EXPECT_EQ(dialog->ShownDirectory(), scratch / "alpha/");
            EXPECT_EQ(dialog->DirectoryLine()->Text(), scratch / "alpha/");
            EXPECT_EQ(TreeRows(*dialog->Tree()).back(),
                      "      \xC0\xC4\xC4"
                      "deep");
            EXPECT_EQ(CurrentDirectory() + "/", scratch.Path());
        })
        .Key(key::AltR)
        .Checkpoint([&] {
            EXPECT_EQ(dialog->ShownDirectory(), scratch.Path());
            EXPECT_EQ(dialog->DirectoryLine()->Text(), scratch.Path());
        });
    driver.PushText("nosuch");
    driver.Key(key::AltC)
        .Checkpoint([&] { EXPECT_TRUE(ScreenShows(app.Screen(), "Invalid directory")); })
        .Key(key::Enter)
        .Checkpoint([&] { EXPECT_EQ(dialog->ShownDirectory(), scratch.Path()); })
        .Key(key::Esc);
    EXPECT_EQ(RunDialog(dialog), cmd::Cancel);
    EXPECT_EQ(CurrentDirectory() + "/", scratch.Path());
}

TEST_F(ChangeDirTest, TheTreeFillsTheLineAndADoubleClickOpensADirectory) {
    // The pointer serves the checkpoints, which run inside RunDialog; it is not used after that
    // call returns.
    auto* dialog = new ChangeDirDialog(true, 101);
    // The tree starts on item 2, so Down reaches alpha, the letter b jumps to beta and Up returns
    // to alpha. The clock is moved on before the first click but not between the two, so they
    // count as a double click. Screen row 12 less the tree's top row 9 gives item 3, alpha.
    driver.Key(key::AltT)
        .Key(key::Down)
        .Checkpoint([&] { EXPECT_EQ(dialog->DirectoryLine()->Text(), scratch / "alpha/"); })
        .Key('b')
        .Checkpoint([&] { EXPECT_EQ(dialog->DirectoryLine()->Text(), scratch / "beta/"); })
        .Key(key::Up)
        .Checkpoint([&] { clock.Advance(1000); })
        .Click({20, 12})
        .Click({20, 12})  // a double click on alpha, the tree's fourth row
        .Checkpoint([&] {
            EXPECT_EQ(dialog->ShownDirectory(), scratch / "alpha/");
            EXPECT_TRUE(dialog->Has(state::Modal));
        })
        .Key(key::Down)  // deep
        .Key(key::Enter);
    EXPECT_EQ(RunDialog(dialog), cmd::Ok);
    EXPECT_EQ(CurrentDirectory() + "/", scratch / "alpha/deep/");
}

TEST_F(ChangeDirTest, HelpButtonOnlyWhenAskedAndItNeverEndsTheDialog) {
    for (bool help : {false, true}) {
        ChangeDirDialog dialog(help, 101);
        Names texts;
        // Collects the buttons in the order of the dialog's controls and skips the other views.
        // Text returns the tildes as well, so the expected names carry them.
        for (View* v : dialog.Controls())
            if (auto* b = dynamic_cast<Button*>(v)) texts.push_back(b->Text());
        Names want{"O~K~", "~C~hdir", "~R~evert", "Cancel"};
        if (help) want.push_back("Help");
        EXPECT_EQ(texts, want);
    }
    auto* dialog = new ChangeDirDialog(true, 101);
    // Lands in the face of the Help button, which starts at column 53 of row 18.
    driver.Click({55, 18})
        .Checkpoint([&] { EXPECT_TRUE(dialog->Has(state::Modal)); })
        .Key(key::Esc);
    EXPECT_EQ(RunDialog(dialog), cmd::Cancel);
    EXPECT_TRUE(driver.Done());
}

}  // namespace
}  // namespace atrel
