// t.exe's entry: reads the command line and ATREL_SCHEME, runs the transliteration and
// reports. With the environment's P nothing is printed: the exit code says it all.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/ending_signals.h"
#include "programs/t/command_line.h"
#include "programs/t/transliterator.h"

int main(int argc, char** argv) {
    // A closed pipe on standard output is a write error (exit 5), not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    // So is a DEST past the file-size limit (ulimit -f): the write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    // A signal that ends the run (SIGTERM, SIGINT, SIGHUP...) while DEST is being written
    // takes the temporary file beside it along.
    atrel::ending_signals::InstallCleanup();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const t_exe::CommandLine line = t_exe::ReadCommandLine(args, std::getenv("ATREL_SCHEME"));
    switch (line.action) {
        case t_exe::Action::Help:
            std::fputs(t_exe::HelpText().data(), stdout);
            return std::fflush(stdout) == 0 ? t_exe::kDone : t_exe::kOutputWriteError;
        case t_exe::Action::Version:
            std::fputs(t_exe::VersionText().data(), stdout);
            return std::fflush(stdout) == 0 ? t_exe::kDone : t_exe::kOutputWriteError;
        case t_exe::Action::Refuse:
            if (!line.invocation.quiet) {
                std::fprintf(stderr, "t.exe: %s; see t.exe --help\n", line.problem.c_str());
            }
            return t_exe::kIncompleteCommandLine;
        case t_exe::Action::Run:
            break;
    }
    const t_exe::Outcome outcome = t_exe::Transliterate(line.invocation);
    if (!line.invocation.quiet) {
        for (const std::string& note : outcome.notes) std::fprintf(stderr, "%s\n", note.c_str());
        if (outcome.exit_code != t_exe::kDone)
            std::fprintf(stderr, "%s\n", outcome.problem.c_str());
    }
    return outcome.exit_code;
}
