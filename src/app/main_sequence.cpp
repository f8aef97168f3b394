// The main sequence: --help and --version answered without a terminal, the environment
// block and program path captured before anything else, the memory budgets set before the
// first view exists, then the one application object is built, run and destroyed. Every
// normal end is exit code 0.

#include "app/main_sequence.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/shell_app.h"
#include "framework/memory/memory_budget.h"
#include "framework/terminal/terminal_driver.h"
#include "platform/adapter.h"
#include "platform/environment_block.h"
#include "tools/swap_exec.h"

namespace atrel {

namespace {

constexpr char UsageText[] =
    "Usage: atrel [FILE]...\n"
    "The Atrel environment for writing Tamil in romanised form: each FILE opens in an\n"
    "editor window (a name ending in / or holding a wild card opens the file dialog).\n"
    "Standard input must be a terminal.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "  --         every argument after it is a file name\n"
    "\n"
    "F10 opens the menus, F1 shows help, Alt+X ends. The options and the desktop are kept\n"
    "beside the program, or in $XDG_CONFIG_HOME/atrel/ (~/.config/atrel/) when its folder\n"
    "cannot be written; the Tamil tools' output goes to temp/ beside the program, or to\n"
    "$XDG_CACHE_HOME/atrel/ (~/.cache/atrel/). See atrel(1).\n";

constexpr char VersionText[] = "atrel (Atrel) 1.0\n";

// --help or --version before any "--": the text to print; empty to start the program.
// Every other argument names a file, as it always has.
std::string InformationAsked(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (argument == "--help") return UsageText;
        if (argument == "--version") return VersionText;
    }
    return {};
}

// The file arguments: all of them but the first "--".
std::vector<std::string> FileArguments(std::vector<std::string> arguments) {
    for (auto at = arguments.begin(); at != arguments.end(); ++at) {
        if (*at == "--") {
            arguments.erase(at);
            break;
        }
    }
    return arguments;
}

}  // namespace

int RunProgram(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::string text = InformationAsked(arguments); !text.empty()) {
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    InitialiseEnvironmentModule();
    InstallSwapExitHandler();
    LoadAdapterSettings();
    memory::ConfigureFromEnvironment();

    std::string error;
    std::unique_ptr<TerminalDriver> driver = TerminalDriver::Open(error);
    if (!driver) {
        std::fprintf(stderr, "atrel: %s\n", error.c_str());
        return 1;
    }

    {
        ShellApp app(*driver, FileArguments(std::move(arguments)));
        app.Run();
    }
    return 0;
}

}  // namespace atrel
