// File names in UTF-8 through the whole program: a name typed in Save As is created in
// UTF-8, and a letter the code page lacks is refused there (typed or pasted) instead of
// becoming another name; names on disk show in code page 437 in the list and the title, and
// one with letters the code page lacks (shown with a stand-in) opens from the list, saves,
// and reopens exactly from the history, the command line and the desktop file.

#include <filesystem>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/dialogs/history_store.h"
#include "framework/views/desktop.h"
#include "program/commands.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

// pāṭal café.txt: ā and ṭ are not in code page 437, é is.
const std::string Odd = "p\xC4\x81\xE1\xB9\xAD" "al caf\xC3\xA9.txt";
const std::string OddShown = "p\xA8\xA8" "al caf\x82.txt";

class FileNamesScreen : public ShellHarness {
  protected:
    void SetUp() override {
        ShellHarness::SetUp();
        SharedHistory().Clear();
    }
    void TearDown() override {
        SharedHistory().Clear();
        ShellHarness::TearDown();
    }
    void Post(uint16_t command) {
        Check([this, command] { App().PostCommand(command); });
    }
    EditorWindow* Front() { return dynamic_cast<EditorWindow*>(App().DesktopView()->Current()); }
    std::string FrontFile() {
        EditorWindow* w = Front();
        return w != nullptr && w->EditorPane != nullptr ? w->EditorPane->FilePath : "(none)";
    }
    int FilesInExeDir() {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ExeDir())) ++n;
        return n;
    }
};

TEST_F(FileNamesScreen, ANameTypedInSaveAsIsCreatedInUtf8) {
    Start();
    Keys({key::Enter});
    Post(cmNewFile);
    Script().PushText("text");
    Post(cmSaveFileAs);
    Script().PushText(ExeDir() + "caf\xC3\xA9.txt");  // typed é reaches the line as 0x82
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(ReadExeFile("caf\xC3\xA9.txt"), "text");
        EXPECT_EQ(FrontFile(), ExeDir() + "caf\xC3\xA9.txt");
        EXPECT_GE(FindRow(ExeDir() + "caf\x82.txt"), 0) << "the title in code page 437\n"
                                                        << ScreenText();
        EXPECT_EQ(FilesInExeDir(), 1);
    });
    QuitScript();
    Run();
}

TEST_F(FileNamesScreen, ALetterTheCodePageLacksIsRefusedWhereANameIsTyped) {
    Start();
    Keys({key::Enter});
    Post(cmNewFile);
    Post(cmSaveFileAs);
    Script().PushText(ExeDir() + "p\xC4\x81");  // ā, typed
    Check([&] {
        EXPECT_GE(FindRow("File names typed here"), 0) << ScreenText();
        EXPECT_GE(FindRow("U+0101"), 0) << ScreenText();
    });
    Keys({key::Enter});
    Script().PushPaste("\xE1\xB9\xAD" "al");  // ṭal, pasted
    Check([&] { EXPECT_GE(FindRow("U+1E6D"), 0) << ScreenText(); });
    Keys({key::Enter});
    Script().PushText("al.txt");
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FrontFile(), ExeDir() + "pal.txt") << "only what was typed and taken";
        EXPECT_EQ(FilesInExeDir(), 1);
    });
    QuitScript();
    Run();
}

TEST_F(FileNamesScreen, ANameTheCodePageLacksOpensSavesAndReopensExactly) {
    WriteExeFile(Odd, "old\r\n");
    Start();
    Keys({key::Enter, key::F3});
    Script().PushText(ExeDir() + "*.txt");
    Keys({key::Enter});
    Check([&] { EXPECT_GE(FindRow(OddShown), 0) << "listed with stand-ins\n" << ScreenText(); });
    // Into the list, down to ../ and back up to the file (which fills the name line): Enter
    // opens it.
    Script().PushKey(key::AltF, shift::Alt);
    Keys({key::Down, key::Up, key::Enter});
    Check([&] {
        EXPECT_EQ(FrontFile(), ExeDir() + Odd);
        EXPECT_GE(FindRow(ExeDir() + OddShown), 0) << ScreenText();
    });
    Script().PushText("new ");
    Keys({key::F2});
    Check([&] {
        EXPECT_EQ(ReadExeFile(Odd), "new old\r\n");
        EXPECT_EQ(FilesInExeDir(), 2) << "the file and its backup, nothing under another name";
    });
    // Closed, then opened again from the Open dialog's history.
    Post(cmCloseAllWindows);
    Keys({key::F3, key::Down});
    Check([&] { EXPECT_GE(FindRow(ExeDir() + "p\xA8\xA8" "al caf"), 0) << ScreenText(); });
    Keys({key::Enter, key::Enter});
    Check([&] { EXPECT_EQ(FrontFile(), ExeDir() + Odd); });
    Post(cmSaveDesktop);
    QuitScript();
    Run();

    // The desktop file brings it back by its bytes, and so does the command line.
    Start();
    Keys({key::Enter});
    Check([&] { EXPECT_EQ(FrontFile(), ExeDir() + Odd) << ScreenText(); });
    QuitScript();
    Run();
    std::filesystem::remove(ExeDir() + "Atrel.DSK");
    Start({ExeDir() + Odd});
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FrontFile(), ExeDir() + Odd);
        EXPECT_GE(FindRow(OddShown), 0) << ScreenText();
    });
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing
