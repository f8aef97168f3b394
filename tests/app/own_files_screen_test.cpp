// Save Options and Save Desktop when the program's folder refuses new files (an installed
// program under a system prefix): both go to the XDG configuration folder, made owner-only,
// and the next start reads them from there; a save refused there too says so in a box.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/views/desktop.h"
#include "options/desktop_file.h"
#include "platform/safe_file_writer.h"
#include "program/commands.h"
#include "program/shell_options.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

class OwnFilesScreen : public ShellHarness {
  protected:
    void TearDown() override {
        SetSaveFaultHook({});
        ShellHarness::TearDown();
    }
    std::string ConfigDir() const { return HomeDir() + "config/atrel/"; }
    void Post(uint16_t command) {
        Check([this, command] { App().PostCommand(command); });
    }
    // The next `count` new files refuse to be created, as in a folder the user cannot write.
    void RefuseCreation(int count) {
        refusals_ = count;
        SetSaveFaultHook([this](SaveStep step) {
            if (step != SaveStep::CreateTemp || refusals_ == 0) return 0;
            --refusals_;
            return EACCES;
        });
    }
    int EditorWindows() {
        int n = 0;
        for (View* v : App().DesktopView()->Children()) {
            auto* w = dynamic_cast<EditorWindow*>(v);
            if (w != nullptr && w->Visible()) ++n;
        }
        return n;
    }

  private:
    int refusals_ = 0;
};

TEST_F(OwnFilesScreen, SavesRefusedBesideTheProgramGoToTheXdgFolderAndComeBack) {
    Start();
    Keys({key::Enter});
    Check([&] {
        ShellOptionsRecord().DefaultExtension = "doc";
        RefuseCreation(1);
    });
    Post(cmSaveOptions);
    Post(cmNewFile);
    Check([&] { RefuseCreation(1); });
    Post(cmSaveDesktop);
    Check([&] {
        EXPECT_EQ(FindRow("Could not"), -1) << ScreenText();
        EXPECT_FALSE(std::filesystem::exists(ExeDir() + OptionsFileName));
        EXPECT_FALSE(std::filesystem::exists(ExeDir() + DesktopFileName));
        EXPECT_TRUE(std::filesystem::exists(ConfigDir() + OptionsFileName));
        EXPECT_TRUE(std::filesystem::exists(ConfigDir() + DesktopFileName));
        struct stat info {};
        ASSERT_EQ(stat(ConfigDir().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << "the folder made for them is the user's alone";
    });
    QuitScript();
    Run();

    ShellOptionsRecord() = {};
    Start();
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(ShellOptionsRecord().DefaultExtension, "doc");
        EXPECT_EQ(EditorWindows(), 1) << ScreenText();
    });
    // Saved again: back where they were read, even with the program's folder writable now.
    Post(cmSaveOptions);
    Check([&] { EXPECT_FALSE(std::filesystem::exists(ExeDir() + OptionsFileName)); });
    QuitScript();
    Run();
}

TEST_F(OwnFilesScreen, ASaveRefusedEverywhereSaysSo) {
    struct Case {
        uint16_t command;
        const char* file;
    } cases[] = {{cmSaveOptions, OptionsFileName}, {cmSaveDesktop, DesktopFileName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Start();
        Keys({key::Enter});
        Check([&] { RefuseCreation(2); });
        Post(c.command);
        Check([&] {
            const int row = FindRow("Could not create");
            ASSERT_GE(row, 0) << ScreenText();
            EXPECT_GE(FindRow(c.file), row) << ScreenText();
        });
        Keys({key::Enter});
        Check([&] {
            EXPECT_EQ(FindRow("Could not create"), -1) << ScreenText();
            SetSaveFaultHook({});
        });
        QuitScript();
        Run();
    }
}

}  // namespace
}  // namespace atrel::testing
