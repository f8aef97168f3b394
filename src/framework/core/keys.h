#pragma once
// 16-bit PC key codes: BIOS scan code in the high byte, character in the low byte. The
// framework's own codes for Ctrl/Shift+Ins/Del, Alt+Backspace and Alt+Space are fixed here
// because menus and stored tables rely on them.

#include <cstdint>

namespace atrel::key {

inline constexpr uint16_t None = 0x0000;

inline constexpr uint16_t Esc = 0x011B;
inline constexpr uint16_t Enter = 0x1C0D;
inline constexpr uint16_t CtrlEnter = 0x1C0A;
inline constexpr uint16_t Tab = 0x0F09;
inline constexpr uint16_t ShiftTab = 0x0F00;
inline constexpr uint16_t CtrlTab = 0x9400;
inline constexpr uint16_t AltTab = 0xA500;
inline constexpr uint16_t Backspace = 0x0E08;
inline constexpr uint16_t CtrlBackspace = 0x0E7F;
inline constexpr uint16_t AltBackspace = 0x0800;
inline constexpr uint16_t Space = 0x3920;
inline constexpr uint16_t AltSpace = 0x0200;

inline constexpr uint16_t CtrlIns = 0x0400;
inline constexpr uint16_t ShiftIns = 0x0500;
inline constexpr uint16_t CtrlDel = 0x0600;
inline constexpr uint16_t ShiftDel = 0x0700;

inline constexpr uint16_t Up = 0x4800;
inline constexpr uint16_t Down = 0x5000;
inline constexpr uint16_t Left = 0x4B00;
inline constexpr uint16_t Right = 0x4D00;
inline constexpr uint16_t Home = 0x4700;
inline constexpr uint16_t End = 0x4F00;
inline constexpr uint16_t PgUp = 0x4900;
inline constexpr uint16_t PgDn = 0x5100;
inline constexpr uint16_t Ins = 0x5200;
inline constexpr uint16_t Del = 0x5300;

inline constexpr uint16_t CtrlLeft = 0x7300;
inline constexpr uint16_t CtrlRight = 0x7400;
inline constexpr uint16_t CtrlEnd = 0x7500;
inline constexpr uint16_t CtrlPgDn = 0x7600;
inline constexpr uint16_t CtrlHome = 0x7700;
inline constexpr uint16_t CtrlPgUp = 0x8400;
inline constexpr uint16_t CtrlUp = 0x8D00;
inline constexpr uint16_t CtrlDown = 0x9100;
inline constexpr uint16_t AltUp = 0x9800;
inline constexpr uint16_t AltDown = 0xA000;
inline constexpr uint16_t AltLeft = 0x9B00;
inline constexpr uint16_t AltRight = 0x9D00;
inline constexpr uint16_t AltHome = 0x9700;
inline constexpr uint16_t AltEnd = 0x9F00;
inline constexpr uint16_t AltPgUp = 0x9900;
inline constexpr uint16_t AltPgDn = 0xA100;
inline constexpr uint16_t AltIns = 0xA200;
inline constexpr uint16_t AltDel = 0xA300;

// Function keys: plain F1-F10 are 3B00-4400, F11/F12 8500/8600.
inline constexpr uint16_t F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00,
                          F6 = 0x4000, F7 = 0x4100, F8 = 0x4200, F9 = 0x4300, F10 = 0x4400,
                          F11 = 0x8500, F12 = 0x8600;
inline constexpr uint16_t ShiftF1 = 0x5400, ShiftF2 = 0x5500, ShiftF3 = 0x5600, ShiftF4 = 0x5700,
                          ShiftF5 = 0x5800, ShiftF6 = 0x5900, ShiftF7 = 0x5A00, ShiftF8 = 0x5B00,
                          ShiftF9 = 0x5C00, ShiftF10 = 0x5D00, ShiftF11 = 0x8700, ShiftF12 = 0x8800;
inline constexpr uint16_t CtrlF1 = 0x5E00, CtrlF2 = 0x5F00, CtrlF3 = 0x6000, CtrlF4 = 0x6100,
                          CtrlF5 = 0x6200, CtrlF6 = 0x6300, CtrlF7 = 0x6400, CtrlF8 = 0x6500,
                          CtrlF9 = 0x6600, CtrlF10 = 0x6700, CtrlF11 = 0x8900, CtrlF12 = 0x8A00;
inline constexpr uint16_t AltF1 = 0x6800, AltF2 = 0x6900, AltF3 = 0x6A00, AltF4 = 0x6B00,
                          AltF5 = 0x6C00, AltF6 = 0x6D00, AltF7 = 0x6E00, AltF8 = 0x6F00,
                          AltF9 = 0x7000, AltF10 = 0x7100, AltF11 = 0x8B00, AltF12 = 0x8C00;

// Ctrl+letter: scan code of the letter's key, character 1-26.
inline constexpr uint16_t CtrlA = 0x1E01, CtrlB = 0x3002, CtrlC = 0x2E03, CtrlD = 0x2004,
                          CtrlE = 0x1205, CtrlF = 0x2106, CtrlG = 0x2207, CtrlH = 0x2308,
                          CtrlI = 0x1709, CtrlJ = 0x240A, CtrlK = 0x250B, CtrlL = 0x260C,
                          CtrlM = 0x320D, CtrlN = 0x310E, CtrlO = 0x180F, CtrlP = 0x1910,
                          CtrlQ = 0x1011, CtrlR = 0x1312, CtrlS = 0x1F13, CtrlT = 0x1414,
                          CtrlU = 0x1615, CtrlV = 0x2F16, CtrlW = 0x1117, CtrlX = 0x2D18,
                          CtrlY = 0x1519, CtrlZ = 0x2C1A;

// Alt+letter: scan code alone.
inline constexpr uint16_t AltA = 0x1E00, AltB = 0x3000, AltC = 0x2E00, AltD = 0x2000, AltE = 0x1200,
                          AltF = 0x2100, AltG = 0x2200, AltH = 0x2300, AltI = 0x1700, AltJ = 0x2400,
                          AltK = 0x2500, AltL = 0x2600, AltM = 0x3200, AltN = 0x3100, AltO = 0x1800,
                          AltP = 0x1900, AltQ = 0x1000, AltR = 0x1300, AltS = 0x1F00, AltT = 0x1400,
                          AltU = 0x1600, AltV = 0x2F00, AltW = 0x1100, AltX = 0x2D00, AltY = 0x1500,
                          AltZ = 0x2C00;

// Alt+1..Alt+9, Alt+0, Alt+minus, Alt+equals.
inline constexpr uint16_t Alt1 = 0x7800, Alt2 = 0x7900, Alt3 = 0x7A00, Alt4 = 0x7B00, Alt5 = 0x7C00,
                          Alt6 = 0x7D00, Alt7 = 0x7E00, Alt8 = 0x7F00, Alt9 = 0x8000, Alt0 = 0x8100,
                          AltMinus = 0x8200, AltEqual = 0x8300;

// The scan code of a letter's key ('a'..'z'), for Alt and Ctrl combinations.
uint8_t ScanCodeOfLetter(char letter);
// The letter whose key has this scan code, or 0 (inverse of ScanCodeOfLetter).
char LetterOfScanCode(uint8_t scan);
// Alt+letter code for a letter or digit, 0 for other characters.
uint16_t AltCodeOf(char c);
// The character a key code stands for, 0 for keys without one.
inline char CharOf(uint16_t code) {
    return static_cast<char>(code & 0xFF);
}
inline uint8_t ScanOf(uint16_t code) {
    return static_cast<uint8_t>(code >> 8);
}

}  // namespace atrel::key
