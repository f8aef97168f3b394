// The signals that end a process, and the cleanup a program without a terminal session
// (t.exe, p.exe printing) runs on them: a signal in the middle of a save ends the process
// by that signal, with the save's temporary file gone and the target as it was.

#include "platform/ending_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/safe_file_writer.h"
#include "platform/scratch_directory.h"

namespace atrel {
namespace {

TEST(EndingSignals, EverySignalThatEndsAProcessByDefault) {
    const std::vector<int> all = ending_signals::All();
    const auto has = [&](int sig) { return std::find(all.begin(), all.end(), sig) != all.end(); };
    for (const int sig : {SIGHUP, SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                          SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO, SIGSEGV, SIGRTMIN, SIGRTMAX})
        EXPECT_TRUE(has(sig)) << strsignal(sig);
    // Those that cannot be caught, and those whose default is to ignore, stop or go on.
    for (const int sig : {SIGKILL, SIGSTOP, SIGCHLD, SIGWINCH, SIGCONT, SIGURG, SIGTSTP, SIGTTIN})
        EXPECT_FALSE(has(sig)) << strsignal(sig);
}

// Runs a save in a child that has the cleanup installed and receives `sig` while the
// temporary file is written; returns the child's wait status.
int SaveInterruptedBy(const std::string& target, int sig) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit no_core{0, 0};  // SIGXCPU would dump one
        setrlimit(RLIMIT_CORE, &no_core);
        ending_signals::InstallCleanup();
        SetSaveFaultHook([sig](SaveStep step) {
            if (step == SaveStep::SyncData) raise(sig);
            return 0;
        });
        const std::string text(1 << 20, 'x');
        WriteFileSafely(target, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(EndingSignals, ASignalDuringASaveTakesTheTemporaryFileAlong) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGXCPU}) {
        SCOPED_TRACE(strsignal(sig));
        testing::ScratchDirectory dir;
        const std::string target = dir.WriteFile("out.tam", "old contents");
        const int status = SaveInterruptedBy(target, sig);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.tam"});
        EXPECT_EQ(dir.ReadFile("out.tam"), "old contents");
    }
}

// A signal the parent had ignored (as nohup ignores SIGHUP) stays ignored: the save goes on.
TEST(EndingSignals, AnIgnoredSignalStaysIgnored) {
    testing::ScratchDirectory dir;
    const std::string target = dir.WriteFile("out.tam", "old contents");
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGHUP, SIG_IGN);
        _exit(WIFEXITED(SaveInterruptedBy(target, SIGHUP)) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(dir.ReadFile("out.tam"), std::string(1 << 20, 'x'));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.tam"});
}

}  // namespace
}  // namespace atrel
