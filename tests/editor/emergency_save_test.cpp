// Emergency copies: the names chosen (never over a file that exists), the launch directory,
// $HOME and /tmp in turn when the file's own directory takes no new file, and the lines
// printed for each copy.

#include "editor/emergency_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/safe_file_writer.h"
#include "platform/scratch_directory.h"

namespace atrel {
namespace {

using testing::ScratchDirectory;

// A taken name is passed over by counting up: with b.txt.save and b.txt.1.save present, b.txt goes
// to b.txt.2.save. Untitled texts are numbered from 1 in the launch directory, so with
// Untitled.1.save present the two here get 2 and 3. The empty one gets a copy as well.
TEST(EmergencySave, NamesNeverTakeAnExistingFile) {
    ScratchDirectory scratch;
    std::string launch = scratch.MakeDirectory("launch") + "/";
    scratch.WriteFile("b.txt.save", "older");
    scratch.WriteFile("b.txt.1.save", "older still");
    scratch.WriteFile("launch/Untitled.1.save", "from before");
    std::vector<UnsavedText> texts = {
        {scratch / "a.txt", "one\r\n"},
        {scratch / "b.txt", "two\n"},
        {"", "three"},
        {"", ""},
    };
    std::vector<EmergencyCopy> copies = WriteEmergencyCopies(texts, launch);
    // The checks below index the vector, so a wrong size has to end the test here.
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0].savedAs, scratch / "a.txt.save");
    EXPECT_EQ(copies[1].savedAs, scratch / "b.txt.2.save");
    EXPECT_EQ(copies[2].savedAs, launch + "Untitled.2.save");
    EXPECT_EQ(copies[3].savedAs, launch + "Untitled.3.save");
    EXPECT_EQ(scratch.ReadFile("a.txt.save"), "one\r\n");
    EXPECT_EQ(scratch.ReadFile("b.txt.2.save"), "two\n");
    EXPECT_EQ(scratch.ReadFile("launch/Untitled.2.save"), "three");
    // The files that were there first must keep their contents, not just their names.
    EXPECT_EQ(scratch.ReadFile("b.txt.save"), "older");
    EXPECT_EQ(scratch.ReadFile("launch/Untitled.1.save"), "from before");
    struct stat info {};
    ASSERT_EQ(stat((scratch / "a.txt.save").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(EmergencyCopyLine(copies[0]), "atrel: the unsaved text of " + (scratch / "a.txt") +
                                                " is saved in " + (scratch / "a.txt.save"));
    EXPECT_EQ(EmergencyCopyLine(copies[2]),
              "atrel: the unsaved text of an untitled window is "
              "saved in " +
                  launch + "Untitled.2.save");
}

TEST(EmergencySave, LaunchDirectoryTakesWhatTheFilesDirectoryCannot) {
    ScratchDirectory scratch;
    std::string launch = scratch.MakeDirectory("launch") + "/";
    // The lengths add up to a path of 255 bytes: 201 for the directory and its slash, 2 for ".t",
    // and the f's fill what the scratch path leaves. With a scratch path of 20 bytes that is 32
    // f's, and ".save" would make 260.
    std::string longName = scratch.MakeDirectory(std::string(200, 'd')) + "/" +
                           std::string(255 - 201 - scratch.Path().size() - 2, 'f') + ".t";
    std::vector<UnsavedText> texts = {
        {scratch / "gone/a.txt", "one"},  // its directory was removed meanwhile
        {longName, "two"},                // NAME.save would not fit a path
    };
    std::vector<EmergencyCopy> copies = WriteEmergencyCopies(texts, launch);
    EXPECT_EQ(copies[0].savedAs, launch + "a.txt.save");
    EXPECT_EQ(scratch.ReadFile("launch/a.txt.save"), "one");
    // Only the last component moves to the launch directory, where it is short enough to take the
    // suffix.
    EXPECT_EQ(copies[1].savedAs, launch + longName.substr(longName.rfind('/') + 1) + ".save");
}

// Sets HOME (or unsets it, for nullptr) for the life of the object.
class HomeSetTo {
  public:
    explicit HomeSetTo(const char* home) {
        // The value is copied because setenv and unsetenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("HOME")) old_ = old;
        if (home != nullptr)
            setenv("HOME", home, 1);
        else
            unsetenv("HOME");
    }
    ~HomeSetTo() {
        if (old_)
            setenv("HOME", old_->c_str(), 1);
        else
            unsetenv("HOME");
    }
    HomeSetTo(const HomeSetTo&) = delete;
    HomeSetTo& operator=(const HomeSetTo&) = delete;

  private:
    // Empty when HOME was not set at all, which the destructor restores differently from a HOME
    // set to "".
    std::optional<std::string> old_;
};

// The places are tried in order: the file's own directory, launch, home, /tmp. The cases share one
// set of directories and run in sequence, so copies left by earlier ones count as existing files:
// the third leaves NAME.save in /tmp, and the fourth therefore gets NAME.1.save.
TEST(EmergencySave, FallsBackToHomeThenTmpOwnerOnlyAndNeverOverAFile) {
    ScratchDirectory scratch;
    std::string docs = scratch.MakeDirectory("docs") + "/";
    std::string launch = scratch.MakeDirectory("launch") + "/";
    std::string home = scratch.MakeDirectory("home") + "/";
    // Makes the second case take a.txt.1.save in home.
    scratch.WriteFile("home/a.txt.save", "from before");
    // A name of this test's own in the shared /tmp.
    std::string name = "atrel-" + scratch.Path().substr(scratch.Path().size() - 7, 6) + ".txt";

    struct Case {
        const char* what;
        std::string file;  // empty: untitled
        int refused;       // the places, in order, that take no new file
        bool homeSet;
        std::string savedAs;  // empty: saved nowhere
    };
    const Case cases[] = {
        {"the file's folder", docs + "a.txt", 1, true, launch + "a.txt.save"},
        {"and the start folder", docs + "a.txt", 2, true, home + "a.txt.1.save"},
        {"and the home folder", docs + name, 3, true, "/tmp/" + name + ".save"},
        {"with no home known", docs + name, 2, false, "/tmp/" + name + ".1.save"},
        {"and /tmp too", docs + "a.txt", 4, true, ""},
        {"an untitled text's start folder", "", 1, true, home + "Untitled.1.save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeSetTo homeSet(c.homeSet ? home.c_str() : nullptr);
        int creates = 0;
        // Only attempts to create a copy are counted. The first c.refused of them fail with
        // EACCES, and 0 lets a step go ahead. With refused at 2, docs and launch fail and home is
        // the first place to succeed.
        SetSaveFaultHook([&](SaveStep step) {
            return step == SaveStep::CreateCopy && ++creates <= c.refused ? EACCES : 0;
        });
        std::vector<EmergencyCopy> copies = WriteEmergencyCopies({{c.file, "text"}}, launch);
        // Cleared before the assertions, since the hook refers to this iteration's locals and a
        // failing ASSERT returns from the test.
        SetSaveFaultHook({});
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].savedAs, c.savedAs);
        if (c.savedAs.empty()) {
            EXPECT_EQ(EmergencyCopyLine(copies[0]), "atrel: the unsaved text of " + c.file +
                                                        " could not be saved: Permission denied");
            continue;
        }
        std::ifstream in(c.savedAs, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "text");
        struct stat info {};
        // lstat does not follow a symbolic link, so the mode checked is that of the entry itself.
        // The wider mask also covers the set-ID and sticky bits.
        ASSERT_EQ(lstat(c.savedAs.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    EXPECT_EQ(scratch.ReadFile("home/a.txt.save"), "from before");
    // These two copies lie outside the scratch directory, so they are removed by name.
    std::remove(("/tmp/" + name + ".save").c_str());
    std::remove(("/tmp/" + name + ".1.save").c_str());
}

}  // namespace
}  // namespace atrel
