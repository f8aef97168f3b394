// The DOS shell's sequence. Invariants: the terminal is handed over before anything is
// written and taken back last; the directory current before the shell is current again
// after it (when it still exists), and the launch directory follows the user to where the
// shell was left; a swap area taken for the shell is given back before the program goes on.

#include "tools/dos_shell.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/child_process.h"
#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/paths.h"
#include "program/launch_directory.h"
#include "program/shell_options.h"
#include "tools/swap_exec.h"
#include "tools/swap_image.h"
#include "tools/tool_host.h"

namespace atrel {

namespace {

void WriteText(int fd, std::string_view text) {
    while (fd >= 0 && !text.empty()) {
        ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<size_t>(written));
    }
}

uint16_t RunUnswapped(const std::string& programPath, int terminalFd) {
    if (!FitsPathCapacity(programPath)) return 2;
    ChildEnvironment environment;
    ChildResult result =
        RunChildProcess(programPath, {programPath}, environment.Variables(), "", terminalFd);
    return result.started ? 0 : result.dosError;
}

}  // namespace

void WriteShellMessage(int fd) {
    WriteText(fd, std::string(ShellMessage) + "\r");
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

    ShellOptions& options = ShellOptionsRecord();
    SwitchDirectory(options.StartupDirectory, LaunchDirectory);
    std::string swapName = SwapFileNameFor(options.WorkingDirectory);
    SwapExecState& launcher = SwapExec();
    launcher.PreferEms = true;

    EnvironmentRef environment;
    GetOwnEnvironment(environment);
    std::string comspec = ComspecPath(environment.block);

    SwapImage image(host.SwapImageParts(), CurrentSwapSize());
    if (PrepareSwap(image.Size(), swapName)) {
        WriteText(out, "Allocated " + std::to_string(image.Size()) + " bytes " +
                           SwapAreaNames[launcher.SwapInEms ? 1 : 0] + "\n");
        uint16_t status = RunSwapped(comspec, "", image, host.TerminalFd());
        WriteText(out, "Exec status: " + std::to_string(status) + "\n");
        // The area is given back at once, so the next shell can swap again and no swap
        // file stays behind while the program runs on.
        ReleaseSwap();
    } else {
        (void)RunUnswapped(comspec, host.TerminalFd());
    }

    SwitchDirectory(LaunchDirectory, options.StartupDirectory);
    host.TakeBack();
}

}  // namespace atrel
