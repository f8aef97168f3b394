// Saving from the running program keeps what the file is: a bare-LF file edited next to a
// lone CR is written and read back as a bare-LF file showing the same lines, and F2 on a
// file with a second name (a hard link) saves the text under both names.

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::StartsWith;

class SavingScreen : public ShellHarness {
  protected:
    // Rows 2 to 6: the first five lines of the front window.
    void ExpectLines(const std::vector<std::string>& lines) {
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_THAT(Row(static_cast<int>(i) + 2), StartsWith("\xBA" + lines[i] + " "))
                << ScreenText();
    }
};

TEST_F(SavingScreen, EnterAfterALoneCrInAnLfFileReadsTheSameAfterSaving) {
    std::string path = WriteExeFile("lone.txt", "a\rb\nc\n");
    Start({path});
    Keys({key::Enter});
    Check([&] { ExpectLines({"a", "b", "c", ""}); });
    Keys({key::Down, key::Enter, key::F2});  // Enter right after the lone CR
    Check([&] {
        ExpectLines({"a", "", "b", "c", ""});
        EXPECT_EQ(ReadExeFile("lone.txt"), "a\n\nb\nc\n");
    });
    Keys({key::AltF3, key::F3});
    Script().PushText(path);
    Keys({key::Enter});
    Check([&] { ExpectLines({"a", "", "b", "c", ""}); });
    QuitScript();
    Run();
}

TEST_F(SavingScreen, SavingAFileWithTwoNamesChangesBoth) {
    std::string path = WriteExeFile("one.txt", "text\r\n");
    std::string other = ExeDir() + "two.txt";
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    Start({path});
    Keys({key::Enter});
    Script().PushText("new ");
    Keys({key::F2});
    Check([&] {
        EXPECT_EQ(ReadExeFile("one.txt"), "new text\r\n");
        EXPECT_EQ(ReadExeFile("two.txt"), "new text\r\n");
        struct stat one {}, two {};
        ASSERT_EQ(stat(path.c_str(), &one), 0);
        ASSERT_EQ(stat(other.c_str(), &two), 0);
        EXPECT_EQ(one.st_ino, two.st_ino);
        EXPECT_EQ(one.st_nlink, 2u);
    });
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing
