// Saving from the running program keeps what the file is: a bare-LF file edited next to a
// lone CR is written and read back as a bare-LF file showing the same lines.

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::StartsWith;

class SavingScreen : public ShellHarness {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(ExeDir() + name, std::ios::binary) << bytes;
        return ExeDir() + name;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(ExeDir() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Rows 2 to 6: the first five lines of the front window.
    void ExpectLines(const std::vector<std::string>& lines) {
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_THAT(Row(static_cast<int>(i) + 2), StartsWith("\xBA" + lines[i] + " "))
                << ScreenText();
    }
};

TEST_F(SavingScreen, EnterAfterALoneCrInAnLfFileReadsTheSameAfterSaving) {
    std::string path = Write("lone.txt", "a\rb\nc\n");
    Start({path});
    Keys({key::Enter});
    Check([&] { ExpectLines({"a", "b", "c", ""}); });
    Keys({key::Down, key::Enter, key::F2});  // Enter right after the lone CR
    Check([&] {
        ExpectLines({"a", "", "b", "c", ""});
        EXPECT_EQ(Read("lone.txt"), "a\n\nb\nc\n");
    });
    Keys({key::AltF3, key::F3});
    Script().PushText(path);
    Keys({key::Enter});
    Check([&] { ExpectLines({"a", "", "b", "c", ""}); });
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing
