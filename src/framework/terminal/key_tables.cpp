// Key tables as data: the PC code of every key and modifier, the sequence finals and numbers
// of the xterm, rxvt, tmux and Linux console families, the keypad, and US-layout scan codes.
// Codes marked 0 have no PC code; the mapper falls back to the next weaker modifier.

#include "framework/terminal/key_tables.h"

#include <cstring>

#include "framework/core/keys.h"
#include "framework/terminal/cp437.h"

namespace atrel::keytab {

namespace {

// Indexed by Fn.
constexpr FnCodes kFnCodes[] = {
    {0, 0, 0, 0},                                      // None
    {key::F1, key::ShiftF1, key::CtrlF1, key::AltF1},  // F1
    {key::F2, key::ShiftF2, key::CtrlF2, key::AltF2},
    {key::F3, key::ShiftF3, key::CtrlF3, key::AltF3},
    {key::F4, key::ShiftF4, key::CtrlF4, key::AltF4},
    {key::F5, key::ShiftF5, key::CtrlF5, key::AltF5},
    {key::F6, key::ShiftF6, key::CtrlF6, key::AltF6},
    {key::F7, key::ShiftF7, key::CtrlF7, key::AltF7},
    {key::F8, key::ShiftF8, key::CtrlF8, key::AltF8},
    {key::F9, key::ShiftF9, key::CtrlF9, key::AltF9},
    {key::F10, key::ShiftF10, key::CtrlF10, key::AltF10},
    {key::F11, key::ShiftF11, key::CtrlF11, key::AltF11},
    {key::F12, key::ShiftF12, key::CtrlF12, key::AltF12},
    {key::Up, key::Up, key::CtrlUp, key::AltUp},
    {key::Down, key::Down, key::CtrlDown, key::AltDown},
    {key::Left, key::Left, key::CtrlLeft, key::AltLeft},
    {key::Right, key::Right, key::CtrlRight, key::AltRight},
    {key::Home, key::Home, key::CtrlHome, key::AltHome},
    {key::End, key::End, key::CtrlEnd, key::AltEnd},
    {key::PgUp, key::PgUp, key::CtrlPgUp, key::AltPgUp},
    {key::PgDn, key::PgDn, key::CtrlPgDn, key::AltPgDn},
    {key::Ins, key::ShiftIns, key::CtrlIns, key::AltIns},
    {key::Del, key::ShiftDel, key::CtrlDel, key::AltDel},
    {0x4C00, 0x4C00, 0x8F00, 0},  // Center
    {key::Tab, key::ShiftTab, key::CtrlTab, key::AltTab},
    {key::Backspace, key::Backspace, key::CtrlBackspace, key::AltBackspace},
    {key::Enter, key::Enter, key::CtrlEnter, 0x1C00},
    {key::Esc, key::Esc, 0, 0x0100},
};

// Maps one final byte to its key. Lookups scan these tables from the top and take the first match,
// so a final should appear once per table.
struct FinalEntry {
    char final;
    Fn key;
};

// Center has two finals here, E and G; the SS3 table below knows only E. A modifier parameter
// plays no part in the lookup, so CSI A and CSI 1;5 A both name Up.
constexpr FinalEntry kCsiFinals[] = {
    {'A', Fn::Up},   {'B', Fn::Down}, {'C', Fn::Right},  {'D', Fn::Left},
    {'H', Fn::Home}, {'F', Fn::End},  {'E', Fn::Center}, {'G', Fn::Center},
    {'P', Fn::F1},   {'Q', Fn::F2},   {'R', Fn::F3},     {'S', Fn::F4},
};

// These finals must stay disjoint from the ones KeypadOfSs3 accepts (p to y, M, X, j to o);
// otherwise the key found would depend on which lookup is asked first.
constexpr FinalEntry kSs3Finals[] = {
    {'A', Fn::Up},   {'B', Fn::Down}, {'C', Fn::Right},  {'D', Fn::Left},
    {'H', Fn::Home}, {'F', Fn::End},  {'E', Fn::Center}, {'P', Fn::F1},
    {'Q', Fn::F2},   {'R', Fn::F3},   {'S', Fn::F4},
};

// shifted marks numbers that stand for the key with Shift already applied, so the number itself
// carries the modifier.
struct NumberEntry {
    int number;
    Fn key;
    bool shifted;
};

// Several numbers may name one key: 1 and 7 are both Home, 4 and 8 both End. The numbering has
// gaps, such as 16, 22, 27 and 30, so it is searched rather than indexed.
constexpr NumberEntry kNumbers[] = {
    {1, Fn::Home, false},       {2, Fn::Ins, false},  {3, Fn::Del, false},  {4, Fn::End, false},
    {5, Fn::PgUp, false},       {6, Fn::PgDn, false}, {7, Fn::Home, false}, {8, Fn::End, false},
    {11, Fn::F1, false},        {12, Fn::F2, false},  {13, Fn::F3, false},  {14, Fn::F4, false},
    {15, Fn::F5, false},        {17, Fn::F6, false},  {18, Fn::F7, false},  {19, Fn::F8, false},
    {20, Fn::F9, false},        {21, Fn::F10, false}, {23, Fn::F11, false}, {24, Fn::F12, false},
    {25, Fn::F3, true},         {26, Fn::F4, true},   {28, Fn::F5, true},   {29, Fn::F6, true},
    {31, Fn::F7, true},         {32, Fn::F8, true},   {33, Fn::F9, true},   {34, Fn::F10, true},
    {57427, Fn::Center, false},
};

// Keypad: digits 0-9 in order, then the point.
constexpr uint8_t kKeypadDigitScan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                          0x4C, 0x4D, 0x47, 0x48, 0x49};
// Same order as the scan codes above: entry d is the key printed under digit d, so 7 pairs scan
// 0x47 with Home.
constexpr Fn kKeypadDigitNav[10] = {Fn::Ins,    Fn::End,   Fn::Down, Fn::PgDn, Fn::Left,
                                    Fn::Center, Fn::Right, Fn::Home, Fn::Up,   Fn::PgUp};

// Puts the scan code in the high byte and the ASCII digit in the low byte: d = 5 gives 0x4C35 with
// Center as navigation. d must be 0 to 9, which both callers check by range. ctrl and alt stay 0.
KeypadKey Digit(int d) {
    KeypadKey k;
    k.code = static_cast<uint16_t>(kKeypadDigitScan[d] << 8 | ('0' + d));
    k.navigation = kKeypadDigitNav[d];
    return k;
}

// Lets the SS3 and kitty lookups share one set of codes, although each protocol names these keys
// differently.
enum class Op { Enter, Plus, Minus, Times, Divide, Point, Equal, Comma };

// The initializers follow the field order of KeypadKey: code, ctrl, alt, navigation. A 0 means
// there is no code for that modifier.
KeypadKey Operator(Op op) {
    switch (op) {
        case Op::Enter:
            return {key::Enter, key::CtrlEnter, 0xA600, Fn::None};
        case Op::Plus:
            return {0x4E2B, 0x9000, 0x4E00, Fn::None};
        case Op::Minus:
            return {0x4A2D, 0x8E00, 0x4A00, Fn::None};
        case Op::Times:
            return {0x372A, 0x9600, 0x3700, Fn::None};
        case Op::Divide:
            return {0x352F, 0x9500, 0xA400, Fn::None};
        // The point is the one key here with a Num Lock off meaning, so it names Del as its
        // navigation key.
        case Op::Point:
            return {0x532E, 0, 0, Fn::Del};
        // Equal and Comma carry the main-block scan codes, so their codes equal TextCode('=') and
        // TextCode(',').
        case Op::Equal:
            return {0x0D3D, 0, 0, Fn::None};
        case Op::Comma:
            return {0x332C, 0, 0, Fn::None};
    }
    // Reached only for a value outside the enum; the result then has all codes 0 and no navigation
    // key.
    return {};
}

// US layout, ASCII 0x20-0x7E: scan code of the key.
constexpr uint8_t kAsciiScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

constexpr const char* kShiftedPairs = "1!2@3#4$5%6^7&8*9(0)-_=+[{]};:'\"`~\\|,<.>/?";

}  // namespace

// The enum value is the row index, so a key added to Fn needs a row at the same position in
// kFnCodes. Fn::None is valid and yields four zeros.
const FnCodes& CodesOf(Fn key) {
    return kFnCodes[static_cast<int>(key)];
}

Fn FnOfCsiFinal(char final) {
    for (auto e : kCsiFinals)
        if (e.final == final) return e.key;
    // None is a usable result: CodesOf turns it into a row of zeros.
    return Fn::None;
}

Fn FnOfSs3Final(char final) {
    for (auto e : kSs3Finals)
        if (e.final == final) return e.key;
    return Fn::None;
}

// 25 gives F3 with shifted set, while 13 gives F3 without it. An unlisted number gives None and
// false.
NumberedKey FnOfNumber(int n) {
    for (auto e : kNumbers)
        if (e.number == n) return {e.key, e.shifted};
    return {};
}

// p to y are the digits in order, so 'u' is offset 5 and becomes 0x4C35. On false, out is left
// untouched.
bool KeypadOfSs3(char final, KeypadKey& out) {
    if (final >= 'p' && final <= 'y') {
        out = Digit(final - 'p');
        return true;
    }
    switch (final) {
        case 'M':
            out = Operator(Op::Enter);
            return true;
        case 'k':
            out = Operator(Op::Plus);
            return true;
        case 'm':
            out = Operator(Op::Minus);
            return true;
        case 'j':
            out = Operator(Op::Times);
            return true;
        case 'o':
            out = Operator(Op::Divide);
            return true;
        case 'n':
            out = Operator(Op::Point);
            return true;
        case 'X':
            out = Operator(Op::Equal);
            return true;
        case 'l':
            out = Operator(Op::Comma);
            return true;
        default:
            return false;
    }
}

// Three consecutive ranges: digits, operators, then navigation keys. For example 57404 is digit 5
// and 57423 is Home. On false, out is left untouched.
bool KeypadOfKitty(int code, KeypadKey& out) {
    if (code >= 57399 && code <= 57408) {
        out = Digit(code - 57399);
        return true;
    }
    switch (code) {
        case 57409:
            out = Operator(Op::Point);
            return true;
        case 57410:
            out = Operator(Op::Divide);
            return true;
        case 57411:
            out = Operator(Op::Times);
            return true;
        case 57412:
            out = Operator(Op::Minus);
            return true;
        case 57413:
            out = Operator(Op::Plus);
            return true;
        case 57414:
            out = Operator(Op::Enter);
            return true;
        case 57415:
            out = Operator(Op::Equal);
            return true;
        case 57416:
            out = Operator(Op::Comma);
            return true;
        default:
            break;
    }
    // KP_LEFT .. KP_DELETE, KP_BEGIN: the navigation keys.
    constexpr Fn kNav[] = {Fn::Left, Fn::Right, Fn::Up,  Fn::Down, Fn::PgUp,  Fn::PgDn,
                           Fn::Home, Fn::End,   Fn::Ins, Fn::Del,  Fn::Center};
    // The bounds must match the eleven entries of kNav, since the offset indexes it directly.
    if (code >= 57417 && code <= 57427) {
        // Clears whatever the caller passed in, so a navigation key has code, ctrl and alt all 0
        // and is described by navigation alone.
        out = KeypadKey{};
        out.navigation = kNav[code - 57417];
        return true;
    }
    return false;
}

// The range check guards the table index. Where char is signed, bytes from 0x80 up are negative
// and fail the first test; where it is unsigned, they fail the second.
uint8_t ScanOfAscii(char c) {
    if (c < 0x20 || c > 0x7E) return 0;
    return kAsciiScan[c - 0x20];
}

// Letters go by arithmetic, the rest by the pair string, where each unshifted character is
// followed by its shifted one: '!' gives '1'. Characters without a shifted partner role, such as
// '1' or a space, come back unchanged.
char Unshifted(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    // Steps two characters at a time, so the string must keep an even length or the loop would
    // step past its terminator.
    for (const char* p = kShiftedPairs; *p; p += 2)
        if (p[1] == c) return p[0];
    return c;
}

// The reverse lookup: 'a' gives 'A' and '1' gives '!'. A character that is already shifted comes
// back unchanged.
char Shifted(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    for (const char* p = kShiftedPairs; *p; p += 2)
        if (p[0] == c) return p[1];
    return c;
}

uint16_t AltCodeOfAscii(char c) {
    // Reduces the character to its key first, so Alt+? and Alt+/ give the same code.
    c = Unshifted(c);
    if (c == ' ') return key::AltSpace;
    if (c == '-') return key::AltMinus;
    if (c == '=') return key::AltEqual;
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return key::AltCodeOf(c);
    // The remaining punctuation has the scan code in the high byte and 0 in the low byte: '/' has
    // scan 0x35 and gives 0x3500. Outside printable ASCII the scan is 0, and so is the result.
    uint8_t scan = ScanOfAscii(c);
    return static_cast<uint16_t>(scan << 8);
}

// Letters take control characters 1 to 26 as their low byte, so 'c' and 'C' both end in 0x03.
uint16_t CtrlCodeOfAscii(char c) {
    c = Unshifted(c);
    if (c >= 'a' && c <= 'z')
        return static_cast<uint16_t>(key::ScanCodeOfLetter(c) << 8 | (c - 'a' + 1));
    switch (c) {
        case ' ':
            return key::Space;
        // Unshifting has already turned '@' into '2', '^' into '6' and '_' into '-', so these
        // cases cover both characters of the key. The code for '2' has a zero character byte but
        // is still nonzero as a whole.
        case '2':
            return 0x0300;
        case '6':
            return 0x071E;
        case '-':
            return 0x0C1F;
        case '[':
            return 0x1A1B;
        case ']':
            return 0x1B1D;
        case '\\':
            return 0x2B1C;
        default:
            return 0;
    }
}

// Unlike the Alt and Ctrl lookups, this keeps the case: 'a' gives 0x1E61 and 'A' gives 0x1E41,
// with the same scan code.
uint16_t TextCode(char32_t cp) {
    if (cp >= 0x20 && cp <= 0x7E) {
        char c = static_cast<char>(cp);
        return static_cast<uint16_t>(ScanOfAscii(c) << 8 | static_cast<uint8_t>(c));
    }
    int b = cp437::FromUnicode(cp);
    // A negative result means there is no code page 437 byte; it must be caught before the cast,
    // which would turn it into a large bogus code.
    if (b < 0) return 0;
    return static_cast<uint16_t>(b);
}

}  // namespace atrel::keytab
