// The tool commands and the DOS shell in the running program, with small scripts named
// t.exe, p.exe and Learn.exe in the program directory that record the words they get, the
// directory they run in and PROMPT, and end with a chosen exit code.

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/views/desktop.h"
#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/safe_file_writer.h"
#include "program/commands.h"
#include "program/help_contexts.h"
#include "program/window_numbering.h"
#include "support/shell_harness.h"
#include "tools/fake_tool_host.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;

class ToolScreen : public ShellHarness {
  protected:
    void SetUp() override {
        ShellHarness::SetUp();
        cwd_ = CurrentDirectory();
        shellScript_ = ExeDir() + "shell.sh";
        std::vector<std::string> variables = {"PATH=/usr/bin:/bin", "PROMPT=$p$g",
                                              "COMSPEC=" + shellScript_};
        std::vector<const char*> envp;
        for (const std::string& v : variables) envp.push_back(v.c_str());
        envp.push_back(nullptr);
        BuildEnvironmentBlock(envp.data(), ExeDir() + "atrel");
        std::ofstream(ExeDir() + "doc.txt", std::ios::binary) << "hello\r\n";
    }

    void Tool(const std::string& name, const std::string& exitCode) {
        WriteRecordingScript(ExeDir() + name, ExeDir() + "record.txt", exitCode);
    }
    std::string Record() const {
        std::ifstream in(ExeDir() + "record.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string File(const std::string& name) const {
        std::ifstream in(ExeDir() + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // How the tools see the environment's directory and prompt.
    std::string Tail() const {
        std::string dir = ExeDir().substr(0, ExeDir().size() - 1);
        return "cwd=" + dir + "\nPROMPT=$p$g[Atrel] \n";
    }
    // The front window's title row shows the document, numbered 1.
    void ExpectDocumentReopened() {
        EXPECT_THAT(Row(1), HasSubstr(ExeDir() + "doc.txt")) << ScreenText();
        auto* window = dynamic_cast<EditorWindow*>(App().DesktopView()->Current());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Number(), 1);
        EXPECT_EQ(CurrentDirectory(), cwd_);
    }

    std::string cwd_;
    std::string shellScript_;
};

TEST_F(ToolScreen, TransliterateSavesRunsWithTheExactWordsAndReopens) {
    std::filesystem::create_directories(ExeDir() + "temp");
    Tool("t.exe", "0");
    Start({ExeDir() + "doc.txt"});
    Keys({key::Enter});
    Script().PushText("X");
    Keys({key::F7});
    Check([&] {
        EXPECT_EQ(File("doc.txt"), "Xhello\r\n") << "saved before the run";
        EXPECT_EQ(Record(),
                  "[" + ExeDir() + "doc.txt]\n[" + ExeDir() + "temp/Temp.tam]\n[P]\n" + Tail());
        EXPECT_EQ(Script().SuspendCount(), 1);
        EXPECT_EQ(Script().ResumeCount(), 1);
        EXPECT_FALSE(Script().LeftScreen()) << "the progress window stays on the screen";
        EXPECT_EQ(FindRow("Atrel Transliterate"), -1) << "closed after the run";
        EXPECT_EQ(FindRow("Please Wait..."), -1);
        EXPECT_EQ(EditorWindowCount(), 2);
        ExpectDocumentReopened();
        // Where the Tamil text went, on the status line: no box to dismiss.
        EXPECT_THAT(Row(24), HasSubstr(" Tamil text in " + ExeDir() + "temp/Temp.tam"));
    });
    // The next key acts as ever and brings the status keys back.
    Keys({key::End});
    Check([&] {
        EXPECT_THAT(Row(24), HasSubstr("Alt-X Exit")) << ScreenText();
        EXPECT_THAT(Row(1), HasSubstr(ExeDir() + "doc.txt"));
    });
    QuitScript();
    Run();
}

TEST_F(ToolScreen, WithoutTempBesideTheProgramTheOutputGoesToTheUserCache) {
    Tool("t.exe", "0");
    Start({ExeDir() + "doc.txt"});
    Keys({key::Enter, key::F7});
    Check([&] {
        const std::string output = HomeDir() + "cache/atrel/Temp.tam";
        EXPECT_EQ(Record(), "[" + ExeDir() + "doc.txt]\n[" + output + "]\n[P]\n" + Tail());
        EXPECT_THAT(Row(24), HasSubstr(" Tamil text in " + output));
    });
    QuitScript();
    Run();
}

// A save that does not happen stops F7, F8 and Ctrl+F7 before the window is closed: no
// question about discarding the text, no tool run on the file's other version.
TEST_F(ToolScreen, ADeclinedOrFailedSaveKeepsTheWindowAndRunsNothing) {
    Tool("t.exe", "0");
    Tool("p.exe", "0");
    Start({ExeDir() + "doc.txt"});
    Keys({key::Enter});
    Script().PushText("X");
    Check([&] { std::ofstream(ExeDir() + "doc.txt", std::ios::binary) << "theirs\r\n"; });
    auto expectUntouched = [&] {
        EXPECT_EQ(FindRow("has been modified"), -1) << ScreenText();
        EXPECT_EQ(EditorWindowCount(), 2) << "the window stays open";
        EXPECT_THAT(Row(2), HasSubstr("Xhello")) << ScreenText();
        auto* window = dynamic_cast<EditorWindow*>(App().DesktopView()->Current());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->EditorPane->IsModified);
        EXPECT_EQ(File("doc.txt"), "theirs\r\n");
        EXPECT_EQ(Record(), "") << "nothing ran";
        EXPECT_EQ(Script().SuspendCount(), 0);
    };
    for (uint16_t command : {key::F7, key::F8, key::CtrlF7}) {
        Keys({command});
        Check([&] { EXPECT_GE(FindRow("has changed on disk. Overwrite?"), 0) << ScreenText(); });
        Keys({'n'});
        Check(expectUntouched);
    }
    // A save that fails is reported by the editor and stops the command the same way.
    Check([&] {
        SetSaveFaultHook([](SaveStep step) { return step == SaveStep::CreateTemp ? EACCES : 0; });
    });
    Keys({key::F7, 'y'});
    Check([&] { EXPECT_GE(FindRow("Error creating file"), 0) << ScreenText(); });
    Keys({key::Enter});
    Check(expectUntouched);
    Check([&] { SetSaveFaultHook(nullptr); });
    Keys({key::AltF3, 'n'});  // discard the text on the way out
    QuitScript();
    Run();
    SetSaveFaultHook(nullptr);
}

// A tool writes the file only when it holds changes or is gone, so the backup copy keeps the
// version before the last change.
TEST_F(ToolScreen, OnlyAChangedOrMissingFileIsSavedBeforeATool) {
    Tool("t.exe", "0");
    std::ofstream(ExeDir() + "doc.bak", std::ios::binary) << "previous\r\n";
    Start({ExeDir() + "doc.txt"});
    Keys({key::Enter, key::F7});
    Check([&] {
        EXPECT_THAT(Record(), HasSubstr("[P]")) << "the tool ran";
        EXPECT_EQ(File("doc.txt"), "hello\r\n");
        EXPECT_EQ(File("doc.bak"), "previous\r\n") << "an unchanged text is not saved again";
        ExpectDocumentReopened();
    });
    Script().PushText("X");
    Keys({key::F7});
    Check([&] {
        EXPECT_EQ(File("doc.txt"), "Xhello\r\n");
        EXPECT_EQ(File("doc.bak"), "hello\r\n");
        std::filesystem::remove(ExeDir() + "doc.txt");
    });
    Keys({key::F7});
    Check([&] {
        EXPECT_EQ(File("doc.txt"), "Xhello\r\n") << "a file gone from the disk is written again";
        ExpectDocumentReopened();
    });
    QuitScript();
    Run();
}

// View and Print show the file in the window as it is now, although every file shares one
// transliterated file: t.exe runs first whenever its output is not that text's.
TEST_F(ToolScreen, ViewAndPrintTransliterateTheCurrentTextFirst) {
    // t.exe copies its source into its output behind the source's name and notes each run;
    // p.exe notes the text it was given.
    WriteRecordingScript(ExeDir() + "t.exe", ExeDir() + "t-record.txt", "0",
                         "echo run >> '" + ExeDir() + "t-runs.txt'; { printf 'from %s:' \"$1\"; "
                         "cat \"$1\"; } > \"$2\"");
    WriteRecordingScript(ExeDir() + "p.exe", ExeDir() + "record.txt", "0",
                         "cat \"$1\" >> '" + ExeDir() + "shown.txt'");
    std::ofstream(ExeDir() + "b.txt", std::ios::binary) << "bee\r\n";
    auto taken = [&](const std::string& name) {
        std::string text = File(name);
        std::filesystem::remove(ExeDir() + name);
        return text;
    };
    const std::string a = ExeDir() + "doc.txt", b = ExeDir() + "b.txt";
    Start({a, b});
    Keys({key::Enter, key::Alt1, key::F7});
    Check([&] { EXPECT_EQ(taken("t-runs.txt"), "run\n"); });
    Keys({key::Alt2, key::F8});
    Check([&] {
        EXPECT_EQ(taken("t-runs.txt"), "run\n") << "the output was the other file's";
        EXPECT_EQ(taken("shown.txt"), "from " + b + ":bee\r\n");
        EXPECT_THAT(Row(1), HasSubstr(b)) << ScreenText();
    });
    Script().PushText("X");
    Keys({key::CtrlF7, key::Enter});  // Yes to the print question
    Check([&] {
        EXPECT_EQ(taken("t-runs.txt"), "run\n") << "the text changed since";
        EXPECT_EQ(taken("shown.txt"), "from " + b + ":Xbee\r\n");
    });
    Keys({key::F8});
    Check([&] {
        EXPECT_EQ(taken("t-runs.txt"), "") << "nothing changed: the output is viewed as it is";
        EXPECT_EQ(taken("shown.txt"), "from " + b + ":Xbee\r\n");
        EXPECT_EQ(Script().SuspendCount(), 6);
        EXPECT_EQ(Script().ResumeCount(), 6);
    });
    QuitScript();
    Run();
}

TEST_F(ToolScreen, FailingToolShowsItsMessageWithHelp) {
    Tool("t.exe", "3");
    Start({ExeDir() + "doc.txt"});
    Keys({key::Enter, key::F7});
    Check([&] {
        int row = FindRow("Input file not found");
        ASSERT_GE(row, 0) << ScreenText();
        EXPECT_THAT(Row(row + 4), HasSubstr("Help"));
        EXPECT_THAT(Row(row + 4), HasSubstr("OK"));
        EXPECT_EQ(App().CurrentHelpContext(), hcToolExitCode);
        // The box is shown after the file's window closed and before it comes back.
        EXPECT_EQ(EditorWindowCount(), 1);
        EXPECT_EQ(CurrentDirectory(), cwd_);
    });
    Keys({key::Enter});
    Check([&] { ExpectDocumentReopened(); });
    QuitScript();
    Run();
}

TEST_F(ToolScreen, UntitledWindowOffersSaveAsThenTheErrorBox) {
    Tool("t.exe", "0");
    Start();
    Keys({key::Enter, key::AltF, 'n', key::F7});
    Check([&] { EXPECT_GE(FindRow("Save file as"), 0) << ScreenText(); });
    Keys({key::Esc});
    Check([&] {
        EXPECT_GE(FindRow("Error !"), 0) << ScreenText();
        EXPECT_GE(FindRow("You must save"), 0);
        EXPECT_GE(FindRow("the File to access"), 0);
        EXPECT_GE(FindRow("this Option"), 0);
    });
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(Record(), "") << "nothing ran";
        EXPECT_EQ(Script().SuspendCount(), 0);
        EXPECT_EQ(EditorWindowCount(), 2) << "the window stays open";
    });
    QuitScript();
    Run();
}

TEST_F(ToolScreen, MissingToolIsReportedAndNothingRuns) {
    Start({ExeDir() + "doc.txt"});
    Keys({key::Enter, key::F7});
    Check([&] {
        EXPECT_GE(FindRow("Unable to Locate file t.exe"), 0) << ScreenText();
        EXPECT_EQ(App().CurrentHelpContext(), hcToolDosError);
        EXPECT_EQ(Script().SuspendCount(), 0);
    });
    Keys({key::Enter});
    Check([&] { ExpectDocumentReopened(); });
    QuitScript();
    Run();
}

TEST_F(ToolScreen, PrintAsksFirstAndRunsOnlyOnYes) {
    Tool("p.exe", "0");
    // The file is transliterated before it is printed, by a t.exe that records elsewhere.
    WriteRecordingScript(ExeDir() + "t.exe", ExeDir() + "t-record.txt", "0");
    Start({ExeDir() + "doc.txt"});
    Keys({key::Enter, key::CtrlF7});
    Check([&] {
        EXPECT_GE(FindRow("Print  "), 0) << ScreenText();
        EXPECT_GE(FindRow("Laser Jet Printer ?"), 0) << ScreenText();
        EXPECT_GE(FindRow("Yes"), 0);
    });
    Keys({key::Esc});
    Check([&] {
        EXPECT_EQ(Script().SuspendCount(), 0);
        EXPECT_EQ(Record(), "");
        ExpectDocumentReopened();
    });
    Keys({key::CtrlF7, key::Enter});  // Yes has the focus
    Check([&] {
        EXPECT_EQ(Record(),
                  "[" + HomeDir() + "cache/atrel/Temp.tam]\n[hplaser]\n[lpt1]\n" + Tail());
        EXPECT_FALSE(Script().LeftScreen());
        ExpectDocumentReopened();
    });
    QuitScript();
    Run();
}

TEST_F(ToolScreen, LearnGetsOnlyTheDisplayWordAndTheScreenIsLeft) {
    Tool("Learn.exe", "5");
    Start({ExeDir() + "doc.txt"});
    Keys({key::Enter, key::CtrlF8});
    Check([&] {
        EXPECT_EQ(Record(), "[vga]\n" + Tail());
        EXPECT_TRUE(Script().LeftScreen());
        EXPECT_EQ(Script().ResumeCount(), 1);
        EXPECT_EQ(FindRow("Abnormal Exit"), -1) << "Learn's exit codes are not reported";
        EXPECT_EQ(EditorWindowCount(), 2) << "no window was closed";
    });
    QuitScript();
    Run();
}

TEST_F(ToolScreen, ViewDiskFilePicksTheFileInTheDialog) {
    Tool("p.exe", "0");
    std::filesystem::create_directories(ExeDir() + "out");
    std::ofstream(ExeDir() + "out/A.TAM") << "x";
    Start();
    Keys({key::Enter, key::AltA, 'd', 'v'});
    Check([&] { EXPECT_GE(FindRow("Select a File to View"), 0) << ScreenText(); });
    Keys({key::Esc});
    Check([&] { EXPECT_EQ(Script().SuspendCount(), 0) << "cancel runs nothing"; });
    Keys({key::AltA, 'd', 'p'});
    Check([&] { EXPECT_GE(FindRow("Select a File to Print"), 0) << ScreenText(); });
    Script().PushText(ExeDir() + "out/A.TAM");
    Keys({key::Enter});
    Check([&] { EXPECT_GE(FindRow("on Laser Jet Printer ?"), 0) << ScreenText(); });
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(Record(), "[" + ExeDir() + "out/A.TAM]\n[hplaser]\n[lpt1]\n[P]\n" + Tail());
    });
    QuitScript();
    Run();
}

TEST_F(ToolScreen, DosShellRunsTheInterpreterAndComesBack) {
    WriteRecordingScript(shellScript_, ExeDir() + "record.txt", "0");
    std::filesystem::create_directories(ExeDir() + "temp");
    Start();
    Keys({key::Enter, key::AltF, 'd'});
    Check([&] {
        EXPECT_EQ(Record(), "cwd=" + cwd_ + "\nPROMPT=$p$g[Atrel] \n");
        EXPECT_TRUE(Script().LeftScreen());
        EXPECT_EQ(Script().ResumeCount(), 1);
        EXPECT_EQ(CurrentDirectory(), cwd_);
    });
    QuitScript();
    // The shell's lines go to standard output: catch them.
    std::string outputPath = ExeDir() + "stdout.txt";
    std::fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    FILE* capture = std::fopen(outputPath.c_str(), "w");
    ASSERT_NE(capture, nullptr);
    dup2(fileno(capture), STDOUT_FILENO);
    Run();
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::fclose(capture);
    std::string output = File("stdout.txt");
    EXPECT_THAT(output, ::testing::StartsWith("Type Exit to Return to Atrel\nAllocated "));
    EXPECT_THAT(output, HasSubstr(" bytes on disk\nExec status: 0\n"));
}

}  // namespace
}  // namespace atrel::testing
