// The tool runner without an application: where programs are looked for, the message for
// every outcome, and RunTool's steps for the commands that need no progress window, with
// real scripts standing in for the tools.

#include "tools/tool_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/scratch_directory.h"
#include "program/commands.h"
#include "program/help_contexts.h"
#include "program/shell_options.h"
#include "tools/fake_tool_host.h"
#include "tools/tool_messages.h"

namespace atrel {
namespace {

using ::testing::ElementsAre;
using testing::FakeToolHost;
using ::testing::HasSubstr;
using testing::ScratchDirectory;
using testing::WriteRecordingScript;

TEST(FindToolDirectory, ExeDirectoryFirstThenProgramDirectory) {
    ScratchDirectory scratch;
    std::string exe = scratch.MakeDirectory("exe") + "/";
    std::string prog = scratch.MakeDirectory("prog") + "/";
    scratch.WriteFile("exe/both.exe", "");
    scratch.WriteFile("prog/both.exe", "");
    scratch.WriteFile("prog/prog.exe", "");
    struct Case {
        std::string exe, prog, name;
        std::optional<std::string> found;
    } cases[] = {
        {exe, prog, "both.exe", exe},
        {exe, prog, "prog.exe", prog},
        {exe, prog, "none.exe", std::nullopt},
        // Joined as they stand: a directory without its final '/' names another file.
        {exe, scratch / "prog", "prog.exe", std::nullopt},
        // Case counts on this host.
        {exe, prog, "PROG.EXE", std::nullopt},
        // A directory is not a program.
        {scratch.Path(), prog, "exe", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindToolDirectory(c.exe, c.prog, c.name), c.found) << c.prog << c.name;
    }
}

TEST(ToolResultMessage, EveryDosErrorAndExitWord) {
    struct Case {
        uint16_t command, dosError, exitWord;
        std::optional<ToolMessage> message;
    };
    auto dos = [](const char* text) { return ToolMessage{text, hcToolDosError}; };
    auto tool = [](const char* text) { return ToolMessage{text, hcToolExitCode}; };
    const Case cases[] = {
        {cmTransliterate, 0, 0, std::nullopt},
        {cmTransliterate, 2, 0, dos("Unable to Locate file t.exe")},
        {cmTransliterate, 3, 0, dos("Path Not Found")},
        {cmTransliterate, 5, 0, dos("Access Denied to File")},
        {cmTransliterate, 8, 0, dos("Not Enough Memory")},
        {cmTransliterate, 11, 0, dos("Abnormal Exit")},
        {cmTransliterate, 31, 0, dos("Abnormal Exit")},
        {cmTransliterate, 0, 1, tool("Abnormal Exit")},
        {cmTransliterate, 0, 2, tool("Incomplete command line")},
        {cmTransliterate, 0, 3, tool("Input file not found")},
        {cmTransliterate, 0, 4, tool("Not enough memory")},
        {cmTransliterate, 0, 5, tool("Output file write error")},
        {cmTransliterate, 0, 6, tool("Out of near memory")},
        {cmTransliterate, 0, 7, tool("Font file not found")},
        {cmTransliterate, 0, 8, tool("Graphic screen not supported")},
        {cmTransliterate, 0, 9, tool("Abnormal Exit")},
        {cmTransliterate, 0, 255, tool("Abnormal Exit")},
        // The table is matched against the whole word.
        {cmTransliterate, 0, 0x0203, tool("Abnormal Exit")},
        // A termination type other than a signal with exit code 0 is a success.
        {cmTransliterate, 0, 0x0200, std::nullopt},
        // Deaths by signal are never a success, not even with a low byte of 0.
        {cmTransliterate, 0, 0x0100 | 9, tool("Abnormal Exit")},
        {cmTransliterate, 0, 0x0100 | 3, tool("Abnormal Exit")},
        {cmTransliterate, 0, 0x0100, tool("Abnormal Exit")},
        {cmPrintDiskFile, 0, 3, tool("Input file not found")},
        {cmPrintDiskFile, 2, 0, dos("Unable to Locate file p.exe")},
        // Learn's own ends are never reported; a refused start is.
        {cmLearn, 0, 3, std::nullopt},
        {cmLearn, 0, 0x0100 | 9, std::nullopt},
        {cmLearn, 2, 0, dos("Unable to Locate file Learn.exe")},
    };
    for (const Case& c : cases) {
        const char* program = c.command == cmTransliterate ? "t.exe"
                              : c.command == cmLearn       ? "Learn.exe"
                                                           : "p.exe";
        EXPECT_EQ(ToolResultMessage(c.command, c.dosError, c.exitWord, program), c.message)
            << c.command << " " << c.dosError << " " << c.exitWord;
    }
}

TEST(PrintQuestion, NamesThePrinter) {
    EXPECT_EQ(PrintQuestion(PrinterHpLaser), "Print  %s on Laser Jet Printer ?");
    EXPECT_EQ(PrintQuestion(PrinterDotMatrix), "Print  %s on Dot Matrix Printer ?");
    EXPECT_EQ(PrintQuestion(PrinterColor), "Print  %s on Color Printer ?");
}

class RunToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        exe_ = scratch_.MakeDirectory("exe") + "/";
        prog_ = scratch_.MakeDirectory("prog") + "/";
        docs_ = scratch_.MakeDirectory("docs") + "/";
        here_ = scratch_.MakeDirectory("here");
        scratch_.WriteFile("docs/letter.txt", "text\r\n");
        const char* envp[] = {"PATH=/usr/bin:/bin", "PROMPT=$p$g", nullptr};
        BuildEnvironmentBlock(envp, "/opt/atrel/atrel");
        MarkPrompt();
        ShellOptions& options = ShellOptionsRecord();
        options = DefaultOptions(exe_);
        options.ProgramDirectory = prog_;
        options.WorkingDirectory = "";
        options.TransliteratedFileMode = FileModePermanent;
        host_.exeDirectory = exe_;
        host_.hasEditor = true;
        host_.editorFile = docs_ + "letter.txt";
        ASSERT_TRUE(ChangeDirectory(here_).Ok());
    }
    void TearDown() override { ShellOptionsRecord() = ShellOptions{}; }

    std::string Record() const { return scratch_.ReadFile("record.txt"); }
    std::string Tool(const std::string& dir, const std::string& name, const std::string& code,
                     const std::string& record = "record.txt") {
        std::string path = dir + name;
        WriteRecordingScript(path, scratch_ / record, code);
        return path;
    }

    ScratchDirectory scratch_;
    std::string exe_, prog_, docs_, here_;
    FakeToolHost host_;
};

TEST_F(RunToolTest, StepsBeforeTheProgramRuns) {
    struct Case {
        const char* name;
        uint16_t command;
        std::function<void(FakeToolHost&, ShellOptions&)> setUp;
        std::vector<std::string> calls;
        std::string firstMessage;  // format, then arguments, options and context
    };
    const Case cases[] = {
        {"no editor window",
         cmTransliterate,
         [](FakeToolHost& h, ShellOptions&) { h.hasEditor = false; },
         {},
         ""},
        {"untitled after the save",
         cmTransliterate,
         [](FakeToolHost& h, ShellOptions&) { h.editorFile.clear(); },
         {"save", "info"},
         ""},
        {"a save declined or failed keeps the window",
         cmTransliterate,
         [](FakeToolHost& h, ShellOptions&) { h.saveWrites = false; },
         {"save"},
         ""},
        {"an unchanged text whose file is there is not saved again",
         cmViewFile,
         [](FakeToolHost& h, ShellOptions&) { h.modified = false; },
         {"close", "message", "reopen"},
         "%s|Unable to Locate file p.exe|5121|5"},
        {"an unchanged text whose file is gone is saved",
         cmTransliterate,
         [](FakeToolHost& h, ShellOptions&) {
             h.modified = false;
             h.editorFile += ".gone";
         },
         {"save", "close", "message", "reopen"},
         "%s|Unable to Locate file t.exe|5121|5"},
        {"an unchanged untitled text gets Save As",
         cmTransliterate,
         [](FakeToolHost& h, ShellOptions&) {
             h.modified = false;
             h.editorFile.clear();
         },
         {"save", "info"},
         ""},
        {"the window is kept open",
         cmViewFile,
         [](FakeToolHost& h, ShellOptions&) { h.keepsWindow = true; },
         {"save", "close"},
         ""},
        {"no program anywhere",
         cmTransliterate,
         nullptr,
         {"save", "close", "message", "reopen"},
         "%s|Unable to Locate file t.exe|5121|5"},
        {"print declined",
         cmPrintFile,
         [](FakeToolHost& h, ShellOptions& o) {
             h.answers = {cmButtonNo};
             o.Printer = PrinterDotMatrix;
         },
         {"save", "close", "message", "reopen"},
         "Print  %s on Dot Matrix Printer ?|{docs}letter.txt|771|0"},
        {"printing to a disk file asks nothing",
         cmPrintFile,
         [](FakeToolHost&, ShellOptions& o) { o.OutputPort = PortDiskFile; },
         {"save", "close", "message", "reopen"},
         "%s|Unable to Locate file p.exe|5121|5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolHost host = host_;
        ShellOptions saved = ShellOptionsRecord();
        if (c.setUp) c.setUp(host, ShellOptionsRecord());
        RunTool(c.command, host);
        ShellOptionsRecord() = saved;
        EXPECT_EQ(host.calls, c.calls);
        std::string first;
        if (!host.messages.empty()) {
            const testing::ShownMessage& m = host.messages[0];
            first = m.format;
            for (const std::string& a : m.arguments) first += "|" + a;
            first += "|" + std::to_string(m.options) + "|" + std::to_string(m.helpContext);
        }
        std::string expected = c.firstMessage;
        if (size_t at = expected.find("{docs}"); at != std::string::npos)
            expected.replace(at, 6, docs_);
        EXPECT_EQ(first, expected);
        for (const std::string& path : host.reopened)
            EXPECT_THAT(path, ::testing::StartsWith(docs_ + "letter.txt"));
        EXPECT_EQ(CurrentDirectory(), here_);
    }
}

TEST_F(RunToolTest, UntitledFileGetsTheErrorBox) {
    host_.editorFile.clear();
    RunTool(cmTransliterate, host_);
    EXPECT_THAT(host_.infoTitles,
                ElementsAre("Error !|You must save|the File to access|this Option"));
}

TEST_F(RunToolTest, ViewRunsFromTheProgramDirectoryAndComesBack) {
    Tool(prog_, "p.exe", "0");
    RunTool(cmViewFile, host_);
    EXPECT_EQ(Record(), "[" + docs_ + "letter.tam]\n[vga]\ncwd=" + scratch_ / "prog" +
                            "\nPROMPT=$p$g[Atrel] \n");
    EXPECT_THAT(host_.calls,
                ElementsAre("save", "close", "hand over, screen left", "take back", "reopen"));
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(CurrentDirectory(), here_);
}

TEST_F(RunToolTest, ARelativeProgramDirectoryRunsTheBareNameInsideIt) {
    Tool(prog_, "p.exe", "0");
    ShellOptionsRecord().ProgramDirectory = "prog/";
    ASSERT_TRUE(ChangeDirectory(scratch_.Path()).Ok());
    RunTool(cmViewFile, host_);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_THAT(Record(), HasSubstr("cwd=" + scratch_ / "prog" + "\n"));
}

TEST_F(RunToolTest, ExeDirectoryWinsOverTheProgramDirectory) {
    Tool(exe_, "Learn.exe", "0", "exe-record.txt");
    Tool(prog_, "Learn.exe", "0", "prog-record.txt");
    RunTool(cmLearn, host_);
    EXPECT_EQ(scratch_.ReadFile("exe-record.txt"),
              "[vga]\ncwd=" + scratch_ / "exe" + "\nPROMPT=$p$g[Atrel] \n");
    EXPECT_EQ(scratch_.ReadFile("prog-record.txt"), "");
    // Learn touches no editor window.
    EXPECT_THAT(host_.calls, ElementsAre("hand over, screen left", "take back"));
}

TEST_F(RunToolTest, OutcomesOfRealRuns) {
    struct Case {
        const char* name;
        uint16_t command;
        std::string exitCode;
        bool executable;
        std::string message;  // empty: none
        uint16_t helpContext;
    } cases[] = {
        {"tool exit 3", cmViewFile, "3", true, "Input file not found", hcToolExitCode},
        {"tool exit 8", cmViewFile, "8", true, "Graphic screen not supported", hcToolExitCode},
        {"killed by a signal", cmViewFile, "kill", true, "Abnormal Exit", hcToolExitCode},
        {"not executable", cmViewFile, "0", false, "Access Denied to File", hcToolDosError},
        {"Learn exit 3", cmLearn, "3", true, "", 0},
        {"Learn killed", cmLearn, "kill", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolHost host = host_;
        std::string path = Tool(prog_, c.command == cmLearn ? "Learn.exe" : "p.exe", c.exitCode);
        if (!c.executable) chmod(path.c_str(), 0644);
        RunTool(c.command, host);
        if (c.message.empty()) {
            EXPECT_TRUE(host.messages.empty());
        } else {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_THAT(host.messages[0].arguments, ElementsAre(c.message));
            EXPECT_EQ(host.messages[0].options, 0x1401);
            EXPECT_EQ(host.messages[0].helpContext, c.helpContext);
        }
        // The environment is back in its directory before anything is reported.
        EXPECT_EQ(CurrentDirectory(), here_);
        unlink(path.c_str());
    }
}

}  // namespace
}  // namespace atrel
