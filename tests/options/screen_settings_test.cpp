// Toggle Video and the Colors and Mouse commands on a bare application: the rows per
// adapter, the free-memory display made anew at the new bottom line, a terminal that will
// not resize, the program's colour groups, and the renditions offered on a screen without
// colours.

#include "options/screen_settings.h"

#include <gtest/gtest.h>

#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/dialogs/colour_controls.h"
#include "framework/dialogs/colour_dialog.h"
#include "framework/dialogs/colour_selection.h"
#include "framework/dialogs/dialog_test_app.h"
#include "framework/gadgets/memory_view.h"
#include "framework/views/application.h"
#include "platform/stand_in_settings.h"

namespace atrel {
namespace {

// A terminal that never changes its size when asked.
class FixedDriver : public dlgtest::ScriptedDriver {
  public:
    // False reports that the rows were not granted. The size stays as it was, and ToggleVideo has
    // to give up without touching the mode or the display.
    bool RequestRows(int, int) override { return false; }
};

// An application with a free-memory display where the shell puts it, on `driver`, with the
// adapter set for the test.
class ScreenSettings : public ::testing::Test {
  protected:
    // The settings are shared by the whole process, so they are kept here and put back in
    // TearDown; otherwise one test's adapter would carry over into the next.
    void SetUp() override { saved_ = CurrentStandInSettings(); }
    // Tests that loop over adapters call this themselves at the end of each pass, and the
    // framework calls it once more at the end. Setting the pointer to null keeps a later call from
    // destroying the same view twice. The view goes before the application it was added to.
    void TearDown() override {
        DestroyView(display);
        display = nullptr;
        app_.reset();
        SetStandInSettings(saved_);
        SetLastColourSelection(std::nullopt);
    }
    // The order matters: the adapter is set before the application is constructed, and the display
    // is placed only after Initialise, because its bounds are computed from the application's
    // size.
    Application& Start(Driver& driver, Adapter adapter) {
        StandInSettings settings = saved_;
        settings.adapter = adapter;
        SetStandInSettings(settings);
        app_ = std::make_unique<Application>(driver);
        app_->Initialise();
        display = new MemoryView(MemoryDisplayBounds(app_->Size()));
        app_->Add(display);
        return *app_;
    }
    // ToggleVideo is handed this pointer and may replace the view behind it, so tests read the
    // member again after each call instead of keeping a copy.
    MemoryView* display = nullptr;

  private:
    std::unique_ptr<Application> app_;
    StandInSettings saved_;
};

TEST_F(ScreenSettings, TallRowsAndDisplayPlace) {
    EXPECT_EQ(TallRowsFor(Adapter::Vga), 50);
    for (Adapter a : {Adapter::Ega, Adapter::Ega64, Adapter::EgaMono})
        EXPECT_EQ(TallRowsFor(a), 43);
    // The display is nine columns wide and one row high on the bottom line, with the last column
    // left free: for a width of 80 it runs from 70 up to, but not including, 79.
    EXPECT_EQ(MemoryDisplayBounds({80, 25}), Rect(70, 24, 79, 25));
    EXPECT_EQ(MemoryDisplayBounds({100, 50}), Rect(90, 49, 99, 50));
}

TEST_F(ScreenSettings, ToggleVideoSwitchesRowsPerAdapterAndMakesTheDisplayAnew) {
    struct Case {
        Adapter adapter;
        int rows;
    };
    for (Case c : {Case{Adapter::Vga, 50}, Case{Adapter::Ega, 43}, Case{Adapter::EgaMono, 43}}) {
        dlgtest::ScriptedDriver driver;
        Application& app = Start(driver, c.adapter);
        // The low byte holds the colour variant. It must survive both switches: the first adds
        // Font8x8 to it, the second leaves the variant alone.
        const uint16_t variant = app.ScreenMode() & 0xFF;
        ASSERT_TRUE(ToggleVideo(app, display));
        EXPECT_EQ(app.ScreenMode(), variant | mode::Font8x8);
        EXPECT_EQ(app.Size(), (Point{80, c.rows}));
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->Owner(), &app);
        // On VGA this is row 49, on the EGA adapters row 42.
        EXPECT_EQ(display->Bounds(), Rect(70, c.rows - 1, 79, c.rows));
        EXPECT_EQ(app.Children().front(), display);  // in front, as when first made

        ASSERT_TRUE(ToggleVideo(app, display));
        EXPECT_EQ(app.ScreenMode(), variant);
        EXPECT_EQ(app.Size(), (Point{80, 25}));
        EXPECT_EQ(display->Bounds(), Rect(70, 24, 79, 25));
        // Clears away this pass's application and view before the next pass starts its own.
        TearDown();
    }
}

TEST_F(ScreenSettings, NothingChangesWithoutHighResolutionOrWhenTheTerminalKeepsItsSize) {
    for (Adapter a : {Adapter::Cga, Adapter::Hercules, Adapter::Mono}) {
        dlgtest::ScriptedDriver driver;
        Application& app = Start(driver, a);
        // Comparing the pointer itself shows that the view was left in place, not replaced by
        // another with the same bounds.
        MemoryView* before = display;
        const uint16_t mode = app.ScreenMode();
        EXPECT_FALSE(ToggleVideo(app, display));
        EXPECT_EQ(display, before);
        EXPECT_EQ(app.ScreenMode(), mode);
        EXPECT_EQ(driver.Size(), (Point{80, 25}));
        TearDown();
    }
    FixedDriver fixed;
    // VGA has a tall mode, so the refusal by the terminal is the only reason left for the toggle
    // to fail.
    Application& app = Start(fixed, Adapter::Vga);
    const uint16_t mode = app.ScreenMode();
    EXPECT_FALSE(ToggleVideo(app, display));
    EXPECT_EQ(app.ScreenMode(), mode);
    EXPECT_EQ(app.Size(), (Point{80, 25}));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Bounds(), Rect(70, 24, 79, 25));
}

TEST_F(ScreenSettings, TheProgramsColourGroups) {
    const auto groups = ShellColourGroups();
    std::vector<std::string> names;
    for (const auto& g : groups) names.push_back(g.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Desktop", "Menus", "Dialogs/Calc", "Editor",
                                               "Ascii table", "Calendar"}));
    struct Expect {
        size_t count;
        uint8_t first, last;
        std::string lastName;
    };
    // Each row gives the item count and the first and last palette entries, in the order of the
    // names above. The count equals last - first + 1: Calendar runs from 16 to 22 and has 7 items.
    const Expect want[] = {
        {1, 1, 1, "Color"},        {6, 2, 7, "Shortcut selected"}, {29, 33, 61, "Information pane"},
        {6, 8, 13, "Normal text"}, {6, 24, 29, "Normal text"},     {7, 16, 22, "Current day"},
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(groups[g].name);
        // Asserted, not just expected, because front() and back() on an empty list are undefined.
        ASSERT_EQ(groups[g].items.size(), want[g].count);
        EXPECT_EQ(groups[g].items.front().entry, want[g].first);
        EXPECT_EQ(groups[g].items.back().entry, want[g].last);
        EXPECT_EQ(groups[g].items.back().name, want[g].lastName);
    }
    EXPECT_EQ(groups[5].items[5].name, "Normal text");
    EXPECT_EQ(groups[5].items[5].entry, 21);
}

// A terminal of two colours gives the black-and-white mode: the dialog offers renditions.
TEST_F(ScreenSettings, ColoursWithoutColourOfferRenditions) {
    dlgtest::ScriptedDriver driver;
    // Set before Start, since the application chooses its screen mode while starting. The adapter
    // is still VGA, so the black-and-white mode comes from the colour count alone.
    driver.SetColourCount(2);
    Application& app = Start(driver, Adapter::Vga);
    ASSERT_EQ(app.ScreenMode() & 0xFF, mode::BlackWhite);
    std::string pal(palette::Standard(palette::Variant::BlackWhite));
    // The checkpoint and the keys are queued before ChangeColours is called, because that call
    // runs the dialog and returns only once the script has closed it. The focused view is a
    // control inside the dialog, hence the step to its owner.
    driver.Checkpoint([&] {
        auto* dialog = dynamic_cast<ColourDialog*>(app.FocusedView()->Owner());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->helpContext, 12300);
        EXPECT_NE(dialog->RenditionSelector(), nullptr);
        EXPECT_EQ(dialog->ForegroundPicker(), nullptr);
    });
    // Desktop "Color" (70 hex, Inverse): Tab, Tab to the selector, Up to Underline, OK.
    driver.Key(key::Tab).Key(key::Tab).Key(key::Up).Key(key::Enter);
    EXPECT_TRUE(ChangeColours(app, pal));
    // Palette entries are numbered from 1, so the Desktop entry 1 is byte 0 of the string. The
    // edit replaces that byte in place and must not change the length.
    EXPECT_EQ(pal[0], '\x01');
    EXPECT_EQ(pal.size(), size_t{palette::StandardSize});
}

}  // namespace
}  // namespace atrel
