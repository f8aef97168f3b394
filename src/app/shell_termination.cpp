// The program's end on a termination signal, run from the event loop (never inside the
// handler). Invariant: the texts are written before anything else is undone, and the
// handler's watchdog is told after each one; the terminal is restored before the lines are
// printed, so they land on the user's own screen.

#include <unistd.h>

#include <cstdio>

#include "app/shell_app.h"
#include "editor/emergency_save.h"
#include "framework/terminal/terminal_signals.h"
#include "framework/views/desktop.h"
#include "platform/emergency_cleanup.h"
#include "program/launch_directory.h"
#include "tools/swap_exec.h"

namespace atrel {

void ShellApp::OnTerminationSignal(int signal) {
    terminal_signals::NoteProgress();
    std::vector<EmergencyCopy> copies;
    if (Desktop* desktop = DesktopView())
        copies = WriteEmergencyCopies(CollectUnsavedTexts(*desktop), LaunchDirectory,
                                      [] { terminal_signals::NoteProgress(); });
    ReleaseSwap();
    emergency::Cleanup();
    ScreenDriver().Close();
    for (const EmergencyCopy& copy : copies)
        std::fprintf(stderr, "%s\n", EmergencyCopyLine(copy).c_str());
    std::fflush(stderr);
    terminal_signals::EndAfterTermination(signal);
}

}  // namespace atrel
