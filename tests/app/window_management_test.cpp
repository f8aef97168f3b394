// Editor windows in the running program: numbering and the nine-window limit, the clipboard
// window, Tile and Cascade following visible editor windows, the tool commands greyed once
// the last numbered window has closed, command-line files, and the local menu's place.

#include <gmock/gmock.h>

#include <fstream>

#include "app/window_commands.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/core/command_set.h"
#include "framework/views/desktop.h"
#include "program/commands.h"
#include "program/window_numbering.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;

class WindowManagement : public ShellHarness {
  protected:
    EditorWindow* Front() { return dynamic_cast<EditorWindow*>(App().DesktopView()->Current()); }
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(ExeDir() + name, std::ios::binary) << text;
    }
    void NewWindows(int count) {
        for (int i = 0; i < count; ++i) Keys({key::AltF, 'n'});
    }
};

TEST_F(WindowManagement, NineWindowsThenTooManyUntilTheHighestCloses) {
    Start();
    Keys({key::Enter});
    NewWindows(9);
    Check([&] {
        EXPECT_EQ(HighestWindowNumber(), 9);
        EXPECT_EQ(EditorWindowCount(), 10);  // the clipboard's window counts
        EXPECT_TRUE(WindowLimitReached());
    });
    Keys({key::AltF, 'n'});
    Check([&] {
        EXPECT_GE(FindRow("Too many Open Files"), 0) << ScreenText();
        EXPECT_GE(FindRow("Please Close some of your files"), 0);
    });
    Keys({key::Enter});
    // Closing window 5 does not lift the limit; closing 9 does, and 5 comes back first.
    Keys({key::Alt5, key::AltF3});
    Check([&] { EXPECT_TRUE(WindowLimitReached()); });
    Keys({key::Alt9, key::AltF3});
    Check([&] { EXPECT_EQ(HighestWindowNumber(), 8); });
    NewWindows(1);
    Check([&] { EXPECT_EQ(Front()->Number(), 5); });
    NewWindows(1);
    Check([&] {
        EXPECT_EQ(Front()->Number(), 9);
        EXPECT_TRUE(WindowLimitReached());
    });
    QuitScript();
    Run();
}

TEST_F(WindowManagement, LastNumberedWindowClosedGreysTheToolCommands) {
    Start();
    Keys({key::Enter});
    NewWindows(2);
    Check([&] {
        EXPECT_TRUE(IsCommandEnabled(cmTransliterate));
        EXPECT_TRUE(IsCommandEnabled(cmTileWindows));
    });
    Keys({key::AltF3, key::AltF3});
    Check([&] {
        EXPECT_EQ(EditorWindowCount(), 1);
        EXPECT_EQ(HighestWindowNumber(), 0);
        for (uint16_t c : {cmTransliterate, cmViewFile, cmPrintFile, cmTileWindows})
            EXPECT_FALSE(IsCommandEnabled(c)) << c;
    });
    NewWindows(1);
    Check([&] { EXPECT_EQ(Front()->Number(), 1); });
    QuitScript();
    Run();
}

// Close, Zoom, Size/Move, Next and Previous follow the selected window together.
TEST_F(WindowManagement, WindowCommandsAreGreyedTogetherOnAnEmptyDesktop) {
    const uint16_t windowCommands[] = {cmCloseWindow, cmZoomWindow, cmSizeMove, cmNextWindow,
                                       cmPrevWindow};
    auto expectAll = [&](bool enabled) {
        for (uint16_t command : windowCommands)
            EXPECT_EQ(IsCommandEnabled(command), enabled) << "command " << command;
    };
    Start();
    Keys({key::Enter});  // the start-up box, a dialog without a zoom icon, closes
    Check([&] { expectAll(false); });
    NewWindows(1);
    Check([&] { expectAll(true); });
    Keys({key::AltF3});
    Check([&] { expectAll(false); });
    QuitScript();
    Run();
}

TEST_F(WindowManagement, ShowClipboardThenCloseOnlyHidesIt) {
    Start();
    Keys({key::Enter, key::AltE, 'h'});
    Check([&] {
        ASSERT_NE(ClipboardWindow, nullptr);
        EXPECT_TRUE(ClipboardWindow->Visible());
        EXPECT_GE(FindRow(" Clipboard "), 0) << ScreenText();
        EXPECT_FALSE(IsCommandEnabled(cmTransliterate));
    });
    Keys({key::AltF3});
    Check([&] {
        EXPECT_FALSE(ClipboardWindow->Visible());
        EXPECT_EQ(EditorWindowCount(), 1);
        EXPECT_EQ(FindRow(" Clipboard "), -1);
    });
    QuitScript();
    Run();
}

TEST_F(WindowManagement, CommandLineFilesOpenNumberedPastTheLimit) {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) {
        WriteFile("f" + std::to_string(i) + ".txt", "text " + std::to_string(i) + "\r\n");
        names.push_back(ExeDir() + "f" + std::to_string(i) + ".txt");
    }
    Start(names);
    EXPECT_EQ(HighestWindowNumber(), 12);
    EXPECT_EQ(EditorWindowCount(), 13);
    Keys({key::Enter});
    Check([&] {
        EXPECT_THAT(Row(1), HasSubstr("f12.txt")) << ScreenText();
        EXPECT_THAT(Row(2), HasSubstr("text 12"));
    });
    Keys({key::AltF, 'n'});
    Check([&] { EXPECT_GE(FindRow("Too many Open Files"), 0); });
    Keys({key::Enter});
    QuitScript();
    Run();
}

TEST_F(WindowManagement, AMissingCommandLineFileIsReportedAndUsesNoNumber) {
    WriteFile("b.txt", "b\r\n");
    // The error box comes during start-up, before the start-up box.
    Check([&] {
        int row = FindRow("Error reading file");
        ASSERT_GE(row, 0) << ScreenText();
        EXPECT_EQ(FindRow("missing.txt."), row + 2) << "the name whole after its directory";
    });
    Keys({key::Enter});
    Start({ExeDir() + "missing.txt", ExeDir() + "b.txt"});
    EXPECT_EQ(HighestWindowNumber(), 1);
    EXPECT_EQ(EditorWindowCount(), 2);
    Keys({key::Enter});
    QuitScript();
    Run();
}

// A directory argument of 255 bytes has no room for its "*.*": it fails as a name too long.
TEST_F(WindowManagement, ADirectoryArgumentWithoutRoomForItsMaskFailsAsTooLong) {
    const std::string name = ExeDir() + std::string(254 - ExeDir().size(), 'd') + "/";
    ASSERT_EQ(name.size(), 255u);
    Check([&] {
        EXPECT_GE(FindRow("Error reading file"), 0) << ScreenText();
        EXPECT_EQ(FindRow(" Open a file "), -1);
    });
    Keys({key::Enter});
    Start({name});
    EXPECT_EQ(EditorWindowCount(), 1);
    Keys({key::Enter});
    Check([&] { EXPECT_EQ(FindRow(" Open a file "), -1) << ScreenText(); });
    QuitScript();
    Run();
}

TEST_F(WindowManagement, TileAndCascadeFollowVisibleEditorWindows) {
    Start();
    Keys({key::Enter, key::AltSpace, 'a'});  // the calculator alone
    Check([&] {
        EXPECT_FALSE(IsCommandEnabled(cmTileWindows));
        EXPECT_FALSE(IsCommandEnabled(cmCascadeWindows));
    });
    NewWindows(2);
    Check([&] { EXPECT_TRUE(IsCommandEnabled(cmTileWindows)); });
    Keys({key::AltW, 't'});
    Check([&] {
        EditorWindow* front = Front();
        ASSERT_NE(front, nullptr);
        EXPECT_LT(front->Size().y, 23);  // two windows tile as two rows
    });
    QuitScript();
    Run();
}

TEST_F(WindowManagement, AWildCardArgumentOpensTheOpenDialogOnItsMask) {
    Check([&] {
        EXPECT_GE(FindRow(" Open a file "), 0) << ScreenText();
        EXPECT_GE(FindRow("*.txt"), 0) << ScreenText();
    });
    Keys({key::Esc});
    Start({ExeDir()});  // a directory ending with '/' becomes dir/*.*, a wild card
    EXPECT_EQ(HighestWindowNumber(), 0);
    Keys({key::Enter});
    QuitScript();
    Run();
}

TEST_F(WindowManagement, CloseAllAndRetrieveRespectACancelledSaveQuestion) {
    Start();
    Keys({key::Enter});
    NewWindows(2);
    Script().PushText("changed");
    Keys({key::CtrlF3});
    Check([&] { EXPECT_GE(FindRow("Save untitled file?"), 0) << ScreenText(); });
    Keys({key::Esc});
    Check([&] {
        EXPECT_EQ(HighestWindowNumber(), 2);
        EXPECT_EQ(EditorWindowCount(), 3);
    });
    // Retrieve asks the same question; after Cancel the window stays and Open is offered.
    Keys({key::AltF, 'r'});
    Check([&] { EXPECT_GE(FindRow("Save untitled file?"), 0); });
    Keys({key::Esc});
    Check([&] {
        EXPECT_GE(FindRow(" Open a file "), 0) << ScreenText();
        EXPECT_EQ(EditorWindowCount(), 3);
    });
    Keys({key::Esc});
    // No discards the text, and Close all closes everything.
    Keys({key::CtrlF3});
    Check([&] { EXPECT_GE(FindRow("Save untitled file?"), 0); });
    Keys({'n'});
    Check([&] {
        EXPECT_EQ(EditorWindowCount(), 1);
        EXPECT_FALSE(IsCommandEnabled(cmTransliterate));
    });
    QuitScript();
    Run();
}

// A No given while leaving or closing everything holds only when the windows really close:
// after another window's Cancel the first text is still modified and asks again.
TEST_F(WindowManagement, NoThenACancelledExitOrCloseAllKeepsTheTextModified) {
    Start();
    Keys({key::Enter});
    NewWindows(2);
    Script().PushText("two");
    Keys({key::Alt1});
    Script().PushText("one");
    for (uint16_t command : {key::AltX, key::CtrlF3}) {
        SCOPED_TRACE(command);
        Script().PushKey(command, command == key::AltX ? shift::Alt : shift::Ctrl);
        Check([&] { EXPECT_GE(FindRow("Save untitled file?"), 0) << ScreenText(); });
        Keys({'n'});
        Check([&] { EXPECT_GE(FindRow("Save untitled file?"), 0) << ScreenText(); });
        Keys({key::Esc});
        Keys({key::Alt1});  // the question brought the second window to the front
        Check([&] {
            ASSERT_EQ(Front()->Number(), 1);
            EXPECT_TRUE(Front()->EditorPane->IsModified);
            EXPECT_EQ(EditorWindowCount(), 3);
        });
    }
    Keys({key::AltF3});
    Check([&] { EXPECT_GE(FindRow("Save untitled file?"), 0) << "asked again\n" << ScreenText(); });
    Keys({'n'});
    Check([&] { EXPECT_EQ(EditorWindowCount(), 2); });
    Script().PushKey(key::AltX, shift::Alt);
    Keys({'n', key::Enter});
    Run();
}

TEST_F(WindowManagement, AltF10OpensTheLocalMenuBesideTheCaret) {
    Start();
    Keys({key::Enter});
    NewWindows(1);
    Script().PushText("abc");
    Script().PushKey(key::AltF10, shift::Alt);
    Check([&] {
        // The caret is at screen column 4, row 2: the pop-up's rectangle is (10,3)-(34,17),
        // a row taller than the classic (10,3)-(34,16) for the word choices' entry; its box,
        // two columns wider than that so the key texts do not overwrite the item texts, ends
        // at the rectangle's right edge.
        EXPECT_EQ(static_cast<uint8_t>(Row(3)[33]), 0xBF) << ScreenText();
        EXPECT_EQ(static_cast<uint8_t>(Row(16)[33]), 0xD9) << ScreenText();
        EXPECT_THAT(Row(4), HasSubstr("Cut"));
        EXPECT_THAT(Row(4), HasSubstr("Shift+Del"));
    });
    Keys({key::Esc});
    Check([&] { EXPECT_EQ(FindRow("Shift+Del"), -1); });
    Script().PushKey(key::AltX, shift::Alt);
    Keys({'n', key::Enter});  // discard the untitled text, then the copyright box
    Run();
}

TEST(LocalMenuPlace, OpensAwayFromTheEdges) {
    struct Case {
        Point cursor;
        Rect expected;
    } cases[] = {
        {{10, 5}, Rect(16, 6, 40, 19)},
        {{70, 5}, Rect(52, 6, 76, 19)},   // right of 75: opens to the left
        {{10, 20}, Rect(16, 8, 40, 21)},  // below row 23: opens upwards
        {{10, 0}, Rect(16, 2, 40, 15)},   // never above row 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalMenuRect(c.cursor, {80, 25}), c.expected) << c.cursor.x << "," << c.cursor.y;
}

}  // namespace
}  // namespace atrel::testing
