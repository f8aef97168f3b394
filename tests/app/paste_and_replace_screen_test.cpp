// Pastes, the replace questions and the close question in the running program: a bracketed
// paste with auto-indent and overwrite on, a paste too large for the editor (one box, no key
// of it behind), Save As onto an existing file with No and Yes, a save after the file changed
// on disk, and Alt+X bringing the modified window it asks about to the front.

#include <gmock/gmock.h>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/views/desktop.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the editor from a scripted sequence of keys, text, pastes and checks. Each test starts the
// program, queues its steps, and calls Run to play them. The lambdas capture locals by reference,
// so those locals must live until Run returns. Most tests end the script with QuitScript, directly
// or through QuitWithoutSaving; the last one leaves through Alt+X itself.
class PasteAndReplaceScreen : public ShellHarness {
  protected:
    // Null whenever the desktop's current view is not an editor window, so a null result also
    // tells a test that a box is in front.
    FileEditor* Front() {
        auto* window = dynamic_cast<EditorWindow*>(App().DesktopView()->Current());
        return window != nullptr ? window->EditorPane : nullptr;
    }
    void QuitWithoutSaving() {
        // Cleared as a script step ahead of the quit keys, so the save question does not stop the
        // quit. Only the front editor is cleared; another modified window would still ask.
        Check([&] {
            if (Front() != nullptr) Front()->IsModified = false;
        });
        QuitScript();
    }
    // The editor window nearest the front.
    EditorWindow* FrontWindow() {
        // Takes the first editor window among the children, so unlike Front it still finds one
        // while a box is current.
        for (View* v : App().DesktopView()->Children())
            if (auto* w = dynamic_cast<EditorWindow*>(v)) return w;
        return nullptr;
    }
};

TEST_F(PasteAndReplaceScreen, APasteIsInsertedAsPastedWithAutoIndentAndOverwriteOn) {
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Script().PushText("    abcd");
    // The cursor ends up between the four blanks and "abcd". Overwriting would eat "abcd", and
    // auto-indent would put eight blanks before "y" instead of four.
    Keys({key::Home, key::Right, key::Right, key::Right, key::Right, key::CtrlO, key::Ins});
    Script().PushPaste("if x:\r\n    y\r\n");
    Check([&] {
        EXPECT_THAT(Row(2), StartsWith("\xBA    if x: ")) << ScreenText();
        EXPECT_THAT(Row(3), StartsWith("\xBA    y "));
        // The literal is split because "abcd" would otherwise be read as more hex digits of the
        // \xBA escape.
        EXPECT_THAT(Row(4), StartsWith("\xBA"
                                       "abcd "));
        EXPECT_EQ(Front()->Text(), "    if x:\r\n    y\r\nabcd");
    });
    Keys({key::AltBackspace});  // one Undo takes the whole paste back
    Check([&] { EXPECT_EQ(Front()->Text(), "    abcd"); });
    QuitWithoutSaving();
    Run();
}

TEST_F(PasteAndReplaceScreen, APasteTooLargeIsRefusedWithOneBox) {
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Script().PushText("kept");
    std::string large;
    // 4000 lines of 43 bytes each, 172,000 bytes in all.
    for (int i = 0; i < 4000; ++i) large += "a line of fifty bytes, give or take a few\r\n";
    Script().PushPaste(large);
    Check([&] {
        EXPECT_GE(FindRow("Not enough memory"), 0) << ScreenText();
        EXPECT_EQ(Front(), nullptr) << "the box has the focus";
    });
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindRow("Not enough memory"), -1) << "no second box";
        ASSERT_NE(Front(), nullptr);
        EXPECT_EQ(Front()->Text(), "kept");
    });
    // Any paste key left in the queue would show up before the "!".
    Script().PushText("!");
    Check([&] { EXPECT_EQ(Front()->Text(), "kept!"); });
    QuitWithoutSaving();
    Run();
}

TEST_F(PasteAndReplaceScreen, SaveAsOntoAnExistingFileAsksFirst) {
    Start({WriteExeFile("a.txt", "a"), WriteExeFile("b.txt", "b")});
    Keys({key::Enter});
    // Typed at the start of b.txt, the file opened last, which makes its text "new b".
    Script().PushText("new ");
    Script().PushKey(key::AltF2, shift::Alt);
    Script().PushText("a.txt");
    Keys({key::Enter});
    Check([&] {
        EXPECT_GE(FindRow("exists. Overwrite?"), 0) << ScreenText();
        EXPECT_GE(FindRow(" Confirm "), 0);
    });
    Keys({'n'});
    Check([&] {
        EXPECT_GE(FindRow(" Save file as "), 0) << "No returns to the dialog";
        EXPECT_EQ(ReadExeFile("a.txt"), "a");
    });
    Script().PushText("a.txt");
    Keys({key::Enter, 'y'});
    Check([&] {
        EXPECT_EQ(FindRow(" Save file as "), -1);
        EXPECT_EQ(ReadExeFile("a.txt"), "new b");
        EXPECT_EQ(ReadExeFile("b.txt"), "b");
        EXPECT_EQ(Front()->FilePath, ExeDir() + "a.txt");
    });
    QuitWithoutSaving();
    Run();
}

TEST_F(PasteAndReplaceScreen, ASaveAfterTheFileChangedOnDiskAsksFirst) {
    Start({WriteExeFile("c.txt", "c")});
    Keys({key::Enter});
    Script().PushText("mine ");
    // Written from a check so that it happens after the editor has loaded "c"; a direct call would
    // run before the script does.
    Check([&] { WriteExeFile("c.txt", "theirs"); });
    Keys({key::F2});
    Check([&] {
        EXPECT_GE(FindRow("changed on disk."), 0) << ScreenText();
        EXPECT_GE(FindRow("Overwrite?"), 0);
    });
    Keys({'n'});
    Check([&] {
        EXPECT_EQ(ReadExeFile("c.txt"), "theirs");
        ASSERT_NE(Front(), nullptr);
        EXPECT_TRUE(Front()->IsModified);
    });
    Keys({key::F2, 'y'});
    Check([&] {
        EXPECT_EQ(ReadExeFile("c.txt"), "mine c");
        EXPECT_FALSE(Front()->IsModified);
    });
    QuitScript();
    Run();
}

TEST_F(PasteAndReplaceScreen, TheCloseQuestionBringsItsWindowToTheFront) {
    std::string one = WriteExeFile("one.txt", "1");
    Start({one, WriteExeFile("two.txt", "2")});
    Keys({key::Enter, key::F6});
    Script().PushText("x");  // the window behind is modified
    Keys({key::F6});
    Check([&] { EXPECT_EQ(Front()->FilePath, ExeDir() + "two.txt"); });
    Script().PushKey(key::AltX, shift::Alt);
    Check([&] {
        EXPECT_GE(FindRow("modified. Save?"), 0) << ScreenText();
        // Front() would give null here, because the question box is the current view.
        EditorWindow* front = FrontWindow();
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->EditorPane->FilePath, one);
    });
    Keys({'n', key::Enter});
    Run();
    EXPECT_EQ(ReadExeFile("one.txt"), "1");
}

}  // namespace
}  // namespace atrel::testing
