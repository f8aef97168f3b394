// The tool runner without an application: where programs are looked for, the message for
// every outcome, and RunTool's steps for the commands that need no progress window, with
// real scripts standing in for the tools.

#include "tools/tool_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/scratch_directory.h"
#include "program/commands.h"
#include "program/help_contexts.h"
#include "program/shell_options.h"
#include "tools/fake_tool_host.h"
#include "tools/tool_messages.h"
#include "tools/transliteration_record.h"

namespace atrel {
namespace {

using ::testing::ElementsAre;
using testing::FakeToolHost;
using ::testing::HasSubstr;
using testing::ScratchDirectory;
using testing::WriteRecordingScript;

// The search returns the directory, not the program's path. Names are joined by plain appending:
// ".../prog" and "prog.exe" give ".../progprog.exe", which is not there. The installed folder is
// worked out from the executable's own, so ".../inst/bin/" leads to ".../inst/libexec/atrel/".
TEST(FindToolDirectory, ExeDirectoryThenTheInstalledToolsThenProgramDirectory) {
    ScratchDirectory scratch;
    std::string exe = scratch.MakeDirectory("exe") + "/";
    std::string prog = scratch.MakeDirectory("prog") + "/";
    // both.exe is in two places so that the order shows; prog.exe and inst.exe are each in one.
    // Empty files will do, as the search does not start them.
    scratch.WriteFile("exe/both.exe", "");
    scratch.WriteFile("prog/both.exe", "");
    scratch.WriteFile("prog/prog.exe", "");
    std::string bin = scratch.MakeDirectory("inst/bin") + "/";
    std::string installed = scratch.MakeDirectory("inst/libexec/atrel") + "/";
    scratch.WriteFile("inst/libexec/atrel/inst.exe", "");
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
        // An installation's tools' folder comes after the executable's own, before the
        // program directory.
        {bin, prog, "inst.exe", installed},
        {bin, prog, "both.exe", prog},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindToolDirectory(c.exe, c.prog, c.name), c.found) << c.prog << c.name;
    }
}

TEST(ToolResultMessage, EveryDosErrorAndExitWord) {
    // The exit word holds the exit code in its low byte and the way the program ended in its high
    // byte, where 1 is death by signal. So 0x0203 has code 3 but is not the table's 3, and gives
    // "Abnormal Exit"; 0x0200 has code 0 and counts as success; 0x0100 has code 0 too, yet is a
    // failure. In the rows with a DOS error the exit word is 0.
    struct Case {
        uint16_t command, dosError, exitWord;
        std::optional<ToolMessage> message;
    };
    // The help context follows from which number was set: hcToolDosError for a DOS error,
    // hcToolExitCode for an exit word. The text alone does not tell them apart, since "Abnormal
    // Exit" occurs under both.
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
    // The %s stays in the returned text: the runner passes it as the message's format with the
    // file name as its argument, as the declined print below shows.
    EXPECT_EQ(PrintQuestion(PrinterHpLaser), "Print  %s on Laser Jet Printer ?");
    EXPECT_EQ(PrintQuestion(PrinterDotMatrix), "Print  %s on Dot Matrix Printer ?");
    EXPECT_EQ(PrintQuestion(PrinterColor), "Print  %s on Color Printer ?");
}

class RunToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tool directories end with '/', as the search appends to them; here_ has none, so
        // that it equals what CurrentDirectory returns.
        exe_ = scratch_.MakeDirectory("exe") + "/";
        prog_ = scratch_.MakeDirectory("prog") + "/";
        docs_ = scratch_.MakeDirectory("docs") + "/";
        here_ = scratch_.MakeDirectory("here");
        scratch_.WriteFile("docs/letter.txt", "text\r\n");
        // The tools get this fixed environment, not the test process's own. MarkPrompt then turns
        // the prompt "$p$g" into "$p$g[Atrel] ", which the records below contain. The array must
        // end with a null pointer.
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
        // The memory of earlier transliterations is program-wide; left over from another test, it
        // could let View go without t.exe.
        Transliterations().Clear();
        ASSERT_TRUE(ChangeDirectory(here_).Ok());
    }
    void TearDown() override { ShellOptionsRecord() = ShellOptions{}; }

    std::string Record() const { return scratch_.ReadFile("record.txt"); }
    std::string Tool(const std::string& dir, const std::string& name, const std::string& code,
                     const std::string& record = "record.txt", const std::string& extra = {}) {
        // The script empties and rewrites its record at each run, so a record shows the last run
        // only. The extra commands come after the recording and before the exit.
        std::string path = dir + name;
        WriteRecordingScript(path, scratch_ / record, code, extra);
        return path;
    }
    // A t.exe that writes its output (naming the source in it) and notes each run in
    // runs.log, as the viewer and printer do.
    void Transliterator(const std::string& code = "0") {
        // '/' binds tighter than '+', so the log's path is joined before the quotes go round it.
        // The script writes its output, "$2", before it exits, so a run with code 3 also leaves a
        // file behind; its presence alone does not prove success.
        Tool(prog_, "t.exe", code, "t-record.txt",
             "printf 't\\n' >> '" + scratch_ / "runs.log" + "'; printf 'from %s\\n' \"$1\" > \"$2\"");
    }
    void Viewer(const std::string& code = "0") {
        Tool(prog_, "p.exe", code, "record.txt",
             "printf 'p\\n' >> '" + scratch_ / "runs.log" + "'");
    }
    // The programs run since the last call, in order ("tp": t.exe, then p.exe).
    std::string Runs() {
        // Reading also empties the log, so each call covers only the runs since the one before.
        // Both scripts append a line, and a "t" line followed by a "p" line becomes "tp".
        std::string log = scratch_.ReadFile("runs.log");
        scratch_.WriteFile("runs.log", "");
        std::erase(log, '\n');
        return log;
    }

    ScratchDirectory scratch_;
    std::string exe_, prog_, docs_, here_;
    FakeToolHost host_;
};

// Neither tool directory holds a program, so a row that gets as far as looking for one ends with
// "Unable to Locate file" and no hand-over. The calls thus show how far RunTool went: save, close,
// question or report, reopen. Once the window has closed, the file is reopened.
TEST_F(RunToolTest, StepsBeforeTheProgramRuns) {
    struct Case {
        const char* name;
        uint16_t command;
        std::function<void(FakeToolHost&, ShellOptions&)> setUp;
        std::vector<std::string> calls;
        std::string firstMessage;  // format, then arguments, options and context
    };
    // Numbers in the expected text are decimal: 5121 is 0x1401, the options OutcomesOfRealRuns
    // checks, and 771 is 0x0303.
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
             // An unchanged text alone would skip the save. docs/letter.txt.gone was not written,
             // so the runner has to look for the file and save the text after all.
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
             // The question comes before any report that p.exe is missing, so this row sees it
             // although no program is there; after No there is no second message. The question
             // names the window's file, not the transliterated one.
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
        // A copy for each row keeps recorded calls, queued answers and changed flags apart. The
        // options are one shared record, so they are saved and put back around the call.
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
        // A prefix is compared because one row adds ".gone" to the name.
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
    Transliterator();
    Tool(prog_, "p.exe", "0");
    RunTool(cmViewFile, host_);
    // The file was never transliterated: t.exe makes its output first, with F7's words.
    EXPECT_EQ(scratch_.ReadFile("t-record.txt"), "[" + docs_ + "letter.txt]\n[" + docs_ +
                                                     "letter.tam]\n[P]\ncwd=" + scratch_ / "prog" +
                                                     "\nPROMPT=$p$g[Atrel] \n");
    EXPECT_EQ(Record(), "[" + docs_ + "letter.tam]\n[vga]\ncwd=" + scratch_ / "prog" +
                            "\nPROMPT=$p$g[Atrel] \n");
    // Two hand-overs, each with its take back: t.exe runs with the screen kept, the viewer with
    // the screen left. The file comes back only after both.
    EXPECT_THAT(host_.calls,
                ElementsAre("save", "close", "hand over, screen kept", "take back",
                            "hand over, screen left", "take back", "reopen"));
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(CurrentDirectory(), here_);
}

TEST_F(RunToolTest, ARelativeProgramDirectoryRunsTheBareNameInsideIt) {
    Transliterator();
    Tool(prog_, "p.exe", "0");
    // The relative name resolves only from the scratch directory, hence the change before the run.
    // Once RunTool is inside prog, "prog/p.exe" would mean prog/prog/p.exe, so the program has to
    // be started by its bare name.
    ShellOptionsRecord().ProgramDirectory = "prog/";
    ASSERT_TRUE(ChangeDirectory(scratch_.Path()).Ok());
    RunTool(cmViewFile, host_);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_THAT(Record(), HasSubstr("cwd=" + scratch_ / "prog" + "\n"));
}

TEST_F(RunToolTest, ExeDirectoryWinsOverTheProgramDirectory) {
    // Separate records tell which copy ran: the one left empty belongs to the program that was not
    // started.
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
    // The View rows need a working t.exe first; without it they would end with the message for
    // t.exe, and p.exe's own outcome would not be seen.
    Transliterator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolHost host = host_;
        std::string path = Tool(prog_, c.command == cmLearn ? "Learn.exe" : "p.exe", c.exitCode);
        // Without execute permission the program is still found, but the start is refused: that is
        // the DOS error "Access Denied to File", not an exit code.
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

// View and Print bring the transliterated file up to date first: t.exe runs unless the
// output is, unchanged, what it last made from the file in the window as it is now. With
// Temporary every file shares one Temp.tam, so which source made it counts.
TEST_F(RunToolTest, ViewAndPrintTransliterateFirstUnlessTheOutputIsTheFilesOwn) {
    Transliterator();
    Viewer();
    scratch_.MakeDirectory("work");
    scratch_.WriteFile("docs/other.txt", "other\r\n");
    ShellOptions& options = ShellOptionsRecord();
    options.TransliteratedFileMode = FileModeTemporary;
    options.WorkingDirectory = scratch_ / "work/";
    options.OutputPort = PortDiskFile;  // Print asks nothing
    const std::string letter = docs_ + "letter.txt", other = docs_ + "other.txt";
    const std::string output = scratch_ / "work/Temp.tam";
    struct timespec oldTimes[2] = {};
    // The steps form a chain: each starts from the files and the memory the one before left, so
    // they cannot be reordered or run alone. runs lists the programs in order, "tp" when the
    // output had to be made again and "p" when it could be used.
    struct Step {
        const char* name;
        std::function<void()> before;
        std::string file;
        uint16_t command;
        std::string runs;
        std::string message;  // the one box shown, if any
    };
    const Step steps[] = {
        {"never transliterated", nullptr, letter, cmViewFile, "tp", ""},
        {"unchanged since", nullptr, letter, cmViewFile, "p", ""},
        {"printing the same", nullptr, letter, cmPrintFile, "p", ""},
        {"the text saved since",
         [&] { scratch_.WriteFile("docs/letter.txt", "text2\r\n"); }, letter, cmViewFile, "tp", ""},
        {"the output is another file's", nullptr, other, cmPrintFile, "tp", ""},
        {"and back again", nullptr, letter, cmViewFile, "tp", ""},
        {"the output written by someone else", [&] { scratch_.WriteFile("work/Temp.tam", "x"); },
         letter, cmViewFile, "tp", ""},
        {"the output gone", [&] { unlink(output.c_str()); }, letter, cmViewFile, "tp", ""},
        {"an older copy put back with its old times",
         [&] {
             // The times are read before the write below, which would change them.
             struct stat info {};
             stat(letter.c_str(), &info);
             oldTimes[0] = info.st_atim;
             oldTimes[1] = info.st_mtim;
             // This text is as long as the "text2" one it replaces, 7 bytes with the line end, and
             // the next line gives back the old access and modification times. Size and
             // modification time are then as they were at the last run, yet t.exe must run, so
             // these two are not enough to tell an unchanged file. The system's change time still
             // moves, as utimensat cannot set it.
             scratch_.WriteFile("docs/letter.txt", "text3\r\n");
             utimensat(AT_FDCWD, letter.c_str(), oldTimes, 0);
         },
         letter, cmViewFile, "tp", ""},
        {"Transliterate is remembered", nullptr, other, cmTransliterate, "t", ""},
        {"so View of that file only views", nullptr, other, cmViewFile, "p", ""},
        {"a failed run forgets its output", [&] { Transliterator("3"); }, other, cmTransliterate,
         "t", "Input file not found"},
        {"so View runs it again, and reports it failing", nullptr, other, cmViewFile, "t",
         "Input file not found"},
        {"a missing t.exe stops View",
         [&] { unlink((prog_ + "t.exe").c_str()); }, other, cmViewFile, "",
         "Unable to Locate file t.exe"},
    };
    Runs();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.before) step.before();
        // The host is new for each step, but the files and the program's memory of
        // transliterations are kept: that memory is what the steps test.
        FakeToolHost host = host_;
        host.editorFile = step.file;
        RunTool(step.command, host);
        // An empty result, as in the last step, means that p.exe was not run on the old Temp.tam
        // either.
        EXPECT_EQ(Runs(), step.runs);
        // The arguments of all messages are run together, so a second box would show up as extra
        // text.
        std::string shown;
        for (const testing::ShownMessage& m : host.messages)
            for (const std::string& a : m.arguments) shown += a;
        EXPECT_EQ(shown, step.message);
        EXPECT_THAT(host.reopened, ElementsAre(step.file)) << "the file always comes back";
        // When t.exe did not run, the record still holds an earlier run's words, so it is read
        // only after a run.
        if (step.runs.starts_with('t')) {
            EXPECT_THAT(scratch_.ReadFile("t-record.txt"),
                        ::testing::StartsWith("[" + step.file + "]\n[" + output + "]\n[P]\n"));
        }
        EXPECT_EQ(CurrentDirectory(), here_);
    }
}

}  // namespace
}  // namespace atrel
