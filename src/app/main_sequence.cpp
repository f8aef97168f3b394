// The main sequence: the environment block and program path are captured before anything
// else, the memory budgets are set before the first view exists, then the one application
// object is built, run and destroyed. Every normal end is exit code 0.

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

int RunProgram(int argc, char** argv) {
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

    std::vector<std::string> arguments(argv + 1, argv + argc);
    {
        ShellApp app(*driver, std::move(arguments));
        app.Run();
    }
    return 0;
}

}  // namespace atrel
