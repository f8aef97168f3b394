// The DOS shell without an application: which interpreter runs, the swap file's name, and
// the whole sequence with a recording script as the interpreter: the lines written, the
// directories around the shell, the swap area taken and given back.

#include "tools/dos_shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "framework/memory/memory_budget.h"
#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/scratch_directory.h"
#include "platform/stand_in_settings.h"
#include "program/launch_directory.h"
#include "program/shell_options.h"
#include "tools/fake_tool_host.h"
#include "tools/swap_exec.h"

namespace atrel {
namespace {

using testing::ScratchDirectory;

// Checks how the interpreter and the swap file name are chosen, then runs the full RunDosShell
// sequence with a real child script. UseEnvironment builds the environment block that ComspecPath
// reads, so it must run before OwnBlock or a shell run. DosShellTest points COMSPEC at a script
// that writes record.txt, while the program's own lines go to output.txt through FakeToolHost,
// which also logs handovers and message boxes. The tests compare these traces with the directories
// and swap state left behind.
void UseEnvironment(std::vector<std::string> variables) {
    std::vector<const char*> envp;
    for (const std::string& v : variables) envp.push_back(v.c_str());
    envp.push_back(nullptr);
    BuildEnvironmentBlock(envp.data(), "/opt/atrel/atrel");
}

// Fetches the block anew on each call, so a case sees the variables its own UseEnvironment call
// set.
const uint8_t* OwnBlock() {
    EnvironmentRef ref;
    GetOwnEnvironment(ref);
    return ref.block;
}

// An empty COMSPEC still wins and yields an empty path, while an empty SHELL falls through to
// /bin/sh. The COMSPECX case shows that the whole name must match, not just its start.
TEST(ComspecPath, ComspecThenShellThenBinSh) {
    struct Case {
        std::vector<std::string> variables;
        std::string path;
    } cases[] = {
        {{"COMSPEC=/opt/dos/command.com", "SHELL=/bin/bash"}, "/opt/dos/command.com"},
        {{"COMSPEC=", "SHELL=/bin/bash"}, ""},  // set but empty: it fails to start
        {{"SHELL=/bin/bash"}, "/bin/bash"},
        {{"SHELL="}, "/bin/sh"},
        {{"PATH=/usr/bin"}, "/bin/sh"},
        {{"comspec=/lower/case", "SHELL=/bin/zsh"}, "/bin/zsh"},  // names are upper case
        {{"COMSPECX=/other", "SHELL=/bin/dash"}, "/bin/dash"},
        {{"COMSPEC=relative/shell"}, "relative/shell"},  // a path, not searched
    };
    for (const Case& c : cases) {
        UseEnvironment(c.variables);
        EXPECT_EQ(ComspecPath(OwnBlock()), c.path) << c.variables[0];
    }
    EXPECT_EQ(ComspecPath(nullptr), "/bin/sh");
}

// The case of the extension tells which branch ran: .swp for an empty setting or a usable
// directory, .SWP otherwise. A usable setting ends in '/', and the file name is appended straight
// to it.
TEST(SwapFileNameFor, WorkingDirectoryWhenItExists) {
    ScratchDirectory scratch;
    std::string work = scratch.MakeDirectory("work") + "/";
    EXPECT_EQ(SwapFileNameFor(""), "Atrel.swp");
    EXPECT_EQ(SwapFileNameFor(work), work + "Atrel.swp");
    EXPECT_EQ(SwapFileNameFor(scratch / "missing/"), "Atrel.SWP");
    EXPECT_EQ(SwapFileNameFor(scratch / "work"), "Atrel.SWP");  // no final '/'
}

// Keeps the own, launch and work directories apart, so a recorded path shows which one was used.
// TearDown puts back the global settings, since tests can share one process.
class DosShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        own_ = scratch_.MakeDirectory("own");
        launch_ = scratch_.MakeDirectory("launch");
        work_ = scratch_.MakeDirectory("work") + "/";
        shell_ = scratch_ / "shell.sh";
        // The interpreter records where it runs and whether the swap file is there then.
        testing::WriteRecordingScript(
            shell_, scratch_ / "record.txt", "0",
            "for f in '" + work_ + "Atrel.swp' '" + launch_ +
                "/Atrel.SWP'; do [ -f \"$f\" ] && stat -c 'swap=%n %a' \"$f\" >> '" +
                scratch_ / "record.txt" + "'; done");
        UseEnvironment({"PATH=/usr/bin:/bin", "COMSPEC=" + shell_});
        SetStandInSettings(StandInSettings{});
        // Drops any leftover state, as PrepareSwap refuses while an area is held.
        SwapExec() = SwapExecState{};
        // Some state to swap: this test program has no views of its own.
        ASSERT_TRUE(memory::ChargeGeneral(Charged));
        ShellOptionsRecord() = DefaultOptions(scratch_.Path());
        ShellOptionsRecord().WorkingDirectory = work_;
        ShellOptionsRecord().StartupDirectory = "";
        LaunchDirectory = launch_ + "/";
        ASSERT_TRUE(ChangeDirectory(own_).Ok());
        outputPath_ = scratch_ / "output.txt";
        host_.outputFd = open(outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(host_.outputFd, 0);
    }
    void TearDown() override {
        close(host_.outputFd);
        // Takes back exactly what SetUp charged; a leftover charge would raise CurrentSwapSize for
        // later tests.
        memory::RefundGeneral(Charged);
        ReleaseSwap();
        SetFreeSpaceProbe({});
        SetStandInSettings(StandInSettings{});
        ShellOptionsRecord() = ShellOptions{};
        LaunchDirectory.clear();
    }
    std::string Output() const { return scratch_.ReadFile("output.txt"); }
    std::string Record() const { return scratch_.ReadFile("record.txt"); }

    static constexpr size_t Charged = 6000;
    ScratchDirectory scratch_;
    std::string own_, launch_, work_, shell_, outputPath_;
    testing::FakeToolHost host_;
    // host_.parts holds spans over this buffer, not copies, so it must outlive their use.
    std::vector<uint8_t> text_ = std::vector<uint8_t>(5000, 'x');
};

TEST_F(DosShellTest, SwappedToTheFileInTheWorkingDirectory) {
    host_.parts = {text_};
    // Taken before the run because the allocation line must name this size. At zero PrepareSwap
    // would refuse and the line would be missing.
    int64_t size = CurrentSwapSize();
    ASSERT_GT(size, 0);
    RunDosShell(host_);
    // Each line on its own, so none is written over another.
    EXPECT_EQ(Output(), "Type Exit to Return to Atrel\nAllocated " + std::to_string(size) +
                            " bytes on disk\nExec status: 0\n");
    // The script truncates the record when it writes cwd and PROMPT, then appends a line for a
    // swap file it finds, so the order is fixed. The trailing 600 is the file's mode.
    EXPECT_EQ(Record(), "cwd=" + launch_ + "\nPROMPT=\nswap=" + work_ + "Atrel.swp 600\n");
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"hand over, screen left", "take back"}));
    // Back in the program's own directory, which the start-up directory now names.
    EXPECT_EQ(CurrentDirectory(), own_);
    EXPECT_EQ(ShellOptionsRecord().StartupDirectory, own_ + "/");
    EXPECT_EQ(LaunchDirectory, launch_ + "/");
    EXPECT_FALSE(SwapExec().SwapOnDisk);
    EXPECT_NE(access((work_ + "Atrel.swp").c_str(), F_OK), 0) << "given back after the shell";
}

// The swap name is then the bare Atrel.SWP, and the file lands in launch_ because the current
// directory has already changed when it is created.
TEST_F(DosShellTest, MissingWorkingDirectoryPutsTheUpperCaseFileInTheLaunchDirectory) {
    ShellOptionsRecord().WorkingDirectory = scratch_ / "gone/";
    RunDosShell(host_);
    EXPECT_NE(Record().find("swap=" + launch_ + "/Atrel.SWP 600"), std::string::npos) << Record();
    // A second shell swaps again: the area was given back after the first.
    RunDosShell(host_);
    // Each run truncates record.txt, so this match comes from the second shell.
    EXPECT_NE(Record().find("swap=" + launch_ + "/Atrel.SWP 600"), std::string::npos) << Record();
}

TEST_F(DosShellTest, ExpandedMemoryIsPreferred) {
    StandInSettings settings;
    settings.emsPages = 64;
    SetStandInSettings(settings);
    RunDosShell(host_);
    EXPECT_NE(Output().find(" bytes in EMS\nExec status: 0\n"), std::string::npos) << Output();
    EXPECT_EQ(Record().find("swap="), std::string::npos) << "no swap file";
}

TEST_F(DosShellTest, NoRoomRunsTheShellUnswappedWithoutTheLines) {
    // Free space has to exceed the swap size, so zero makes PrepareSwap fail. The shell still
    // runs, but without the allocation and Exec status lines.
    SetFreeSpaceProbe([](const std::string&) { return int64_t{0}; });
    RunDosShell(host_);
    EXPECT_EQ(Output(), "Type Exit to Return to Atrel\n");
    EXPECT_EQ(Record(), "cwd=" + launch_ + "\nPROMPT=\n");
}

TEST_F(DosShellTest, InterpreterThatCannotStartGetsItsDosErrorBoxOnceTheTerminalIsBack) {
    std::string plain = scratch_.WriteFile("plain.sh", "#!/bin/sh\nexit 0\n");  // not executable
    std::string noInterpreter = scratch_ / "script.sh";
    // Written as a recording script first to get the execute bit; without it the start would be
    // refused, as for plain.sh.
    testing::WriteRecordingScript(noInterpreter, scratch_ / "record.txt", "0");
    std::string text = scratch_.ReadFile("script.sh");
    // Only the #! line changes. The script itself exists, but the system reports a missing
    // interpreter as file not found, hence the message that names the script.
    scratch_.WriteFile("script.sh", "#!/no/such/interpreter" + text.substr(text.find('\n')));
    struct Case {
        std::string comspec;
        bool swapped;
        std::string message;
    } cases[] = {
        {"", true, "Unable to Locate file "},
        {"/nonexistent/sh", false, "Unable to Locate file /nonexistent/sh"},
        {plain, true, "Access Denied to File"},
        {noInterpreter, false, "Unable to Locate file " + noInterpreter},
    };
    for (const Case& c : cases) {
        UseEnvironment({"PATH=/usr/bin:/bin", "COMSPEC=" + c.comspec, "SHELL=/bin/sh"});
        // Zero free space forces the unswapped path for this case; the probe is cleared after the
        // run so the next case can swap.
        if (!c.swapped) SetFreeSpaceProbe([](const std::string&) { return int64_t{0}; });
        host_.messages.clear();
        host_.calls.clear();
        RunDosShell(host_);
        SetFreeSpaceProbe({});
        ASSERT_EQ(host_.messages.size(), 1u) << c.comspec;
        EXPECT_EQ(host_.messages[0].arguments, std::vector<std::string>{c.message});
        EXPECT_EQ(host_.messages[0].helpContext, 5);
        // The box must come after the take-back, or the program would draw on a terminal it has
        // handed over.
        EXPECT_EQ(host_.calls,
                  (std::vector<std::string>{"hand over, screen left", "take back", "message"}));
        EXPECT_EQ(CurrentDirectory(), own_);
    }
    // output.txt gathers all four runs. The empty COMSPEC case supplies the 2, which RunSwapped
    // returns for an empty path.
    EXPECT_NE(Output().find("Exec status: 2\n"), std::string::npos) << Output();
}

// The child truncates the swap file to nothing, so reading it back fails the check. RunDosShell
// reports that in a box and returns, with the file still removed and SwapOnDisk cleared.
TEST_F(DosShellTest, SwapFileEmptiedInTheShellIsReportedAndTheProgramGoesOn) {
    testing::WriteRecordingScript(shell_, scratch_ / "record.txt", "0",
                                  ": > '" + work_ + "Atrel.swp'");
    host_.parts = {text_};
    RunDosShell(host_);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].format, SwapCheckFailedMessage);
    EXPECT_EQ(host_.messages[0].arguments, std::vector<std::string>{"the swap file"});
    EXPECT_EQ(host_.calls.back(), "message");
    EXPECT_FALSE(SwapExec().SwapOnDisk);
    EXPECT_NE(access((work_ + "Atrel.swp").c_str(), F_OK), 0);
    // The next shell swaps and checks again as usual.
    testing::WriteRecordingScript(shell_, scratch_ / "record.txt", "0");
    host_.messages.clear();
    RunDosShell(host_);
    EXPECT_TRUE(host_.messages.empty());
}

// When the launch directory can't be entered, the shell runs where the program already is.
TEST_F(DosShellTest, MissingLaunchDirectoryKeepsTheCurrentOne) {
    LaunchDirectory = scratch_ / "vanished/";
    RunDosShell(host_);
    // Compares just the start of the record: 4 is the length of "cwd=", and the PROMPT line
    // follows.
    EXPECT_EQ(Record().substr(0, 4 + own_.size()), "cwd=" + own_);
    EXPECT_EQ(CurrentDirectory(), own_);
}

}  // namespace
}  // namespace atrel
