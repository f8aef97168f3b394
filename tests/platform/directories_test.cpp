// The directory routines against a scratch directory: the "nul" test, the capacity rule,
// changing and switching directories, and the executable's own directory.

#include "platform/directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/scratch_directory.h"

namespace atrel {
namespace {

class Directories : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_.MakeDirectory("text");
        scratch_.WriteFile("text/LETTER.TXT", "hello");
        scratch_.Enter();
    }
    std::string Current() { return CurrentDirectory(); }
    testing::ScratchDirectory scratch_;
};

TEST_F(Directories, FileExistsKnowsFilesDirectoriesAndTheNullDevice) {
    const std::string d = scratch_.Path();
    ASSERT_EQ(mkfifo((d + "fifo").c_str(), 0600), 0);
    std::string longName = d + std::string(300 - d.size(), 'x');
    struct Case {
        std::string name;
        bool exists;
    };
    const Case cases[] = {
        {d + "text/LETTER.TXT", true},
        {"text/LETTER.TXT", true},       // relative to the current directory
        {d + "text/letter.txt", false},  // another case names another file
        {d + "text", false},             // a directory is not a file
        {d + "missing", false},
        {d + "fifo", false},  // answers at once, and only a regular file is readable
        {"", false},
        {"nul", true},
        {d + "text/nul", true},
        {"/dev/null", false},    // a device is no file the program can read
        {d + "textnul", false},  // a directory without its '/' is an ordinary missing file
        {d + "missing/nul", false},
        {d + "text/LETTER.TXT/nul", false},
        {"/nul", true},
        {d + "text/NUL", false},  // only "nul" exactly
        {longName, false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
}

TEST_F(Directories, FileExistsRefusesPathsOverTheCapacity) {
    // Names of the same existing file, made longer with "./" steps.
    std::string steps;
    for (int i = 0; i < 120; ++i) steps += "./";
    std::string name = "text//" + steps + "LETTER.TXT";
    ASSERT_EQ(name.size(), 256u);
    std::string fits = "text/" + steps + "LETTER.TXT";
    ASSERT_EQ(fits.size(), 255u);
    EXPECT_TRUE(FileExists(fits)) << fits;
    EXPECT_FALSE(FileExists(name));
}

TEST_F(Directories, ChangeDirectoryDropsTheFinalSlashAndIgnoresEmptyPaths) {
    std::string start = Current();
    EXPECT_TRUE(ChangeDirectory(""));
    EXPECT_EQ(Current(), start);

    EXPECT_TRUE(ChangeDirectory(scratch_.Path() + "text/"));
    EXPECT_EQ(Current() + "/", scratch_.Path() + "text/");

    EXPECT_TRUE(ChangeDirectory("/"));
    EXPECT_EQ(Current(), "/");

    Status refused = ChangeDirectory(scratch_.Path() + "missing/");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.errorNumber, ENOENT);
    EXPECT_FALSE(refused.errorText.empty());
    EXPECT_EQ(Current(), "/");
}

TEST_F(Directories, SwitchDirectoryStoresTheCurrentDirectoryAndChangesWhenTheTargetExists) {
    const std::string d = scratch_.Path();
    struct Case {
        std::string target;
        std::string after;  // expected current directory, with its final '/'
    };
    const Case cases[] = {
        {d + "text/", d + "text/"},
        {d + "text", d},  // "textnul" does not exist: no change
        {"", d},          // "nul" exists, an empty path changes nothing
        {d + "missing/", d},
        {"/", "/"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ChangeDirectory(d));
        std::string saved = "old";
        SwitchDirectory(saved, c.target);
        EXPECT_EQ(saved, d) << c.target;
        std::string now = Current();
        if (now != "/") now += '/';
        EXPECT_EQ(now, c.after) << c.target;
    }
}

TEST_F(Directories, SwitchDirectoryFromTheRootAddsNoSecondSlash) {
    ASSERT_TRUE(ChangeDirectory("/"));
    std::string saved;
    SwitchDirectory(saved, scratch_.Path() + "text/");
    EXPECT_EQ(saved, "/");
}

TEST_F(Directories, ACurrentDirectoryOverTheCapacityIsStoredAsEmpty) {
    std::string deep = scratch_.Path();
    std::string component(100, 'd');
    ASSERT_EQ(chdir(deep.c_str()), 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(mkdir(component.c_str(), 0700), 0);
        ASSERT_EQ(chdir(component.c_str()), 0);
    }
    EXPECT_EQ(CurrentDirectory(), "");
    std::string saved = "old";
    SwitchDirectory(saved, "");
    EXPECT_EQ(saved, "");
}

TEST(FindExeDirectory, IsTheResolvedDirectoryOfTheRunningProgram) {
    std::string directory = FindExeDirectory();
    ASSERT_TRUE(directory.starts_with('/'));
    ASSERT_TRUE(directory.ends_with('/'));
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    ASSERT_GT(length, 0);
    std::string exe(buffer, static_cast<size_t>(length));
    EXPECT_EQ(directory + SplitPath(exe).base + SplitPath(exe).extension, exe);
    EXPECT_TRUE(FileExists(directory + "nul"));
}

}  // namespace
}  // namespace atrel
