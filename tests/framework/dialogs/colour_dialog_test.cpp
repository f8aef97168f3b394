// The colour dialog: its picture, choosing groups, items and colours by key and mouse, the
// palette copied in and back (or not, on Cancel), the remembered selection and its stored
// form, the renditions offered on a screen without colours, and the standard item lists.

#include "framework/dialogs/colour_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/keys.h"
#include "framework/dialogs/colour_controls.h"
#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog_test_app.h"
#include "framework/dialogs/name_list.h"

namespace atrel {
namespace {

using dlgtest::DialogAppTest;
using Names = std::vector<std::string>;

// Two small groups over a ten-entry palette: "Alpha" edits entries 1 and 2, "Beta" entries
// 3 and 4 and names entry 12, which lies past the end (shown, never edited).
std::vector<ColourGroup> TestGroups() {
    return {{"Alpha", {{"First", 1}, {"Second", 2}}},
            {"Beta", {{"Third", 3}, {"Fourth", 4}, {"Outside", 12}}}};
}
const std::string kPalette = "\x17\x27\x37\x47\x57\x67\x77\x87\x97\xA7";

// The dialog, 62 by 19, is centred on the 80x23 desktop at screen (9,3). A point inside it
// in screen coordinates: the group list starts at (12,6), the item list at (30,6), the
// foreground picker at (52,6), the background picker at (52,12), the sample at (52,15).
constexpr Point kOrigin{9, 3};
Point At(int x, int y) {
    return {kOrigin.x + x, kOrigin.y + y};
}
Point ForegroundSwatch(int colour) {
    return At(43 + colour % 4 * 3 + 1, 3 + colour / 4);
}

class ColourDialogTest : public DialogAppTest {
  protected:
    ColourDialogTest() { SetLastColourSelection(std::nullopt); }
    ~ColourDialogTest() override { SetLastColourSelection(std::nullopt); }

    // Runs a dialog over `palette` and returns the command; `palette` is what came back.
    uint16_t Run(ColourDialog* dialog, std::string& palette) {
        DataRecord record{palette};
        uint16_t result = RunDialog(dialog, &record);
        palette = std::get<std::string>(record.front());
        EXPECT_TRUE(driver.Done());
        return result;
    }
    std::string DialogRow(int y) {
        return app.Screen().RowText(kOrigin.y + y).substr(kOrigin.x, ColourDialog::Width);
    }
    std::string Runs(int y, int from, int to) {
        return dlgtest::Runs(app.Screen(), kOrigin.y + y, kOrigin.x + from, kOrigin.x + to);
    }
};

TEST_F(ColourDialogTest, PictureShowsListsPickersAndSample) {
    auto* dialog = new ColourDialog(TestGroups(), false);
    const std::string bar = "\xB1";
    driver.Checkpoint([&] {
        EXPECT_EQ(DialogRow(0).substr(24, 14), "\xCD\xCD\xCD Colors \xCD\xCD\xCD");
        EXPECT_EQ(DialogRow(2),
                  "\xBA  Group             Item                  Foreground        \xBA");
        EXPECT_EQ(DialogRow(3).substr(0, 43),
                  "\xBA   Alpha         \x1E   First             \x1E  ");
        EXPECT_EQ(DialogRow(4).substr(0, 43),
                  "\xBA   Beta          \xFE   Second            \xFE  ");
        EXPECT_EQ(DialogRow(8).substr(40, 14), "\xB1  Background ");
        EXPECT_EQ(DialogRow(12).substr(43, 12), "Text Text Te");
        EXPECT_EQ(DialogRow(16).substr(40, 21), "   OK    \xDC Cancel  \xDC ");
        // Entry 1 is 17 hex: foreground 7 marked in the second row, background 1 in the first.
        EXPECT_EQ(Runs(3, 43, 55), "00@52 01@55 02@58 03@61");
        EXPECT_EQ(Runs(4, 43, 55), "04@52 05@55 06@58 07@61");
        EXPECT_EQ(DialogRow(4).substr(43, 12), "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\x08\xDB");
        EXPECT_EQ(DialogRow(9).substr(43, 12), "\xDB\xDB\xDB\xDB\x08\xDB\xDB\xDB\xDB\xDB\xDB\xDB");
        EXPECT_EQ(Runs(12, 43, 55), "17@52");
        // The group list has the focus: its item shows in the focused colour.
        EXPECT_EQ(Runs(3, 3, 18).substr(0, 2),
                  dlgtest::Hex(dlgtest::Gray(palette::dlg::ListFocused)));
    });
    driver.Key(key::Esc);
    std::string palette = kPalette;
    EXPECT_EQ(Run(dialog, palette), cmd::Cancel);
}

// Down to "Beta", Tab to its items, Down to "Fourth" (47 hex), Tab to the foreground:
// Right gives 8, Down 12; Tab to the background: Left gives 3. OK takes 3C for entry 4,
// Cancel takes nothing.
TEST_F(ColourDialogTest, KeysEditTheEntryOfTheItemShownAndOkOrCancelDecides) {
    struct Case {
        uint16_t endKey;
        uint16_t result;
        std::string palette;
    };
    std::string edited = kPalette;
    edited[3] = '\x3C';
    for (const Case& c :
         {Case{key::Enter, cmd::Ok, edited}, Case{key::Esc, cmd::Cancel, kPalette}}) {
        SetLastColourSelection(std::nullopt);
        auto* dialog = new ColourDialog(TestGroups(), false);
        driver.Key(key::Down).Key(key::Tab).Key(key::Down).Key(key::Tab);
        driver.Checkpoint([&] {
            EXPECT_EQ(dialog->ItemList()->Names(), (Names{"Third", "Fourth", "Outside"}));
            EXPECT_EQ(dialog->EditedEntry(), 4);
            EXPECT_TRUE(dialog->ForegroundPicker()->Focused());
            EXPECT_EQ(dialog->ForegroundPicker()->Colour(), 7);
            EXPECT_EQ(dialog->BackgroundPicker()->Colour(), 4);
        });
        driver.Key(key::Right).Key(key::Down).Key(key::Tab).Key(key::Left);
        driver.Checkpoint([&] {
            EXPECT_EQ(dialog->EditedAttribute(), 0x3C);
            EXPECT_EQ(dialog->Sample()->Shown(), 0x3C);
            EXPECT_EQ(Runs(12, 43, 55), "3C@52");
            EXPECT_EQ(dialog->ForegroundPicker()->Colour(), 12);
            EXPECT_EQ(dialog->BackgroundPicker()->Colour(), 3);
        });
        driver.Key(c.endKey);
        std::string palette = kPalette;
        EXPECT_EQ(Run(dialog, palette), c.result);
        EXPECT_EQ(palette, c.palette);
    }
}

TEST_F(ColourDialogTest, MouseChoosesGroupItemAndColours) {
    auto* dialog = new ColourDialog(TestGroups(), false);
    driver
        .Click(At(5, 4))   // "Beta"
        .Click(At(23, 3))  // "Third", entry 3 (37 hex)
        .Checkpoint([&] {
            EXPECT_EQ(dialog->SelectedGroup(), 1);
            EXPECT_EQ(dialog->EditedEntry(), 3);
        })
        // Pressed on red, dragged to yellow: the swatch under the mouse is taken.
        .Buttons(ForegroundSwatch(4), 1)
        .Move(ForegroundSwatch(14), 1)
        .Buttons(ForegroundSwatch(14), 0)
        .Click(At(44 + 3 * 2, 10))  // background 6
        .Checkpoint([&] {
            EXPECT_TRUE(dialog->BackgroundPicker()->Focused());
            EXPECT_EQ(dialog->EditedAttribute(), 0x6E);
        })
        // An item whose entry lies past the palette shows no colour and edits nothing.
        .Click(At(23, 5))
        .Checkpoint([&] {
            EXPECT_EQ(dialog->EditedEntry(), 0);
            EXPECT_EQ(dialog->ForegroundPicker()->Colour(), -1);
            EXPECT_EQ(dialog->BackgroundPicker()->Colour(), -1);
        })
        .Click(ForegroundSwatch(1))
        .Key(key::AltB)
        .Key(key::Right)
        .Key(key::Enter);
    std::string palette = kPalette;
    EXPECT_EQ(Run(dialog, palette), cmd::Ok);
    std::string want = kPalette;
    want[2] = '\x6E';
    EXPECT_EQ(palette, want);
}

TEST_F(ColourDialogTest, RemembersTheGroupAndEachGroupsItem) {
    auto* first = new ColourDialog(TestGroups(), false);
    driver.Key(key::Down).Key(key::Tab).Key(key::Down).Key(key::Down);    // Beta: Outside
    driver.Key(key::ShiftTab).Key(key::Up).Key(key::Tab).Key(key::Down);  // Alpha: Second
    driver.Key(key::ShiftTab).Key(key::Down);  // Beta again: still on Outside
    driver.Checkpoint([&] { EXPECT_EQ(first->ItemList()->FocusedItem(), 2); });
    driver.Key(key::Esc);  // Cancel still leaves the selection behind
    std::string palette = kPalette;
    EXPECT_EQ(Run(first, palette), cmd::Cancel);
    ASSERT_TRUE(LastColourSelection().has_value());
    EXPECT_EQ(*LastColourSelection(), (ColourSelection{1, {1, 2}}));

    ColourDialog second(TestGroups(), false);
    EXPECT_EQ(second.SelectedGroup(), 1);
    EXPECT_EQ(second.SelectedItem(), 2);
    EXPECT_EQ(second.GroupList()->FocusedItem(), 1);
    EXPECT_EQ(second.ItemList()->FocusedItem(), 2);
    second.SelectGroup(0);
    EXPECT_EQ(second.ItemList()->FocusedItem(), 1);

    // A selection made for another number of groups is not used.
    std::vector<ColourGroup> three = TestGroups();
    three.push_back({"Gamma", {{"Only", 5}}});
    ColourDialog other(three, false);
    EXPECT_EQ(other.SelectedGroup(), 0);
    EXPECT_EQ(other.SelectedItem(), 0);
}

TEST_F(ColourDialogTest, StoredSelectionForm) {
    EXPECT_EQ(StoredColourSelection(std::nullopt), "");
    const ColourSelection selection{2, {1, 0, 5}};
    const std::string stored = StoredColourSelection(selection);
    EXPECT_EQ(stored, std::string("\x02\x03\x01\x00\x05", 5));

    struct Case {
        std::string bytes;
        bool valid;
        std::optional<ColourSelection> read;
    };
    const Case cases[] = {
        {stored, true, selection},
        {"", true, std::nullopt},
        {std::string("\x00\x00", 2), true, ColourSelection{0, {}}},
        {"\x01", false, std::nullopt},                              // no group count
        {std::string("\x00\x02\x01", 3), false, std::nullopt},      // one item short
        {std::string("\x00\x01\x01\x01", 4), false, std::nullopt},  // one item too many
        {std::string("\x03\x02\x00\x00", 4), false, std::nullopt},  // group beyond the count
    };
    for (const Case& c : cases) {
        bool valid = !c.valid;
        EXPECT_EQ(ParseColourSelection(c.bytes, valid), c.read) << dlgtest::Quoted(c.bytes);
        EXPECT_EQ(valid, c.valid) << dlgtest::Quoted(c.bytes);
    }
}

TEST_F(ColourDialogTest, MonochromeOffersTheRenditions) {
    std::string palette = "\x07\x17";
    auto* dialog = new ColourDialog({{"Only", {{"Plain", 1}, {"Coloured", 2}}}}, true);
    driver.Checkpoint([&] {
        EXPECT_EQ(dialog->ForegroundPicker(), nullptr);
        EXPECT_EQ(dialog->BackgroundPicker(), nullptr);
        EXPECT_EQ(DialogRow(2).substr(43, 5), "Color");
        EXPECT_EQ(DialogRow(3).substr(43, 15), " (\x07) Normal    ");
        EXPECT_EQ(DialogRow(6).substr(43, 15), " ( ) Inverse   ");
        EXPECT_EQ(dialog->RenditionSelector()->Value(), ControlValue(uint16_t{0}));
    });
    driver.Key(key::Tab).Key(key::Tab).Key(key::Down);  // Highlight
    driver.Checkpoint([&] { EXPECT_EQ(dialog->Sample()->Shown(), 0x0F); });
    driver.Key(key::Down);  // Underline
    // Entry 2 (17 hex) is no rendition: nothing is marked until one is chosen.
    driver.Key(key::ShiftTab).Key(key::Down).Checkpoint([&] {
        EXPECT_EQ(dialog->EditedEntry(), 2);
        EXPECT_EQ(DialogRow(3).substr(43, 15), " ( ) Normal    ");
        EXPECT_EQ(DialogRow(5).substr(43, 15), " ( ) Underline ");
    });
    driver.Key(key::Enter);
    EXPECT_EQ(Run(dialog, palette), cmd::Ok);
    // The record carries the palette first and the selector's value after it.
    EXPECT_EQ(palette, "\x01\x17");
}

TEST(ColourItemLists, NameTheEntriesOfThePaletteLayout) {
    const auto dialogs = DialogColourItems(palette::app::GrayDialog);
    ASSERT_EQ(dialogs.size(), 29u);
    EXPECT_EQ(dialogs.front(), (ColourItem{"Frame/background", 33}));
    EXPECT_EQ(dialogs[4], (ColourItem{"Static text", 37}));
    EXPECT_EQ(dialogs[14], (ColourItem{"Cluster normal", 47}));
    EXPECT_EQ(dialogs[24], (ColourItem{"List normal", 57}));
    EXPECT_EQ(dialogs.back(), (ColourItem{"Information pane", 61}));
    EXPECT_EQ(DialogColourItems(palette::app::CyanDialog).back().entry, 125);

    const auto windows = WindowColourItems(palette::app::CyanWindow);
    ASSERT_EQ(windows.size(), 6u);
    EXPECT_EQ(windows.front(), (ColourItem{"Frame passive", 16}));
    EXPECT_EQ(windows.back(), (ColourItem{"Normal text", 21}));

    const auto menus = MenuColourItems();
    ASSERT_EQ(menus.size(), 6u);
    EXPECT_EQ(menus.front(), (ColourItem{"Normal", 2}));
    EXPECT_EQ(menus.back(), (ColourItem{"Shortcut selected", 7}));
    EXPECT_EQ(DesktopColourItems(), (std::vector<ColourItem>{{"Color", 1}}));
}

}  // namespace
}  // namespace atrel
