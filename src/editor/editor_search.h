#pragma once
// Find, Replace and Search again: the texts and options kept once for the whole program, the
// records the two dialogs exchange through the dialog hook, and the byte scanners. The
// search runs forward from the caret to the end of the text; it never wraps.

#include <cstdint>
#include <string>
#include <string_view>

namespace atrel {

// SearchOptions bits.
inline constexpr uint16_t soCaseSensitive = 0x0001;
inline constexpr uint16_t soWholeWords = 0x0002;
inline constexpr uint16_t soPromptReplace = 0x0004;
inline constexpr uint16_t soReplaceAll = 0x0008;
inline constexpr uint16_t soReplacing = 0x0010;  // the last request was Replace

// The longest text to find or replacement; longer ones are cut.
inline constexpr size_t MaxSearchText = 80;

extern std::string FindText;
extern std::string ReplaceText;
extern uint16_t SearchOptions;  // soPromptReplace at start

// The Find dialog's data, in the order of its controls.
struct FindRequest {
    std::string findText;
    uint16_t options = 0;
};

// The Replace dialog's data, in the order of its controls.
struct ReplaceRequest {
    std::string findText;
    std::string replaceText;
    uint16_t options = 0;
};

// The offset of the first place in the n bytes where the text follows, or -1 (also for an
// empty block or a text longer than it). ScanFolded takes a-z and A-Z as equal and folds
// nothing else.
long ScanExact(const uint8_t* block, size_t n, std::string_view text);
long ScanFolded(const uint8_t* block, size_t n, std::string_view text);

// Puts the texts and options back as the program starts with them.
void ResetSearchState();

}  // namespace atrel
