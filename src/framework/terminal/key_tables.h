#pragma once
// The key tables of the input decoder: which PC code each terminal key gives with each
// modifier, which sequences name which keys, and the US-layout scan codes of characters.

#include <cstdint>

namespace atrel::keytab {

// Keys that send sequences (or control bytes) rather than text.
// clang-format off
enum class Fn : uint8_t {
    None,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
    Center,  // keypad 5 with Num Lock off
    Tab, Backspace, Enter, Esc,
};
// clang-format on

struct FnCodes {
    uint16_t plain, shift, ctrl, alt;  // 0: the combination has no code of its own
};
const FnCodes& CodesOf(Fn key);

// The key named by CSI <final> (CSI 1;m A, CSI H...), SS3 <final>, CSI n ~.
Fn FnOfCsiFinal(char final);
Fn FnOfSs3Final(char final);
struct NumberedKey {
    Fn key = Fn::None;
    bool shifted = false;  // the rxvt and Linux console Shift+F3..F10 numbers
};
NumberedKey FnOfNumber(int n);

// Keypad keys the terminal identifies (application keypad SS3 finals, kitty KP_* codes).
struct KeypadKey {
    uint16_t code = 0;  // with Num Lock: the digit or operator with its keypad scan code
    uint16_t ctrl = 0;
    uint16_t alt = 0;
    Fn navigation = Fn::None;  // the key it is with Num Lock off (digits and the point)
};
bool KeypadOfSs3(char final, KeypadKey& out);
bool KeypadOfKitty(int code, KeypadKey& out);

// US layout: the scan code of an ASCII character's key, and the character's unshifted and
// shifted forms ('!' and '1' share a key).
uint8_t ScanOfAscii(char c);
char Unshifted(char c);
char Shifted(char c);
// PC codes of Alt or Ctrl with an ASCII character's key; 0 when the PC keyboard has none.
uint16_t AltCodeOfAscii(char c);
uint16_t CtrlCodeOfAscii(char c);
// The key code a typed character gives (scan code and character for ASCII, the code page 437
// byte alone otherwise); 0 when code page 437 cannot show it.
uint16_t TextCode(char32_t cp);

}  // namespace atrel::keytab
