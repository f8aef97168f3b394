// Letter and digit scan codes of the PC keyboard, for building Alt and Ctrl key codes.

#include "framework/core/keys.h"

namespace atrel::key {

namespace {
// Indexed by letter minus 'a'; no scan code repeats, so the reverse search in LetterOfScanCode has
// at most one match.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}

uint8_t ScanCodeOfLetter(char letter) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return 0;
    return kLetterScan[letter - 'a'];
}

char LetterOfScanCode(uint8_t scan) {
    for (int i = 0; i < 26; ++i)
        if (kLetterScan[i] == scan) return static_cast<char>('a' + i);
    // No table entry is 0, so the 0 that ScanCodeOfLetter returns for a non-letter also ends here.
    return 0;
}

uint16_t AltCodeOf(char c) {
    // For example, '3' gives 0x7800 + 2 * 0x100 = 0x7A00, which is Alt3.
    if (c >= '1' && c <= '9') return static_cast<uint16_t>(Alt1 + (c - '1') * 0x100);
    if (c == '0') return Alt0;
    uint8_t scan = ScanCodeOfLetter(c);
    // Both 'a' and 'A' give 0x1E00, with the character byte left 0.
    return static_cast<uint16_t>(scan << 8);
}

}  // namespace atrel::key
