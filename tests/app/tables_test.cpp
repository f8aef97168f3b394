// The program's menu, status and hint tables: the properties the rest of the program relies
// on (keys, blanks, contexts), checked over the whole tables rather than item by item.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/hints.h"
#include "app/menu_tree.h"
#include "app/status_definitions.h"
#include "framework/core/keys.h"
#include "program/commands.h"
#include "program/help_contexts.h"

namespace atrel {
namespace {

// Visits depth first, a submenu item before its contents, and passes separators and submenu items
// to fn as well, so callers filter by kind. A Submenu item must have a non-null submenu, since it
// is dereferenced unchecked.
void ForEachItem(const Menu& menu, const std::function<void(const MenuItem&)>& fn) {
    for (const MenuItem& item : menu.items) {
        fn(item);
        if (item.kind == MenuItem::Kind::Submenu) ForEachItem(*item.submenu, fn);
    }
}

// Returns the first command item in the order of ForEachItem, or null if there is none. The walk
// cannot stop early, so the !found test keeps a later duplicate from replacing the first. The
// pointer leads into menu, which must outlive it.
const MenuItem* FindByCommand(const Menu& menu, uint16_t command) {
    const MenuItem* found = nullptr;
    ForEachItem(menu, [&](const MenuItem& item) {
        if (item.kind == MenuItem::Kind::Command && item.command == command && !found)
            found = &item;
    });
    return found;
}

TEST(MenuTree, TopLevelTitlesAndContexts) {
    Menu tree = ShellMenuTree();
    struct Title {
        const char* text;
        uint16_t context;
    } expected[] = {{"~\xF0~", hcInfoMenu},      {"~F~ile", hcFileMenu},
                    {"~E~dit", hcEditMenu},      {"~A~trel", hcAtrelMenu},
                    {"~W~indow", hcWindowMenu},  {"~O~ptions", hcOptionsMenu},
                    {"~D~esktop", hcDesktopMenu}};
    // Fatal on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(tree.items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(tree.items[i].kind, MenuItem::Kind::Submenu);
        EXPECT_EQ(tree.items[i].text, expected[i].text);
        EXPECT_EQ(tree.items[i].helpContext, expected[i].context);
    }
}

TEST(MenuTree, ItemsKeepTheirKeysAndBlanks) {
    Menu tree = ShellMenuTree();
    // keyText is what the menu shows and keyCode what the key sends; they are separate fields, so
    // both are listed. The spelling is exact, with "Alt-F2" beside "Alt+X" and trailing blanks
    // included. Items without a key have 0 as their code.
    struct Case {
        uint16_t command;
        const char* text;
        const char* keyText;
        uint16_t keyCode;
    } cases[] = {
        {cmOpenFile, "~O~pen...", "F3", key::F3},
        {cmSaveFileAs, "S~a~ve as...", "Alt-F2", key::AltF2},
        {cmCloseAllWindows, "Clos~e~ all", "Ctrl-F3", key::CtrlF3},
        {cmExitProgram, "E~x~it", "Alt+X", key::AltX},
        {cmUndoEdit, "~U~ndo", "Alt-BkSpace", key::AltBackspace},
        {cmCutBlock, "Cu~t~", "Shift+Del", key::ShiftDel},
        {cmCopyBlock, "~C~opy", "Ctrl+Ins", key::CtrlIns},
        {cmPasteBlock, "~P~aste", "Shift+Ins", key::ShiftIns},
        {cmClearBlock, "C~l~ear", "Ctrl+Del", key::CtrlDel},
        {cmFindText, "~S~earch...    ", "Alt-S", key::AltS},
        {cmViewFile, "~V~iew File  ", "F8", key::F8},
        {cmPrintFile, "~P~rint File ", "Ctrl-F7", key::CtrlF7},
        {cmLearn, "~L~earn Atrel", "Ctrl-F8", key::CtrlF8},
        {cmSizeMove, "~S~ize/Move", "Ctrl+F5", key::CtrlF5},
        {cmPrevWindow, "~P~revious", "Shift+F6", key::ShiftF6},
        {cmMouseOptions, "~M~ouse...", "Alt-M", key::AltM},
        {cmSaveOptions, "~S~ave Options   to Atrel.CFG", "", 0},
        {cmColors, "~C~olors...", "Alt-C", key::AltC},
        {cmSaveDesktop, "~S~ave to   Atrel.DSK", "", 0},
        {cmPrintDiskFile, "~P~rint a Disk File...", "", 0},
    };
    for (const Case& c : cases) {
        const MenuItem* item = FindByCommand(tree, c.command);
        // Stops at the first missing command, before the null pointer would be used; this also
        // covers the unchecked cmFindText lookups after the loop.
        ASSERT_NE(item, nullptr) << c.command;
        EXPECT_EQ(item->text, c.text);
        EXPECT_EQ(item->keyText, c.keyText);
        EXPECT_EQ(item->keyCode, c.keyCode);
    }
    // Tildes take no room on screen: six letters, three dots and four blanks make 13 columns, and
    // the two tildes bring the stored string to 15 characters.
    EXPECT_EQ(TildeWidth(FindByCommand(tree, cmFindText)->text), 13);
    EXPECT_EQ(FindByCommand(tree, cmFindText)->text.size(), 15u);
}

TEST(MenuTree, EveryItemAndSubmenuHasAHint) {
    Menu tree = ShellMenuTree();
    int items = 0;
    ForEachItem(tree, [&](const MenuItem& item) {
        if (item.kind == MenuItem::Kind::Separator) return;
        ++items;
        EXPECT_FALSE(HintForContext(item.helpContext).empty()) << item.text;
    });
    // The leading 7 is the top-level titles, which are counted like any other item; the whole sum
    // is 56. Separators are left out, so adding one changes nothing here, while a new command or
    // submenu needs its term raised.
    EXPECT_EQ(items, 7 + 5 + 10 + 9 + 5 + 2 + 7 + 6 + 5);
}

TEST(LocalMenu, ElevenEntriesWithTheShortViewTextThenTheWordChoices) {
    Menu local = LocalMenu();
    // Twelve counts the two separators, at 4 and 8, and the word choices entry at 11. It is fatal
    // because the lines below index up to 11.
    ASSERT_EQ(local.items.size(), 12u);
    EXPECT_EQ(local.items[11].command, cmWordChoices);
    EXPECT_EQ(local.items[11].keyCode, key::ShiftF7);
    EXPECT_EQ(local.items[4].kind, MenuItem::Kind::Separator);
    EXPECT_EQ(local.items[8].kind, MenuItem::Kind::Separator);
    // Shorter than the main menu's text for the same command, which ends in two blanks.
    EXPECT_EQ(local.items[10].text, "~V~iew File");
    EXPECT_EQ(local.items[10].command, cmViewFile);
    EXPECT_EQ(local.items[0].command, cmCutBlock);
}

TEST(StatusDefinitions, RangesInOrder) {
    auto defs = ShellStatusDefinitions();
    // Bounds are inclusive, and order matters because the ranges overlap: 5100 lies in its own
    // range and also in 4096-8192, so a search that takes the first match finds the narrow entry
    // only while it stands earlier. Contexts 903 to 4095 belong to no range.
    struct Range {
        uint16_t min, max;
        size_t items;
    } expected[] = {{0, 899, 7},     {900, 900, 6},   {901, 901, 8},   {902, 902, 5},
                    {5100, 5100, 4}, {5200, 5200, 4}, {5300, 5300, 4}, {5400, 5400, 4},
                    {4096, 8192, 2}, {8193, 65535, 2}};
    ASSERT_EQ(defs.size(), std::size(expected));
    for (size_t i = 0; i < defs.size(); ++i) {
        EXPECT_EQ(defs[i].minContext, expected[i].min) << i;
        EXPECT_EQ(defs[i].maxContext, expected[i].max) << i;
        EXPECT_EQ(defs[i].items.size(), expected[i].items) << i;
    }
    EXPECT_EQ(defs[0].items[0].text, "~Alt-X~ Exit \xB3");
    EXPECT_EQ(defs[0].items[5].text, "~F10~  Menu");
    EXPECT_EQ(defs[0].items[6].text, "");
    EXPECT_EQ(defs[0].items[6].command, cmZoomWindow);
    EXPECT_EQ(defs[1].items[4].text, "\xB3\x18\x19\x1A\x1B :Block\xB3");
    EXPECT_EQ(defs[2].items[1].keyCode, key::AltF10);
    EXPECT_EQ(defs[2].items[1].command, cmLocalMenu);
    // Index 9 is the last range, 8193 up to the largest 16-bit context.
    EXPECT_EQ(defs[9].items[1].text, "\x18\x19\x1A\x1B: Move");
}

TEST(Hints, TableLookups) {
    struct Case {
        uint16_t context;
        const char* hint;
    } cases[] = {
        {hcNoContext, ""},
        {hcEditorOptions, "File Extensions & Backup Option"},
        {hcNewFile, "Create a new file for editing"},
        {hcBackupExtension, "Type the Extension for Back up files "},
        {hcStartupDirectory, "Directory  to Change at Startup of the program"},
        {hcHelpMode, "HELP MODE"},
        {hcShiftHeld, ""},
        {8196, ""},
    };
    // Compared in full, so the blank that ends the backup extension hint and the double blank
    // after "Directory" are part of the expected text.
    for (const Case& c : cases) EXPECT_EQ(HintForContext(c.context), c.hint) << c.context;
}

}  // namespace
}  // namespace atrel
