// The editor's three key tables and the translation of a key-down into an editor command.
// Invariant: a pending prefix is used by exactly the next key-down that reaches the editor,
// whatever that key turns out to be.

#include "editor/editor_keys.h"

#include "editor/editor_view.h"
#include "program/commands.h"

namespace atrel {

const std::array<KeyTableRow, 39> MainKeyTable = {{
    {0x0001, cmGoWordLeft},        // Ctrl+A
    {0x0003, cmGoPageDown},        // Ctrl+C
    {0x0004, cmGoCharRight},       // Ctrl+D
    {0x0005, cmGoLineUp},          // Ctrl+E
    {0x0006, cmGoWordRight},       // Ctrl+F
    {0x0007, cmEraseChar},         // Ctrl+G
    {0x0008, cmEraseBack},         // Ctrl+H, Backspace
    {0x000B, PrefixMark | 2},      // Ctrl+K
    {0x000C, cmRepeatSearch},      // Ctrl+L
    {0x000D, cmBreakLine},         // Ctrl+M, Enter
    {0x000F, cmToggleAutoIndent},  // Ctrl+O
    {0x0011, PrefixMark | 1},      // Ctrl+Q
    {0x0012, cmGoPageUp},          // Ctrl+R
    {0x0013, cmGoCharLeft},        // Ctrl+S
    {0x0014, cmEraseWord},         // Ctrl+T
    {0x0015, cmUndoEdit},          // Ctrl+U
    {0x0016, cmToggleOverwrite},   // Ctrl+V
    {0x0018, cmGoLineDown},        // Ctrl+X
    {0x0019, cmEraseLine},         // Ctrl+Y
    {0x4B00, cmGoCharLeft},        // Left
    {0x4D00, cmGoCharRight},       // Right
    {0x7300, cmGoWordLeft},        // Ctrl+Left
    {0x7400, cmGoWordRight},       // Ctrl+Right
    {0x4700, cmGoLineStart},       // Home
    {0x4F00, cmGoLineEnd},         // End
    {0x4800, cmGoLineUp},          // Up
    {0x5000, cmGoLineDown},        // Down
    {0x4900, cmGoPageUp},          // PgUp
    {0x5100, cmGoPageDown},        // PgDn
    {0x8400, cmGoTextStart},       // Ctrl+PgUp
    {0x7600, cmGoTextEnd},         // Ctrl+PgDn
    {0x7700, cmGoTextStart},       // Ctrl+Home
    {0x7500, cmGoTextEnd},         // Ctrl+End
    {0x5200, cmToggleOverwrite},   // Ins
    {0x5300, cmEraseChar},         // Del
    {0x0500, cmPasteBlock},        // Shift+Ins
    {0x0700, cmCutBlock},          // Shift+Del
    {0x0400, cmCopyBlock},         // Ctrl+Ins
    {0x0600, cmClearBlock},        // Ctrl+Del
}};

const std::array<KeyTableRow, 8> CtrlQKeyTable = {{
    {0x0041, cmReplaceText},       // A
    {0x0043, cmGoTextEnd},         // C
    {0x0044, cmGoLineEnd},         // D
    {0x0046, cmFindText},          // F
    {0x0048, cmEraseToLineStart},  // H
    {0x0052, cmGoTextStart},       // R
    {0x0053, cmGoLineStart},       // S
    {0x0059, cmEraseToLineEnd},    // Y
}};

const std::array<KeyTableRow, 5> CtrlKKeyTable = {{
    {0x0042, cmBeginBlock},  // B
    {0x0043, cmPasteBlock},  // C
    {0x0048, cmHideBlock},   // H
    {0x004B, cmCopyBlock},   // K
    {0x0059, cmCutBlock},    // Y
}};

KeyTable KeyTableNumber(uint16_t number) {
    switch (number) {
        case 1:
            return CtrlQKeyTable;
        case 2:
            return CtrlKKeyTable;
        default:
            return MainKeyTable;
    }
}

uint16_t LookUpKey(KeyTable table, uint16_t keyCode) {
    uint8_t ch = keyCode & 0xFF;
    uint8_t scan = keyCode >> 8;
    for (const KeyTableRow& row : table) {
        uint8_t rowScan = row.keyCode >> 8;
        if ((row.keyCode & 0xFF) == ch && (rowScan == 0 || rowScan == scan)) return row.result;
    }
    return 0;
}

uint16_t PrefixedLookupKey(uint16_t keyCode) {
    uint8_t ch = keyCode & 0xFF;
    if (ch >= 1 && ch <= 26)
        ch = static_cast<uint8_t>(ch + 0x40);
    else if (ch >= 0x61 && ch <= 0x7A)
        ch = static_cast<uint8_t>(ch - 0x20);
    return static_cast<uint16_t>((keyCode & 0xFF00) | ch);
}

void EditorView::TranslateKey(Event& e) {
    if (e.what != evt::KeyDown) return;
    // Shift with the keypad's cursor block acts as the cursor key even with Num Lock on.
    uint8_t scan = e.keyCode >> 8;
    if (ShiftHeld() && scan >= 0x47 && scan <= 0x51) e.keyCode &= 0xFF00;

    uint16_t key = PrefixTable != 0 ? PrefixedLookupKey(e.keyCode) : e.keyCode;
    uint16_t result = LookUpKey(KeyTableNumber(PrefixTable), key);
    PrefixTable = 0;
    if (result == 0) return;
    if ((result & 0xFF00) == PrefixMark) {
        PrefixTable = result & 0xFF;
        Consume(e);
        return;
    }
    e.what = evt::Command;
    e.command = result;
    e.info = nullptr;
}

}  // namespace atrel
