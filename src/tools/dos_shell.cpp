// The DOS shell's sequence. Invariants: the terminal is handed over before anything is
// written and taken back before any box is shown; each line written stands on a line of its
// own; the directory current before the shell is current again after it (when it still
// exists), and the launch directory follows the user to where the shell was left; a swap
// area taken for the shell is given back before the program goes on.

#include "tools/dos_shell.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/child_process.h"
#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/paths.h"
#include "program/commands.h"
#include "program/launch_directory.h"
#include "program/shell_options.h"
#include "tools/swap_exec.h"
#include "tools/swap_image.h"
#include "tools/tool_host.h"
#include "tools/tool_messages.h"

namespace atrel {

namespace {

constexpr uint16_t ShellReportOptions = 0x1401;  // error with OK and Help
constexpr uint16_t CheckReportOptions = 0x0401;  // error with OK

void WriteText(int fd, std::string_view text) {
    while (fd >= 0 && !text.empty()) {
        ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<size_t>(written));
    }
}

ChildResult RunUnswapped(const std::string& programPath, const ChildTerminal& terminal) {
    if (!FitsPathCapacity(programPath)) return {false, 2, 0};
    ChildEnvironment environment;
    return RunChildProcess(programPath, {programPath}, environment.Variables(), "", terminal);
}

// What the user learns once the program is back: an interpreter that could not be started
// gets its DOS error's box, as a tool would; an image that did not read back as written is
// said to be harmless, since the program's state never left memory.
void ReportShellOutcome(ToolHost& host, uint16_t dosError, int failedCheck,
                        const std::string& comspec) {
    if (dosError != 0) {
        if (std::optional<ToolMessage> message =
                ToolResultMessage(cmRunDosShell, dosError, 0, comspec))
            host.ShowMessage("%s", {message->text}, ShellReportOptions, message->helpContext);
    }
    if (failedCheck != 0)
        host.ShowMessage(
            SwapCheckFailedMessage,
            {failedCheck == ExpandedMemoryRestoreFailed ? "expanded memory" : "the swap file"},
            CheckReportOptions, 0);
}

}  // namespace

void WriteShellMessage(int fd) {
    WriteText(fd, std::string(ShellMessage) + "\n");
}

std::string ComspecPath(const uint8_t* block) {
    if (std::optional<std::string> comspec = EnvironmentValue(block, "COMSPEC")) return *comspec;
    std::optional<std::string> shell = EnvironmentValue(block, "SHELL");
    if (shell && !shell->empty()) return *shell;
    return "/bin/sh";
}

std::string SwapFileNameFor(const std::string& workingDirectory) {
    if (FileExists(workingDirectory + "nul")) return workingDirectory + "Atrel.swp";
    return "Atrel.SWP";
}

void RunDosShell(ToolHost& host) {
    host.HandOver(true);
    int out = host.ShellOutputFd();
    WriteShellMessage(out);
    ChildTerminal terminal = host.Terminal();

    ShellOptions& options = ShellOptionsRecord();
    SwitchDirectory(options.StartupDirectory, LaunchDirectory);
    std::string swapName = SwapFileNameFor(options.WorkingDirectory);
    SwapExecState& launcher = SwapExec();
    launcher.PreferEms = true;

    EnvironmentRef environment;
    GetOwnEnvironment(environment);
    std::string comspec = ComspecPath(environment.block);

    uint16_t dosError = 0;
    int failedCheck = 0;
    bool interrupted = false;
    SwapImage image(host.SwapImageParts(), CurrentSwapSize());
    if (PrepareSwap(image.Size(), swapName)) {
        WriteText(out, "Allocated " + std::to_string(image.Size()) + " bytes " +
                           SwapAreaNames[launcher.SwapInEms ? 1 : 0] + "\n");
        uint16_t status = RunSwapped(comspec, "", image, terminal);
        interrupted = launcher.RunInterrupted;
        if (!interrupted) WriteText(out, "Exec status: " + std::to_string(status) + "\n");
        if (status != 1) dosError = status;
        failedCheck = launcher.FailedRestoreCheck;
        // The area is given back at once, so the next shell can swap again and no swap
        // file stays behind while the program runs on.
        ReleaseSwap();
    } else {
        ChildResult result = RunUnswapped(comspec, terminal);
        if (!result.started) dosError = result.dosError;
        interrupted = result.interrupted;
    }

    SwitchDirectory(LaunchDirectory, options.StartupDirectory);
    host.TakeBack();
    // The program is ending: what it would report no longer matters.
    if (!interrupted) ReportShellOutcome(host, dosError, failedCheck, comspec);
}

}  // namespace atrel
