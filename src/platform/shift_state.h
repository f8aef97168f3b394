#pragma once
// The stand-in for the BIOS keyboard shift-state word: bit 0 right Shift, 1 left Shift,
// 2 Ctrl, 3 Alt, bits 4-7 the Scroll/Num/Caps Lock and Insert toggles. Bits 0-3 come from the
// terminal (live where it can tell, otherwise inferred from the last key or mouse report);
// bits 4-7 belong to the program alone.

#include <cstdint>

namespace atrel::shift {

inline constexpr uint16_t RightShift = 0x01;
inline constexpr uint16_t LeftShift = 0x02;
inline constexpr uint16_t Ctrl = 0x04;
inline constexpr uint16_t Alt = 0x08;
inline constexpr uint16_t ScrollLock = 0x10;
inline constexpr uint16_t NumLock = 0x20;
inline constexpr uint16_t CapsLock = 0x40;
inline constexpr uint16_t Insert = 0x80;
inline constexpr uint16_t Modifiers = 0x0F;

// What a read of the word gives now: live | inferred | program bits.
uint16_t ReadWord();
// Writes the whole word: the program bits take the value given, and the modifier bits of
// the terminal are cleared until it reports them again.
void WriteWord(uint16_t word);
// Modifiers the terminal reports as held (replaces the previous report).
void SetLiveModifiers(uint16_t bits);
// Modifiers decoded with a key or mouse report; they last until ClearInferred.
void AddInferred(uint16_t bits);
void ClearInferred();

}  // namespace atrel::shift
