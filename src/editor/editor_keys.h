#pragma once
// The editor's key map: three tables of key code to command, the second and third reached
// through the prefix keys Ctrl+Q and Ctrl+K. A row matches a key when the character bytes
// are equal and the row's scan byte is 0 or equal too; the first matching row wins. A result
// whose high byte is 0xFF is a prefix: its low byte names the table for the next key.

#include <array>
#include <cstdint>
#include <span>

namespace atrel {

struct KeyTableRow {
    uint16_t keyCode;
    uint16_t result;
};

using KeyTable = std::span<const KeyTableRow>;

inline constexpr uint16_t PrefixMark = 0xFF00;

extern const std::array<KeyTableRow, 39> MainKeyTable;
extern const std::array<KeyTableRow, 8> CtrlQKeyTable;
extern const std::array<KeyTableRow, 5> CtrlKKeyTable;

// Table 0 is MainKeyTable, 1 CtrlQKeyTable, 2 CtrlKKeyTable; any other number gives the main
// table.
KeyTable KeyTableNumber(uint16_t number);

// The result of the first matching row, 0 when none matches.
uint16_t LookUpKey(KeyTable table, uint16_t keyCode);

// The key as looked up after a prefix: Ctrl+A..Ctrl+Z and a..z become the capital letter.
uint16_t PrefixedLookupKey(uint16_t keyCode);

}  // namespace atrel
