// Tokens to input items. Invariants: every key leaves with a PC code chosen by the PC's
// precedence (Alt, then Ctrl, then Shift) and all decoded modifiers in `modifiers`; typed
// text carries no modifiers; replies and unknown sequences produce nothing; the mouse
// button mask is our own (set on press, cleared on release), never read from motion reports.

#include "framework/terminal/key_mapper.h"

#include <algorithm>
#include <cctype>

#include "framework/core/keys.h"
#include "framework/terminal/cp437.h"
#include "framework/terminal/key_tables.h"
#include "platform/shift_state.h"

namespace atrel {

using keytab::Fn;

namespace {

// Kitty modifier keys, one bit each in KeyMapper::sides_.
constexpr uint8_t kLeftShift = 0x01, kRightShift = 0x02, kLeftCtrl = 0x04, kRightCtrl = 0x08,
                  kLeftAlt = 0x10, kRightAlt = 0x20, kLeftMeta = 0x40, kRightMeta = 0x80;

// Gives 0 for any key without a bit in sides_; MapCodePointKey therefore tests the whole modifier
// key range separately.
uint8_t KittyModifierBit(int key) {
    switch (key) {
        case 57441:
            return kLeftShift;
        case 57447:
            return kRightShift;
        case 57442:
            return kLeftCtrl;
        case 57448:
            return kRightCtrl;
        case 57443:
            return kLeftAlt;
        case 57449:
            return kRightAlt;
        case 57446:
            return kLeftMeta;
        case 57452:
            return kRightMeta;
        default:
            return 0;  // Super, Hyper, AltGr (ISO level 3/5): not PC modifiers
    }
}

// xterm modifier parameter (1 + bits) to shift-word bits; Meta and xterm's "meta" bit act
// as Alt; the lock bits are dropped (the toggles belong to the program).
uint16_t WordOfParam(int param) {
    // Parameter 6 is 1 + 5, so bits 1 and 4 give Shift and Ctrl. An absent field arrives as -1 and
    // means no modifiers.
    int bits = param >= 1 ? param - 1 : 0;
    uint16_t word = 0;
    // The parameter does not say which side is held, so Shift is given as the left one.
    if (bits & 1) word |= shift::LeftShift;
    if (bits & 4) word |= shift::Ctrl;
    if (bits & (2 | 8 | 32)) word |= shift::Alt;
    return word;
}

constexpr uint16_t kShiftBits = shift::LeftShift | shift::RightShift;

int Field(const std::vector<std::vector<int>>& p, size_t field, size_t sub = 0) {
    // -1 marks an absent field, so callers can tell it from a real 0. For the parameters 1;5:3,
    // field 1 is 5 and its sub-field 1 is 3.
    if (field >= p.size() || sub >= p[field].size()) return -1;
    return p[field][sub];
}

void PushKey(uint16_t code, uint16_t word, std::vector<InputEvent>& out) {
    // Code 0 means the tables have no key, so callers pass lookup results on without testing them.
    if (code == 0) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.keyCode = code;
    e.modifiers = word;
    out.push_back(e);
}

void AppendUtf8(std::string& s, char32_t cp) {
    // Needs cp of 0x80 or more, since there is no one-byte form here; PushText sends ASCII
    // elsewhere. U+0B95 takes the middle branch and becomes E0 AE 95.
    if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    }
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

// A character with a key code is a key; one without (another script) is a text item of its
// own, so that how the terminal's bytes were split up changes nothing.
void PushText(char32_t cp, std::vector<InputEvent>& out) {
    // ASCII goes to PushKey even with code 0, where it is dropped, so it never becomes a text
    // item.
    if (const uint16_t code = keytab::TextCode(cp); code != 0 || cp < 0x80) {
        PushKey(code, 0, out);
        return;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    AppendUtf8(e.text, cp);
    out.push_back(std::move(e));
}

void PushFn(Fn key, uint16_t word, std::vector<InputEvent>& out) {
    if (key == Fn::None) return;
    const keytab::FnCodes& c = keytab::CodesOf(key);
    // Each step runs only if the ones before found no code: Ctrl+Shift on a key with no Ctrl code
    // uses its Shift code, then the plain one. The event still carries every modifier in `word`.
    uint16_t code = 0;
    if (word & shift::Alt) code = c.alt;
    if (!code && (word & shift::Ctrl)) code = c.ctrl;
    if (!code && (word & kShiftBits)) code = c.shift;
    if (!code) code = c.plain;
    PushKey(code, word, out);
}

void PushKeypad(const keytab::KeypadKey& k, uint16_t word, std::vector<InputEvent>& out) {
    bool ctrlOrAlt = (word & (shift::Ctrl | shift::Alt)) != 0;
    // With Ctrl or Alt held, a keypad key that has no code for either acts as its navigation key,
    // where PushFn may find one.
    if (k.code == 0 || (ctrlOrAlt && k.navigation != Fn::None && !k.ctrl && !k.alt)) {
        PushFn(k.navigation, word, out);
        return;
    }
    uint16_t code = k.code;
    // Alt is tried before Ctrl, the same precedence as in PushFn. If the held modifier has no code
    // here, the plain one stays.
    if ((word & shift::Alt) && k.alt)
        code = k.alt;
    else if ((word & shift::Ctrl) && k.ctrl)
        code = k.ctrl;
    PushKey(code, word, out);
}

}  // namespace

// One token gives no item, one or several. Only a paste spans tokens: its text gathers in paste_
// and leaves as a single event at PasteEnd.
void KeyMapper::Map(const Token& t, std::vector<InputEvent>& out) {
    switch (t.kind) {
        case Token::Kind::Text:
            PushText(t.codePoint, out);
            break;
        case Token::Kind::Control:
            MapControl(t.codePoint, out);
            break;
        case Token::Kind::Escape:
            PushFn(Fn::Esc, 0, out);
            break;
        case Token::Kind::AltKey:
            MapAltKey(t.codePoint, out);
            break;
        case Token::Kind::Csi:
            MapCsi(t, out);
            break;
        case Token::Kind::Ss3:
            MapSs3(t, out);
            break;
        case Token::Kind::Dcs:
            // Only text that begins with ">|" counts, and what follows those two characters is
            // stored; other DCS strings are ignored.
            if (t.text.rfind(">|", 0) == 0) replies_.version = t.text.substr(2);
            break;
        case Token::Kind::X10Mouse:
            // Coordinates count from 1 on the wire and from 0 here. The release flag is false
            // because this form marks a release in the button bits, which the legacy flag makes
            // MapMouse look for.
            MapMouse(t.mouseBytes[0], t.mouseBytes[1] - 1, t.mouseBytes[2] - 1, false, true, out);
            break;
        case Token::Kind::PasteBegin:
            pasting_ = true;
            paste_.clear();
            break;
        case Token::Kind::PasteText:
            if (pasting_) paste_ += t.text;
            break;
        case Token::Kind::PasteEnd:
            // An end without a beginning makes no event, whereas an empty paste does make one.
            if (pasting_) {
                InputEvent e;
                e.kind = InputEvent::Kind::Paste;
                e.text = std::move(paste_);
                out.push_back(std::move(e));
            }
            pasting_ = false;
            // Needed after the move above too, since a moved-from string has unspecified content.
            paste_.clear();
            break;
    }
}

void KeyMapper::MapControl(char32_t byte, std::vector<InputEvent>& out) {
    // Sampled modifiers count only on the Linux console; elsewhere this is 0 and the byte alone
    // decides.
    uint16_t console = options_.linuxConsole ? sampled_ : 0;
    switch (byte) {
        case 0x00:
            PushKey(0x0300, shift::Ctrl, out);
            return;
        case 0x08:
            // Byte 0x08 always gives plain Backspace, while 0x7F goes through PushFn and can pick
            // up a sampled modifier.
            PushKey(key::Backspace, 0, out);
            return;
        case 0x7F:
            PushFn(Fn::Backspace, console, out);
            return;
        case 0x09:
            PushFn(Fn::Tab, console, out);
            return;
        case 0x0D:
            PushFn(Fn::Enter, console, out);
            return;
        case 0x0A:
            if (options_.underTmux)
                PushKey(key::Enter, 0, out);
            else
                PushKey(key::CtrlEnter, shift::Ctrl, out);
            return;
        case 0x1C:
            PushKey(0x2B1C, shift::Ctrl, out);
            return;
        case 0x1D:
            PushKey(0x1B1D, shift::Ctrl, out);
            return;
        case 0x1E:
            PushKey(0x071E, shift::Ctrl, out);
            return;
        case 0x1F:
            PushKey(0x0C1F, shift::Ctrl, out);
            return;
        default:
            break;
    }
    // The cases above have already taken 0x08, 0x09, 0x0A and 0x0D, which would otherwise come out
    // as Ctrl+H, I, J and M. Byte 0x03 gives 'a' + 2, so Ctrl+C; other sampled modifiers are kept
    // beside Ctrl.
    if (byte >= 0x01 && byte <= 0x1A)
        PushKey(keytab::CtrlCodeOfAscii(static_cast<char>('a' + byte - 1)),
                static_cast<uint16_t>(shift::Ctrl | (console & ~shift::Ctrl)), out);
}

void KeyMapper::MapAltKey(char32_t cp, std::vector<InputEvent>& out) {
    // A control byte after Esc stands for Ctrl and Alt together. The key code is the Alt one, as
    // Alt takes precedence, and Ctrl shows only in the modifiers.
    constexpr uint16_t kCtrlAlt = shift::Ctrl | shift::Alt;
    switch (cp) {
        case 0x1B:
            PushFn(Fn::Esc, shift::Alt, out);
            return;
        case 0x7F:
        case 0x08:
            PushFn(Fn::Backspace, shift::Alt, out);
            return;
        case 0x0D:
        case 0x0A:
            PushFn(Fn::Enter, shift::Alt, out);
            return;
        case 0x09:
            PushFn(Fn::Tab, shift::Alt, out);
            return;
        case 0x00:
            PushKey(key::AltSpace, kCtrlAlt, out);
            return;
        case 0x1C:
            PushKey(keytab::AltCodeOfAscii('\\'), kCtrlAlt, out);
            return;
        case 0x1D:
            PushKey(keytab::AltCodeOfAscii(']'), kCtrlAlt, out);
            return;
        case 0x1E:
            PushKey(keytab::AltCodeOfAscii('6'), kCtrlAlt, out);
            return;
        case 0x1F:
            PushKey(keytab::AltCodeOfAscii('-'), kCtrlAlt, out);
            return;
        default:
            break;
    }
    // Only 0x01 to 0x1A can still get here below 0x20, so the result stays within 'a' to 'z'.
    if (cp < 0x20) {
        PushKey(keytab::AltCodeOfAscii(static_cast<char>('a' + cp - 1)), kCtrlAlt, out);
    } else if (cp < 0x7F) {
        PushKey(keytab::AltCodeOfAscii(static_cast<char>(cp)), shift::Alt, out);
    } else {
        PushText(cp, out);  // no PC code for Alt with a non-ASCII character: the character
    }
}

// The order of the tests matters: console function keys, awaited cursor reports, mouse reports and
// other replies are each taken out before the rest is read as a key.
void KeyMapper::MapCsi(const Token& t, std::vector<InputEvent>& out) {
    uint16_t console = options_.linuxConsole ? sampled_ : 0;
    uint16_t alt = t.altPrefix ? shift::Alt : 0;
    if (t.prefix == '[') {  // Linux console F1-F5
        // 'C' gives F1 + 2, so F3; this relies on Fn listing F1 to F5 in a row.
        if (t.final >= 'A' && t.final <= 'E')
            PushFn(static_cast<Fn>(static_cast<int>(Fn::F1) + (t.final - 'A')), console | alt, out);
        return;
    }
    auto p = ParseParams(t.params);
    // Cursor reports and a modified F3 share this shape, so it is read as a report only while
    // replies are expected.
    if (repliesExpected_ && t.prefix == 0 && t.final == 'R' && t.intermediates.empty() &&
        p.size() == 2) {
        // The report gives the row first; it is stored column first, and both still count from 1.
        replies_.cursorReports.push_back({Field(p, 1), Field(p, 0)});
        return;
    }
    if (t.prefix == '<') {
        if ((t.final == 'M' || t.final == 'm') && p.size() >= 3)
            MapMouse(Field(p, 0), Field(p, 1) - 1, Field(p, 2) - 1, t.final == 'm', false, out);
        return;
    }
    if (t.prefix != 0) {
        MapReply(t);
        return;
    }
    // No key handled below uses intermediate characters, so such a sequence is dropped rather than
    // mistaken for one.
    if (!t.intermediates.empty()) return;

    int first = Field(p, 0);
    int mods = Field(p, 1);
    // The event type is a sub-field of the modifiers: 1 press, 2 repeat, 3 release, and -1 when
    // the terminal did not send it.
    int event = Field(p, 1, 1);
    bool hasMods = mods >= 1;
    // Modifiers sent in the sequence replace the sampled ones; an Esc prefix adds Alt in both
    // cases.
    uint16_t word = static_cast<uint16_t>((hasMods ? WordOfParam(mods) : console) | alt);

    switch (t.final) {
        case 'u':
            // Without a modifier field, an Esc prefix is passed on as parameter 3, which is 1 plus
            // the Alt bit 2.
            MapCodePointKey(first, Field(p, 0, 1), hasMods ? mods : (alt ? 3 : 1), event,
                            p.size() > 2 ? p[2] : std::vector<int>{}, out);
            return;
        case '~':
        case '^':
        case '@': {
            if (t.final == '~' && first == 27 && p.size() >= 3) {  // modifyOtherKeys
                // CSI 27;5;105~ carries the character third: key 105 is 'i', and parameter 5 makes
                // it Ctrl+I.
                MapCodePointKey(Field(p, 2), -1, mods, 1, {}, out);
                return;
            }
            if (first >= 57399 && first < 57427) {  // kitty keypad keys in the ~ form
                MapCodePointKey(first, -1, hasMods ? mods : 1, event, {}, out);
                return;
            }
            if (event == 3) return;
            keytab::NumberedKey k = keytab::FnOfNumber(first);
            if (t.final == '^') word |= shift::Ctrl;                     // rxvt Ctrl
            if (t.final == '@') word |= shift::Ctrl | shift::LeftShift;  // rxvt Ctrl+Shift
            if (k.shifted) word |= shift::LeftShift;
            // Only the key is replaced; `word` still holds Shift, so PushFn picks the shifted code
            // of F1 or F2.
            if (!hasMods && options_.linuxConsole && (console & kShiftBits) &&
                (k.key == Fn::F11 || k.key == Fn::F12))
                k.key = k.key == Fn::F11 ? Fn::F1 : Fn::F2;  // the console's Shift+F1/F2
            // Alt is masked out when an Esc prefix supplied it, since a prefix does not show that
            // an Alt key is down.
            if (hasMods) Reconcile(word & ~alt);
            PushFn(k.key, word, out);
            return;
        }
        case 'I':
            return;  // focus in: the modifier state is unknown until the next event
        case 'O':
            if (t.params.empty()) FocusOut(out);
            return;
        case 'Z':
            // Reconciles with the field as sent; the Shift implied by the sequence itself is added
            // only for the event.
            if (hasMods) Reconcile(word);
            PushFn(Fn::Tab, word | shift::LeftShift, out);
            return;
        case 'M':
            // The button value is sent with 32 added and positions count from 1: 32;10;5 is the
            // left button at column 9, row 4.
            if (p.size() == 3)  // urxvt decimal mouse report
                MapMouse(first - 32, Field(p, 1) - 1, Field(p, 2) - 1, false, true, out);
            return;
        case 'a':
        case 'b':
        case 'c':
        case 'd': {  // rxvt Shift+arrows
            constexpr Fn kArrows[] = {Fn::Up, Fn::Down, Fn::Right, Fn::Left};
            PushFn(kArrows[t.final - 'a'], word | shift::LeftShift, out);
            return;
        }
        default:
            break;
    }
    Fn fn = keytab::FnOfCsiFinal(t.final);
    if (fn == Fn::None || event == 3) return;
    // A cursor position report looks like a modified F3; rows above 1 give it away.
    if (first > 1) return;
    // Comes after the tests above, so a stray cursor report cannot change the tracked modifiers.
    if (hasMods) Reconcile(word & ~alt);
    PushFn(fn, word, out);
}

void KeyMapper::MapSs3(const Token& t, std::vector<InputEvent>& out) {
    auto p = ParseParams(t.params);
    int mods = p.size() > 1 ? Field(p, 1) : Field(p, 0);  // SS3 1;2 P or the old SS3 2 P
    // As in MapCsi, the sampled console modifiers stand in only when the sequence names none.
    uint16_t word = mods >= 1 ? WordOfParam(mods) : (options_.linuxConsole ? sampled_ : 0);
    if (t.altPrefix) word |= shift::Alt;
    keytab::KeypadKey k;
    // The keypad table is asked first; only letters it does not know go on to the arrow and
    // function key lookups below.
    if (keytab::KeypadOfSs3(t.final, k)) {
        PushKeypad(k, word, out);
        return;
    }
    if (t.final >= 'a' && t.final <= 'd') {  // rxvt Ctrl+arrows
        constexpr Fn kArrows[] = {Fn::Up, Fn::Down, Fn::Right, Fn::Left};
        PushFn(kArrows[t.final - 'a'], word | shift::Ctrl, out);
        return;
    }
    PushFn(keytab::FnOfSs3Final(t.final), word, out);
}

// Produces no input item: answers collect in replies_, which the caller reads through Replies().
void KeyMapper::MapReply(const Token& t) {
    auto p = ParseParams(t.params);
    if (t.prefix != '?') return;  // DA2 and the like: nothing we use
    if (t.final == 'u' && t.intermediates.empty()) {
        // An answer without a number is stored as 0, not as the -1 that Field gives for an absent
        // value.
        replies_.kittyFlags = Field(p, 0) < 0 ? 0 : Field(p, 0);
    } else if (t.final == 'c' && t.intermediates.empty()) {
        // Only the arrival is counted; the attributes themselves are not looked at.
        ++replies_.primaryAttributes;
    } else if (t.final == 'y' && t.intermediates == "$") {
        // An answer of ?2026;2$y stores 2 in syncOutput. Modes not listed here are ignored.
        int mode = Field(p, 0), value = Field(p, 1);
        if (mode == 2026) replies_.syncOutput = value;
        if (mode == 1036) replies_.metaSendsEscape = value;
        if (mode == 1039) replies_.altSendsEscape = value;
        if (mode == 69) replies_.leftRightMargins = value;
    }
}

void KeyMapper::MapCodePointKey(int key, int shifted, int mods, int event,
                                const std::vector<int>& text, std::vector<InputEvent>& out) {
    if (key < 0) return;
    // Comes before the release test, because a modifier key's release has to clear its bit in
    // sides_. Keys in the range without a bit also end here, where KittyModifierKey ignores them.
    if (KittyModifierBit(key) || (key >= 57441 && key <= 57454)) {
        KittyModifierKey(key, event);
        return;
    }
    if (event == 3) return;  // releases only matter for modifier keys
    // Keeps the lock bits that WordOfParam drops; the Caps Lock step at the end needs them.
    int bits = mods >= 1 ? mods - 1 : 0;
    uint16_t word = WordOfParam(mods);
    // Skipped when no modifiers were sent, so an absent field does not clear keys that are still
    // held.
    if (mods >= 1) Reconcile(word);
    switch (key) {
        case 27:
            PushFn(Fn::Esc, word, out);
            return;
        case 13:
            PushFn(Fn::Enter, word, out);
            return;
        case 9:
            PushFn(Fn::Tab, word, out);
            return;
        case 127:
        case 8:
            PushFn(Fn::Backspace, word, out);
            return;
        default:
            break;
    }
    keytab::KeypadKey k;
    // Must come before the private-use test below, since kitty's keypad numbers, from 57399 on,
    // lie in that range and would be dropped.
    if (keytab::KeypadOfKitty(key, k)) {
        PushKeypad(k, word, out);
        return;
    }
    if (key < 0x20 || (key >= 0xE000 && key <= 0xF8FF) || key > 0x10FFFF) return;
    // Alt wins over Ctrl when both are held. Alt with a non-ASCII character goes on to the text
    // steps below, while Ctrl with one gives nothing.
    if (word & shift::Alt) {
        if (key < 0x7F) {
            PushKey(keytab::AltCodeOfAscii(static_cast<char>(key)), word, out);
            return;
        }
    } else if (word & shift::Ctrl) {
        if (key < 0x7F) PushKey(keytab::CtrlCodeOfAscii(static_cast<char>(key)), word, out);
        return;
    }
    // Text sent by the terminal wins over anything worked out from the key. It may hold several
    // characters, each queued on its own, and control characters are skipped.
    if (!text.empty() && text[0] > 0) {
        for (int cp : text)
            if (cp >= 0x20) PushText(static_cast<char32_t>(cp), out);
        return;
    }
    int cp = key;
    // The shifted character sent by the terminal is preferred, as it follows the user's layout;
    // the table is only a fallback for ASCII.
    if (word & kShiftBits) {
        if (shifted > 0)
            cp = shifted;
        else if (cp < 0x7F)
            cp = keytab::Shifted(static_cast<char>(cp));
    }
    // Runs after Shift, so the two cancel out: parameter 66 is 1 + 1 + 64, and 'a' becomes 'A' and
    // then 'a' again. The range test keeps the argument valid for isalpha.
    if ((bits & 64) && cp < 0x7F && std::isalpha(cp))  // Caps Lock
        cp = std::isupper(cp) ? std::tolower(cp) : std::toupper(cp);
    PushText(static_cast<char32_t>(cp), out);
}

void KeyMapper::MapMouse(int cb, int x, int y, bool release, bool legacy,
                         std::vector<InputEvent>& out) {
    if (cb < 0) return;
    uint16_t word = 0;
    if (cb & 4) word |= shift::LeftShift;
    if (cb & 8) word |= shift::Alt;
    if (cb & 16) word |= shift::Ctrl;
    // Done before any report is rejected, so even an ignored button brings the tracked modifiers
    // up to date.
    Reconcile(word);
    // The inner max keeps the upper bound at 0 or above when the size is 0, as std::clamp needs
    // bounds in order.
    Point where{std::clamp(x, 0, std::max(0, size_.x - 1)),
                std::clamp(y, 0, std::max(0, size_.y - 1))};
    lastMouse_ = where;
    InputEvent e;
    e.where = where;
    e.modifiers = word;
    int low = cb & 3;
    if (cb & 128) return;  // buttons 8-11
    if (cb & 64) {
        if (release || low > 1) return;  // wheel has no release; horizontal wheel unused
        e.kind = InputEvent::Kind::MouseWheel;
        // Value 64 is wheel up and gives -1; 65 is wheel down and gives 1.
        e.wheel = low == 0 ? -1 : 1;
        e.buttons = held_;
        out.push_back(e);
        return;
    }
    if (cb & 32) {
        e.kind = InputEvent::Kind::MouseMove;
        e.buttons = held_;
        out.push_back(e);
        return;
    }
    if (legacy && low == 3) {  // "a button was released": which one is not said
        if (held_ == 0) return;
        // As the button is not named, all are taken as released. A second such report finds held_
        // at 0 and makes no event.
        held_ = 0;
    } else {
        // The wire numbers buttons left, middle, right as 0, 1, 2, and the mask uses 1, 4, 2 for
        // them. A low value of 3 names no button and is ignored.
        uint8_t bit = low == 0 ? 1 : low == 1 ? 4 : low == 2 ? 2 : 0;
        if (bit == 0) return;
        if (release) {
            if (!(held_ & bit)) return;  // release of a button we never saw pressed
            held_ = static_cast<uint8_t>(held_ & ~bit);
        } else {
            held_ = static_cast<uint8_t>(held_ | bit);
        }
    }
    e.kind = InputEvent::Kind::MouseButton;
    e.buttons = held_;
    out.push_back(e);
}

// The paste is collected whole: text as code page 437, every line break form (CR LF, CR, LF)
// as CR LF, tabs kept. Other control characters and characters code page 437 lacks are
// dropped, so the text holds no byte that would act as a control key or a line break.
void KeyMapper::KittyModifierKey(int key, int event) {
    uint8_t bit = KittyModifierBit(key);
    if (!bit) return;
    // The combined word is compared, not sides_: pressing right Ctrl while left Ctrl is down does
    // not count as a change.
    uint16_t before = KittyModifiers();
    if (event == 3)
        sides_ = static_cast<uint8_t>(sides_ & ~bit);
    else
        sides_ = static_cast<uint8_t>(sides_ | bit);
    if (KittyModifiers() != before) modifierChanged_ = true;
}

// The modifier field of an ordinary event says what is held now: it clears sides whose
// release was lost and sets the left side of a modifier the tracker missed.
void KeyMapper::Reconcile(uint16_t held) {
    uint16_t before = KittyModifiers();
    // If the modifier is off, all its sides are cleared; if on, a side already tracked is kept.
    // With right Ctrl tracked and Ctrl reported, nothing changes; with neither tracked, the left
    // one is set.
    auto fix = [&](bool on, uint8_t sides, uint8_t left) {
        if (!on)
            sides_ = static_cast<uint8_t>(sides_ & ~sides);
        else if (!(sides_ & sides))
            sides_ = static_cast<uint8_t>(sides_ | left);
    };
    fix(held & kShiftBits, kLeftShift | kRightShift, kLeftShift);
    fix(held & shift::Ctrl, kLeftCtrl | kRightCtrl, kLeftCtrl);
    // Meta keys count as Alt in KittyModifiers, so they must be cleared with it or Alt would stay
    // on.
    fix(held & shift::Alt, kLeftAlt | kRightAlt | kLeftMeta | kRightMeta, kLeftAlt);
    if (KittyModifiers() != before) modifierChanged_ = true;
}

void KeyMapper::FocusOut(std::vector<InputEvent>& out) {
    // Releases made while another window has the focus are never reported.
    if (sides_) modifierChanged_ = true;
    sides_ = 0;
    // A button held at this moment gets a release event with no buttons at the last known
    // position, so a drag ends even if the real release is never reported.
    if (held_) {
        held_ = 0;
        InputEvent e;
        e.kind = InputEvent::Kind::MouseButton;
        e.where = lastMouse_;
        out.push_back(e);
    }
}

uint16_t KeyMapper::KittyModifiers() const {
    uint16_t word = 0;
    // Only Shift keeps its two sides apart in the word; either Ctrl gives the one Ctrl bit, and
    // any Alt or Meta key the one Alt bit.
    if (sides_ & kLeftShift) word |= shift::LeftShift;
    if (sides_ & kRightShift) word |= shift::RightShift;
    if (sides_ & (kLeftCtrl | kRightCtrl)) word |= shift::Ctrl;
    if (sides_ & (kLeftAlt | kRightAlt | kLeftMeta | kRightMeta)) word |= shift::Alt;
    return word;
}

bool KeyMapper::TakeModifierChange() {
    bool changed = modifierChanged_;
    // Cleared on reading, so several changes between two calls are reported as one.
    modifierChanged_ = false;
    return changed;
}

void KeyMapper::Reset() {
    // Flags the change so that a caller polling TakeModifierChange learns the keys are gone.
    // Unlike FocusOut, no release event is made for held buttons, and options, replies, screen
    // size and sampled modifiers are kept.
    if (sides_) modifierChanged_ = true;
    sides_ = 0;
    held_ = 0;
    pasting_ = false;
    paste_.clear();
}

}  // namespace atrel
