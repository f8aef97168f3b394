#pragma once
// Code page 437 and Unicode: the screen's bytes are code page 437 and the terminal speaks
// UTF-8, so every cell is translated on output and every typed character on input.

#include <cstdint>
#include <string>
#include <string_view>

namespace atrel::cp437 {

// The glyph a code page 437 byte shows (0x00 shows as a blank, 0x01-0x1F as the PC symbols).
char32_t ToUnicode(uint8_t byte);
// The UTF-8 encoding of that glyph (1-3 bytes).
std::string_view Utf8Of(uint8_t byte);
// The code page 437 byte for a typed character, or -1 when there is none. Characters whose
// glyphs sit on the control bytes 0x01-0x1F have none: typed, they would read as control keys.
int FromUnicode(char32_t cp);

void AppendUtf8(std::string& out, char32_t cp);

}  // namespace atrel::cp437
