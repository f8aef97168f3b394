// Toggle Video, Colors and Mouse options in the running program: the screen follows the
// mode change (menu bar, status line, clock, free-memory display), the greyed item on an
// adapter without a tall mode, a colour change shown at once and Cancel leaving it, and the
// dialogs reached by Alt+C and Alt+M with their help contexts.

#include <gmock/gmock.h>

#include "app/shell_palette.h"
#include "framework/core/command_set.h"
#include "framework/core/palette.h"
#include "framework/dialogs/colour_dialog.h"
#include "framework/dialogs/colour_selection.h"
#include "framework/gadgets/memory_view.h"
#include "framework/memory/memory_budget.h"
#include "framework/views/desktop.h"
#include "platform/stand_in_settings.h"
#include "program/commands.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class ScreenSettingsScreen : public ShellHarness {
  protected:
    void SetUp() override {
        ShellHarness::SetUp();
        saved_ = CurrentStandInSettings();
    }
    void TearDown() override {
        ShellHarness::TearDown();
        SetStandInSettings(saved_);
    }
    void UseAdapter(Adapter adapter) {
        StandInSettings settings = saved_;
        settings.adapter = adapter;
        SetStandInSettings(settings);
    }
    // Starts the program and closes the start-up box.
    void StartProgram() {
        Start();
        Keys({key::Enter});
    }
    void Alt(uint16_t code) { Script().PushKey(code, shift::Alt); }
    void ToggleVideo() {
        Alt(key::AltD);
        Script().PushText("t");
    }
    void Finish() {
        QuitScript();
        Run();
    }
    // The bars, the clock and the free-memory display on a screen of `rows` rows.
    void ExpectLayout(int rows) {
        EXPECT_EQ(Script().Size(), (Point{80, rows}));
        EXPECT_EQ(App().Size(), (Point{80, rows}));
        EXPECT_THAT(Row(0), HasSubstr("File  Edit  Atrel  Window  Options  Desktop"));
        EXPECT_EQ(Row(0).substr(71, 8), "09:30:00");
        EXPECT_THAT(Row(rows - 1), StartsWith(" Alt-X Exit \xB3 F1 Help")) << ScreenText();
        EXPECT_THAT(Row(rows - 1).substr(70, 9),
                    HasSubstr(std::to_string(memory::BufferAvailable())));
        ASSERT_NE(App().MemoryDisplay, nullptr);
        EXPECT_EQ(App().MemoryDisplay->Bounds(), Rect(70, rows - 1, 79, rows));
        EXPECT_EQ(App().DesktopView()->Bounds(), Rect(0, 1, 80, rows - 1));
    }

  private:
    StandInSettings saved_;
};

TEST_F(ScreenSettingsScreen, ToggleVideoGoesToFiftyRowsAndBack) {
    UseAdapter(Adapter::Vga);
    StartProgram();
    Check([&] {
        ExpectLayout(25);
        EXPECT_EQ(App().ScreenMode(), mode::Colour);
    });
    ToggleVideo();
    Check([&] {
        ExpectLayout(50);
        EXPECT_EQ(App().ScreenMode(), mode::Colour | mode::Font8x8);
        // Nothing of the old bottom line is left in row 24: it is desktop now.
        EXPECT_EQ(Row(24).substr(0, 10), std::string(10, '\xB0'));
    });
    ToggleVideo();
    Check([&] {
        ExpectLayout(25);
        EXPECT_EQ(App().ScreenMode(), mode::Colour);
    });
    Finish();
}

TEST_F(ScreenSettingsScreen, ToggleVideoOnAnEgaGivesFortyThreeRows) {
    UseAdapter(Adapter::Ega);
    StartProgram();
    ToggleVideo();
    Check([&] { ExpectLayout(43); });
    ToggleVideo();
    Check([&] { ExpectLayout(25); });
    Finish();
}

TEST_F(ScreenSettingsScreen, WithoutATallModeToggleVideoIsGreyed) {
    UseAdapter(Adapter::Cga);
    StartProgram();
    Check([&] { EXPECT_FALSE(IsCommandEnabled(cmToggleVideo)); });
    Alt(key::AltD);
    Check([&] {
        const int row = FindRow("Toggle Video");
        ASSERT_GE(row, 0) << ScreenText();
        const size_t x = Row(row).find("Toggle Video");
        const auto disabled =
            static_cast<uint8_t>(ShellPaletteForMode(mode::Colour)[palette::app::MenuDisabled - 1]);
        EXPECT_EQ(AttrAt(static_cast<int>(x), row), disabled);
    });
    Script().PushText("t");  // a greyed item cannot be chosen: the menu stays open
    Check([&] {
        EXPECT_GE(FindRow("Toggle Video"), 0);
        EXPECT_EQ(Script().Size(), (Point{80, 25}));
    });
    Keys({key::Esc});
    Finish();
}

// The dialog running at a checkpoint (the focused control's owner).
template <typename D>
D* RunningDialog(ShellApp& app) {
    View* v = app.FocusedView();
    while (v != nullptr && dynamic_cast<D*>(v) == nullptr) v = v->Owner();
    return static_cast<D*>(v);
}

// An untitled editor window fills the desktop; its text area (blue window, "Normal text",
// palette entry 13) shows from screen (1,2). The colour dialog (screen columns 9-70) leaves
// column 3 of the text area in view.
TEST_F(ScreenSettingsScreen, ColoursChangeTheEditorTextAtOnceAndCancelLeavesThem) {
    StartProgram();
    Alt(key::AltF);
    Script().PushText("n");
    const Point text{3, 5};
    Check([&] { EXPECT_EQ(AttrAt(text.x, text.y), 0x1E) << ScreenText(); });
    Alt(key::AltC);
    Check([&] {
        EXPECT_GE(FindRow(" Colors "), 0) << ScreenText();
        EXPECT_EQ(App().CurrentHelpContext(), 12300);
    });
    // Group "Editor", item "Normal text", foreground one to the right: yellow to white.
    Keys({key::Down, key::Down, key::Down, key::Tab, key::End, key::Tab, key::Right});
    Check([&] {
        auto* dialog = RunningDialog<ColourDialog>(App());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->EditedEntry(), 13);
        EXPECT_EQ(dialog->EditedAttribute(), 0x1F);
        EXPECT_EQ(AttrAt(text.x, text.y), 0x1E);  // not before OK
    });
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindRow(" Colors "), -1);
        EXPECT_EQ(AttrAt(text.x, text.y), 0x1F);
        EXPECT_EQ(AttrAt(40, 12), 0x1F);
        EXPECT_EQ(ShellPaletteForMode(App().ScreenMode())[12], '\x1F');
    });
    // Again: the dialog starts on the same item; a change ended by Cancel is dropped.
    Alt(key::AltC);
    Check([&] {
        auto* dialog = RunningDialog<ColourDialog>(App());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->SelectedGroup(), 3);
        EXPECT_EQ(dialog->SelectedItem(), 5);
    });
    Keys({key::Tab, key::Tab, key::Left, key::Left, key::Esc});
    Check([&] {
        EXPECT_EQ(AttrAt(text.x, text.y), 0x1F);
        EXPECT_EQ(ShellPaletteForMode(App().ScreenMode())[12], '\x1F');
    });
    Finish();

    // The next run starts from the built-in colours and no remembered selection.
    Start();
    EXPECT_EQ(ShellPaletteForMode(App().ScreenMode()),
              BuiltInShellPalette(palette::Variant::Colour));
    EXPECT_FALSE(LastColourSelection().has_value());
    Keys({key::Enter});
    Finish();
}

TEST_F(ScreenSettingsScreen, MouseOptionsSetTheDelayAndTheButtons) {
    StartProgram();
    Alt(key::AltM);
    Check([&] {
        EXPECT_GE(FindRow(" Mouse options "), 0) << ScreenText();
        EXPECT_EQ(App().CurrentHelpContext(), 12299);
        EXPECT_EQ(App().doubleClickTicks, 8);
    });
    Keys({key::Right});
    Check([&] { EXPECT_EQ(App().doubleClickTicks, 9); });
    Alt(key::AltR);
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindRow(" Mouse options "), -1);
        EXPECT_TRUE(App().reverseButtons);
        EXPECT_EQ(App().doubleClickTicks, 9);
    });
    Alt(key::AltM);
    Keys({key::Left, key::Left, key::Left});
    Alt(key::AltR);
    Check([&] { EXPECT_EQ(App().doubleClickTicks, 6); });
    Keys({key::Esc});
    Check([&] {
        EXPECT_EQ(App().doubleClickTicks, 9);
        EXPECT_TRUE(App().reverseButtons);
    });
    Finish();
}

// With the safety reserve used up neither dialog is shown: the out-of-memory box instead,
// and nothing changes.
TEST_F(ScreenSettingsScreen, LowMemoryGivesTheOutOfMemoryResponseAndChangesNothing) {
    StartProgram();
    Check([&] { memory::SetGeneralBudget(memory::GeneralInUse() + memory::SafetyReserve / 2); });
    for (uint16_t command : {key::AltC, key::AltM}) {
        Alt(command);
        Check([&] {
            EXPECT_GE(FindRow("Not enough memory available"), 0) << ScreenText();
            EXPECT_EQ(FindRow(" Colors "), -1);
            EXPECT_EQ(FindRow(" Mouse options "), -1);
        });
        Keys({key::Enter});
    }
    Check([&] {
        memory::SetGeneralBudget(memory::DefaultGeneralBudget);
        EXPECT_EQ(ShellPaletteForMode(App().ScreenMode()),
                  BuiltInShellPalette(palette::Variant::Colour));
        EXPECT_FALSE(LastColourSelection().has_value());
        EXPECT_EQ(App().doubleClickTicks, 8);
        EXPECT_FALSE(App().reverseButtons);
    });
    Finish();
}

}  // namespace
}  // namespace atrel::testing
