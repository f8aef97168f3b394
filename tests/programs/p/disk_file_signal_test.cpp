// The built p.exe printing to a disk file, ended by a signal while the PDF is being written:
// it ends by that signal, with no temporary file left beside the PDF and an old PDF as it
// was. The run is stopped while its temporary file is there, so that the signal surely
// comes during the write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/scratch_directory.h"
#include "support/signal_during_write.h"

namespace atrel::p {
namespace {

TEST(DiskFileSignal, ASignalDuringTheWriteLeavesNoTemporaryFile) {
    testing::ScratchDirectory dir;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "வணக்கம் உலகம் ஸ்ரீ க்ஷ கொ Latin words too. தமிழ்\n";
    const std::string file = dir.WriteFile("Big.tam", text);
    bool caught = false;
    for (int attempt = 0; attempt < 8 && !caught; ++attempt) {
        dir.WriteFile("Big.pdf", "old PDF");
        const std::optional<int> status = testing::SignalDuringWrite(
            dir,
            [&] {
                execl(ATREL_P_EXE, "p.exe", file.c_str(), "color", "P",
                      static_cast<char*>(nullptr));
            },
            SIGTERM);
        if (!status) continue;  // the write was not caught under way: try again
        caught = true;
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Big.pdf", "Big.tam"}));
        EXPECT_EQ(dir.ReadFile("Big.pdf"), "old PDF");
    }
    EXPECT_TRUE(caught) << "the write was never caught under way";
}

// A PDF past the file-size limit is a write error (exit 5) like any other, not a death by
// SIGXFSZ, and the old PDF stays as it was.
TEST(DiskFileSignal, APdfPastTheFileSizeLimitIsAWriteError) {
    testing::ScratchDirectory dir;
    const std::string file = dir.WriteFile("Short.tam", "வணக்கம் உலகம்\n");
    dir.WriteFile("Short.pdf", "old PDF");
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        execl(ATREL_P_EXE, "p.exe", file.c_str(), "color", "P", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << "status " << status;
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Short.pdf", "Short.tam"}));
    EXPECT_EQ(dir.ReadFile("Short.pdf"), "old PDF");
}

}  // namespace
}  // namespace atrel::p
