// Emergency copies: the names chosen (never over a file that exists), the launch directory
// when the file's own directory takes no new file, and the lines printed for each copy.

#include "editor/emergency_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/scratch_directory.h"

namespace atrel {
namespace {

using testing::ScratchDirectory;

// Hands lists of texts to WriteEmergencyCopies, then checks the records it returns, the files on
// disk and the line EmergencyCopyLine builds from a record. Records come back in the order of the
// texts, so copies[0] belongs to texts[0]. A taken NAME.save moves on to NAME.1.save, then
// NAME.2.save, while untitled texts carry a number from the start. The launch directory is joined
// to names as plain text, which is why both tests end it with a slash.
TEST(EmergencySave, NamesNeverTakeAnExistingFile) {
    ScratchDirectory scratch;
    std::string launch = scratch.MakeDirectory("launch") + "/";
    scratch.WriteFile("b.txt.save", "older");
    scratch.WriteFile("b.txt.1.save", "older still");
    scratch.WriteFile("launch/Untitled.1.save", "from before");
    // An empty path stands for an untitled window. The last two texts compete for one base name:
    // the first takes Untitled.2.save, which pushes the second to Untitled.3.save although its
    // text is empty.
    std::vector<UnsavedText> texts = {
        {scratch / "a.txt", "one\r\n"},
        {scratch / "b.txt", "two\n"},
        {"", "three"},
        {"", ""},
    };
    std::vector<EmergencyCopy> copies = WriteEmergencyCopies(texts, launch);
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0].savedAs, scratch / "a.txt.save");
    EXPECT_EQ(copies[1].savedAs, scratch / "b.txt.2.save");
    EXPECT_EQ(copies[2].savedAs, launch + "Untitled.2.save");
    EXPECT_EQ(copies[3].savedAs, launch + "Untitled.3.save");
    EXPECT_EQ(scratch.ReadFile("a.txt.save"), "one\r\n");
    EXPECT_EQ(scratch.ReadFile("b.txt.2.save"), "two\n");
    EXPECT_EQ(scratch.ReadFile("launch/Untitled.2.save"), "three");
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
    // The number of f's shrinks as the scratch path grows, so the whole path keeps one length: a
    // scratch path of 20 characters gives 32 of them. The count is unsigned, so that path may not
    // exceed 52 characters.
    std::string longName = scratch.MakeDirectory(std::string(200, 'd')) + "/" +
                           std::string(255 - 201 - scratch.Path().size() - 2, 'f') + ".t";
    std::vector<UnsavedText> texts = {
        {scratch / "gone/a.txt", "one"},  // its directory was removed meanwhile
        {longName, "two"},                // NAME.save would not fit a path
    };
    std::vector<EmergencyCopy> copies = WriteEmergencyCopies(texts, launch);
    EXPECT_EQ(copies[0].savedAs, launch + "a.txt.save");
    EXPECT_EQ(scratch.ReadFile("launch/a.txt.save"), "one");
    EXPECT_EQ(copies[1].savedAs, launch + longName.substr(longName.rfind('/') + 1) + ".save");

    // Nowhere to write: the line says so.
    copies = WriteEmergencyCopies({{scratch / "gone/a.txt", "one"}}, scratch / "nowhere/");
    ASSERT_EQ(copies.size(), 1u);
    // An empty savedAs is the mark of a text that found no place; the line then gives the system's
    // error text instead of a path.
    EXPECT_TRUE(copies[0].savedAs.empty());
    EXPECT_EQ(EmergencyCopyLine(copies[0]), "atrel: the unsaved text of " +
                                                (scratch / "gone/a.txt") +
                                                " could not be saved: No such file or directory");
}

}  // namespace
}  // namespace atrel
