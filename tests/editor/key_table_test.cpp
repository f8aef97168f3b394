// The key tables and the prefix keys: lookups as a table, and TranslateKey's handling of a
// pending prefix across events and editors.

#include <gtest/gtest.h>

#include "editor/editor_keys.h"
#include "editor/editor_search.h"
#include "editor/editor_view.h"
#include "editor_text.h"
#include "framework/core/keys.h"
#include "program/commands.h"

namespace atrel::testing {
namespace {

TEST(KeyTables, Lookups) {
    struct Case {
        uint16_t table;
        uint16_t key;
        uint16_t want;
    } cases[] = {
        {0, key::CtrlH, cmEraseBack},  // a row with scan 0 matches by character
        {0, key::Backspace, cmEraseBack},
        {0, key::CtrlM, cmBreakLine},
        {0, key::Enter, cmBreakLine},
        {0, 0xE00D, cmBreakLine},      // keypad Enter
        {0, key::Left, cmGoCharLeft},  // rows with a scan code match it exactly
        {0, 0x4B34, 0},                // keypad 4 with Num Lock: the digit
        {0, key::CtrlPgUp, cmGoTextStart},
        {0, key::CtrlPgDn, cmGoTextEnd},
        {0, key::ShiftIns, cmPasteBlock},
        {0, key::ShiftDel, cmCutBlock},
        {0, key::CtrlIns, cmCopyBlock},
        {0, key::CtrlDel, cmClearBlock},
        {0, key::CtrlK, 0xFF02},
        {0, key::CtrlQ, 0xFF01},
        {0, key::CtrlL, cmRepeatSearch},
        {0, key::CtrlU, cmUndoEdit},
        {0, key::Tab, 0},
        {0, key::Esc, 0},
        {0, key::CtrlEnter, 0},
        {0, key::F1, 0},
        {0, 0x1E61, 0},  // a plain letter
        {0, key::CtrlHome, cmGoTextStart},
        {0, key::CtrlEnd, cmGoTextEnd},
        {1, 0x2146, cmFindText},  // Ctrl+Q F
        {1, 0x1E41, cmReplaceText},
        {1, 0x2348, cmEraseToLineStart},
        {1, 0x1559, cmEraseToLineEnd},
        {1, 0x2C5A, 0},  // Z is not in the table
        {2, 0x3042, cmBeginBlock},
        {2, 0x2E43, cmPasteBlock},
        {2, 0x2348, cmHideBlock},
        {2, 0x254B, cmCopyBlock},
        {2, 0x1559, cmCutBlock},
        {7, key::Left, cmGoCharLeft},  // an unknown table number is the main table
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookUpKey(KeyTableNumber(c.table), c.key), c.want)
            << "table " << c.table << " key " << std::hex << c.key;
    EXPECT_EQ(MainKeyTable.size(), 39u);
    EXPECT_EQ(CtrlQKeyTable.size(), 8u);
    EXPECT_EQ(CtrlKKeyTable.size(), 5u);
}

TEST(KeyTables, KeysAfterAPrefixAreLookedUpAsCapitals) {
    struct Case {
        uint16_t key, want;
    } cases[] = {
        {key::CtrlF, 0x2146}, {0x2166, 0x2146},       {0x2146, 0x2146},
        {0x0231, 0x0231},     {key::Left, key::Left}, {0x1A7B, 0x1A7B},  // '{' stays
    };
    for (const Case& c : cases) EXPECT_EQ(PrefixedLookupKey(c.key), c.want) << std::hex << c.key;
}

TEST(TranslateKey, APrefixIsConsumedAndServesExactlyTheNextKey) {
    auto editor = MakeEditor();
    Event e = Event::MakeKey(key::CtrlQ);
    editor->TranslateKey(e);
    EXPECT_EQ(e.what, evt::Nothing);
    EXPECT_EQ(editor->PrefixTable, 1);

    // Mouse events and commands in between leave it pending.
    Event command = Event::MakeCommand(cmGoCharRight);
    editor->TranslateKey(command);
    EXPECT_EQ(editor->PrefixTable, 1);

    e = Event::MakeKey(0x2166);  // f
    editor->TranslateKey(e);
    EXPECT_EQ(e.what, evt::Command);
    EXPECT_EQ(e.command, cmFindText);
    EXPECT_EQ(editor->PrefixTable, 0);

    e = Event::MakeKey(0x2166);
    editor->TranslateKey(e);
    EXPECT_EQ(e.what, evt::KeyDown);  // the main table does not know f
    EXPECT_EQ(e.keyCode, 0x2166);
}

TEST(TranslateKey, APendingPrefixBelongsToOneEditor) {
    auto a = MakeEditor();
    auto b = MakeEditor();
    LoadMarked(*a, "ab|");
    LoadMarked(*b, "ab|");
    Press(*a, key::CtrlK);
    Press(*b, 0x3062);  // b: typed into the other editor
    EXPECT_EQ(Describe(*b), "abb|");
    Press(*a, 0x3062);  // Ctrl+K B in the first
    EXPECT_TRUE(a->BlockMarking);
}

TEST(TranslateKey, CtrlQFOpensTheFindDialogEitherWay) {
    for (uint16_t second : {key::CtrlF, static_cast<uint16_t>(0x2166)}) {
        HookRecorder hook;
        auto editor = MakeEditor();
        Press(*editor, key::CtrlQ);
        Press(*editor, second);
        EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqFindDialog});
    }
}

TEST(TranslateKey, CtrlKKWithNothingSelectedStillCopies) {
    auto clipboard = MakeEditor();
    clipboard->UndoEnabled = false;
    ClipboardLink = clipboard.get();
    LoadMarked(*clipboard, "x[yz|]");
    auto editor = MakeEditor();
    LoadMarked(*editor, "ab|");
    Press(*editor, key::CtrlK);
    Press(*editor, 0x254B);
    EXPECT_EQ(Describe(*clipboard), "x|");
    ClipboardLink = nullptr;
}

}  // namespace
}  // namespace atrel::testing
