// The progress file: what it keeps, where it lives, and that anything damaged or foreign is
// a fresh start while a good file survives a save and a load.

#include "programs/learn/progress.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "platform/scratch_directory.h"

namespace atrel::learn {
namespace {

// Upper bound for the lesson numbers a progress text may name: with 6, lesson 6 in Sample is
// accepted and "lessons 7" is refused. Parsing reports a refusal to its caller, while loading has
// no failure result and gives a default Progress instead.
constexpr int kLessons = 6;

// Every field differs from a default Progress, so a lost field or an unwanted fresh start shows up
// in a comparison. The values must stay valid for the parser: lessons within kLessons, and no more
// right than tried (12 of 15).
Progress Sample() {
    Progress p;
    p.MarkDone(1);
    p.MarkDone(3);
    p.MarkDone(6);
    p.practiceRight = 12;
    p.practiceTried = 15;
    p.nextWord = 7;
    return p;
}

TEST(ProgressFile, RoundTrip) {
    Progress back;
    ASSERT_TRUE(ParseProgress(FormatProgress(Sample()), kLessons, back));
    EXPECT_EQ(back, Sample());
    EXPECT_TRUE(back.LessonDone(3));
    EXPECT_FALSE(back.LessonDone(2));
    // back still holds lessons 1, 3 and 6 here, so this passes only if parsing replaces the old
    // contents rather than adding to them.
    ASSERT_TRUE(ParseProgress(FormatProgress(Progress{}), kLessons, back));
    EXPECT_EQ(back, Progress{});
}

// The handwritten texts each break one rule; 99999999999, for instance, is beyond a 32-bit int.
// The binary case gives its length of 26 because a plain C string would end at the NUL.
TEST(ProgressFile, DamagedTextIsRefused) {
    const std::string good = FormatProgress(Sample());
    const std::string cut = good.substr(0, good.size() - 1);
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another program's file", "[settings]\nlessons=1\n"},
        {"cut in the last line", cut},
        {"cut before the last line", good.substr(0, good.find("next"))},
        {"a lesson that does not exist",
         "Atrel Learn progress 1\nlessons 7\npractice 0 0\nnext 0\n"},
        {"lesson 0", "Atrel Learn progress 1\nlessons 0\npractice 0 0\nnext 0\n"},
        {"more right than tried", "Atrel Learn progress 1\nlessons\npractice 3 2\nnext 0\n"},
        {"a negative count", "Atrel Learn progress 1\nlessons\npractice -1 2\nnext 0\n"},
        {"a huge count", "Atrel Learn progress 1\nlessons\npractice 0 99999999999\nnext 0\n"},
        {"not a number", "Atrel Learn progress 1\nlessons 1x\npractice 0 0\nnext 0\n"},
        {"a line twice", "Atrel Learn progress 1\nlessons\nlessons\npractice 0 0\nnext 0\n"},
        {"an unknown line", "Atrel Learn progress 1\nlessons\npractice 0 0\nnext 0\nbest 3\n"},
        {"binary bytes", std::string("Atrel Learn progress 1\n\0\xff\n", 26)},
    };
    for (const Case& c : cases) {
        // Starts from non-default values, so a parser that resets or half fills its output before
        // finding the bad line is caught.
        Progress out = Sample();
        EXPECT_FALSE(ParseProgress(c.text, kLessons, out)) << c.what;
        EXPECT_EQ(out, Sample()) << c.what << ": a refused file changed the progress";
    }
}

TEST(ProgressFile, PathFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string path;
    } cases[] = {
        {{{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, "/s/atrel/learn"},
        {{{"XDG_STATE_HOME", "/s/"}, {"HOME", "/h"}}, "/s/atrel/learn"},
        {{{"HOME", "/h"}}, "/h/.local/state/atrel/learn"},
        {{{"XDG_STATE_HOME", ""}, {"HOME", "/h"}}, "/h/.local/state/atrel/learn"},
        // A relative XDG_STATE_HOME is invalid and ignored.
        {{{"XDG_STATE_HOME", "state"}, {"HOME", "/h"}}, "/h/.local/state/atrel/learn"},
        {{}, ""},
        {{{"HOME", "relative"}}, ""},
    };
    for (const Case& c : cases) {
        // An unset variable reads as an empty string, so ProgressPath cannot tell it from one set
        // to nothing.
        auto get = [&](const char* name) {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        };
        EXPECT_EQ(ProgressPath(get), c.path);
    }
}

TEST(ProgressFile, SavedAndLoadedThroughMissingDirectories) {
    testing::ScratchDirectory dir;
    const std::string path = dir / "state/atrel/learn";
    EXPECT_EQ(LoadProgress(path, kLessons), Progress{});  // nothing there yet: a fresh start
    ASSERT_TRUE(SaveProgress(path, Sample()).Ok());
    EXPECT_EQ(LoadProgress(path, kLessons), Sample());
    struct stat st {};
    // Saving had to create this directory; the mask drops the file type bits, leaving access for
    // the owner only.
    ASSERT_EQ(stat((dir / "state/atrel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The second save goes to a path that already holds a file and must replace its contents.
    Progress later = Sample();
    later.MarkDone(2);
    ASSERT_TRUE(SaveProgress(path, later).Ok());
    EXPECT_EQ(LoadProgress(path, kLessons), later);
}

// Learn stores no path, so the editor's 255-byte limit does not bind it.
TEST(ProgressFile, SavedUnderAPathLongerThanTheEditorsLimit) {
    testing::ScratchDirectory dir;
    const std::string path = dir / (std::string(200, 's') + "/" + std::string(100, 't') + "/learn");
    ASSERT_GT(path.size(), 255u);
    ASSERT_TRUE(SaveProgress(path, Sample()).Ok());
    EXPECT_EQ(LoadProgress(path, kLessons), Sample());
}

TEST(ProgressFile, DamagedOrOddFilesLoadAsAFreshStart) {
    testing::ScratchDirectory dir;
    dir.WriteFile("damaged", "Atrel Learn progress 1\nlessons 1 2\npract");
    EXPECT_EQ(LoadProgress(dir / "damaged", kLessons), Progress{});
    // The text starts with a complete, valid progress, so only the 100000 extra newlines can cause
    // the refusal.
    dir.WriteFile("huge", FormatProgress(Sample()) + std::string(100000, '\n'));
    EXPECT_EQ(LoadProgress(dir / "huge", kLessons), Progress{});
    dir.MakeDirectory("a-directory");
    EXPECT_EQ(LoadProgress(dir / "a-directory", kLessons), Progress{});
    // The empty path is what ProgressPath gives when the environment names no usable directory;
    // loading accepts it, while saving reports a failure.
    EXPECT_EQ(LoadProgress("", kLessons), Progress{});
}

// A FIFO in the progress file's place would wait for a writer for ever: it is no progress
// file, so Learn starts afresh at once, and its progress cannot be saved there.
TEST(ProgressFile, AFifoIsAFreshStartWithoutWaiting) {
    testing::ScratchDirectory dir;
    const std::string fifo = dir / "learn";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = fork();
    if (child == 0) {
        alarm(5);  // a load that waits is ended by the alarm, and the test fails
        _exit(LoadProgress(fifo, kLessons) == Progress{} ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_FALSE(SaveProgress(fifo, Sample()).Ok());
}

TEST(ProgressFile, SaveFailuresAreReported) {
    testing::ScratchDirectory dir;
    dir.WriteFile("file", "x");
    // A file where a directory should be.
    EXPECT_FALSE(SaveProgress(dir / "file/atrel/learn", Sample()).Ok());
    EXPECT_FALSE(SaveProgress("", Sample()).Ok());
    // The failed save must not have replaced the blocking file with a directory or changed its
    // contents.
    EXPECT_EQ(dir.ReadFile("file"), "x");
}

}  // namespace
}  // namespace atrel::learn
