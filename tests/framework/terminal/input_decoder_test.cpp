// Bytes to input items: one table over the terminal families, each row also fed byte by byte
// and in random pieces, plus the timing cases (lone Esc, abandoned sequences, paste) and the
// kitty modifier-key tracking.

#include "framework/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/event.h"
#include "framework/core/keys.h"
#include "platform/shift_state.h"

namespace atrel {
namespace {

using Kind = InputEvent::Kind;
// Modifier masks for the expected items, joined with | for combinations. S is the left Shift bit
// alone, so a row with S expects a plain Shift parameter to be reported as the left key.
constexpr uint16_t S = shift::LeftShift, C = shift::Ctrl, A = shift::Alt;

// A comparable copy of an InputEvent. Equality covers the fields of every kind, so a mouse item
// must also have code 0 and an empty text, and a key item must have its position at the origin.
struct Item {
    Kind kind = Kind::Key;
    uint16_t code = 0;
    uint16_t mods = 0;
    // Zero-based cell, while terminals count from one: the SGR report 10;5 is expected here as {9,
    // 4}.
    Point where;
    // The buttons held after the event, not the one that changed: with right and middle down,
    // releasing right is expected as Middle alone.
    uint8_t buttons = 0;
    int wheel = 0;
    std::string text;  // a paste's
    friend bool operator==(const Item&, const Item&) = default;
};

// The low byte of a plain character's code is the character itself and the high byte is shared by
// the key: "a" is 0x1E61 and "A" is 0x1E41.
Item K(uint16_t code, uint16_t mods = 0) {
    return {Kind::Key, code, mods, {}, 0, 0, {}};
}
// A release is also a MouseButton item; it differs from a press just in the mask, which is 0 once
// the last button is up.
Item Button(int x, int y, uint8_t buttons, uint16_t mods = 0) {
    return {Kind::MouseButton, 0, mods, {x, y}, buttons, 0, {}};
}
// Takes no modifiers, so a motion expected through this helper must be reported with a modifier
// field of 0.
Item Move(int x, int y, uint8_t buttons) {
    return {Kind::MouseMove, 0, 0, {x, y}, buttons, 0, {}};
}
// The sign gives the direction: report 64 is expected as -1 and report 65 as 1. The button mask
// must stay 0.
Item Wheel(int x, int y, int wheel) {
    return {Kind::MouseWheel, 0, 0, {x, y}, 0, wheel, {}};
}
Item Paste(std::string text) {
    return {Kind::Paste, 0, 0, {}, 0, 0, std::move(text)};
}
// Same layout as Paste but another kind, so a typed character without a key code can't pass for
// pasted text in a comparison.
Item Text(std::string text) {
    return {Kind::Text, 0, 0, {}, 0, 0, std::move(text)};
}

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison of items fails.
// Codes and modifiers are hexadecimal, then std::dec resets the stream for the coordinates. The
// button mask is cast because a uint8_t would print as a character.
void PrintTo(const Item& i, std::ostream* os) {
    *os << "{" << static_cast<int>(i.kind) << " " << std::hex << i.code << " m" << i.mods
        << std::dec << " @" << i.where.x << "," << i.where.y << " b" << int(i.buttons) << " w"
        << i.wheel << " '" << i.text << "'}";
}

// One line for the failure messages of CheckSplits. It leaves the text out; GoogleTest's own dump
// through PrintTo shows that.
std::string Describe(const std::vector<Item>& items) {
    std::ostringstream s;
    for (const Item& i : items) {
        s << "{" << static_cast<int>(i.kind) << " " << std::hex << i.code << " m" << i.mods
          << std::dec << " @" << i.where.x << "," << i.where.y << " b" << int(i.buttons) << " w"
          << i.wheel << "} ";
    }
    return s.str();
}

// Distinct bits, so a row can ask for several at once: Tmux | Replies is 5, and MakeDecoder picks
// each out with &. Joining two of them gives an int, which is why rows hold an int.
enum Flags { None = 0, Tmux = 1, Console = 2, Replies = 4 };

// One table entry: the bytes sent and the exact items they must give, in order. An empty expected
// list means the bytes must be swallowed without a trace.
struct Row {
    const char* name;
    std::string bytes;
    std::vector<Item> expected;
    int flags = None;
};

// The terminal family goes in through the options at construction, while expecting replies is a
// switch set afterwards, which a test may flip later on the same decoder.
InputDecoder MakeDecoder(int flags) {
    InputDecoder::Options o;
    o.underTmux = flags & Tmux;
    o.linuxConsole = flags & Console;
    InputDecoder d(o);
    d.SetRepliesExpected(flags & Replies);
    return d;
}

// Empties the queue, so a later call in the same test sees just what was decoded since. One event
// object serves every call of Next: a field that Next left over from the previous event would show
// up as a mismatch.
std::vector<Item> Drain(InputDecoder& d) {
    std::vector<Item> items;
    InputEvent e;
    while (d.Next(e))
        items.push_back({e.kind, e.keyCode, e.modifiers, e.where, e.buttons, e.wheel, e.text});
    return items;
}

// Feeds the pieces at time 0 and lets every deadline pass.
std::vector<Item> Decode(int flags, const std::vector<std::string>& pieces) {
    // A new decoder each time, so no held button, half sequence or open paste carries over from
    // another decoding.
    InputDecoder d = MakeDecoder(flags);
    // With the clock standing still no timeout can pass between pieces, so a split tests the
    // buffering of partial sequences and not the timing.
    for (const std::string& p : pieces) d.Feed(p, 0);
    // Far beyond the waits the timing tests below expect: 30 for a lone Esc, 500 for a started
    // sequence and 1000 for a paste. Without this step a row ending in a bare Esc would still be
    // waiting for more bytes.
    d.Expire(10'000);
    return Drain(d);
}

// Builds strings that a plain literal can't carry: converting "\x00" to std::string stops at the
// zero and gives an empty string, while B({0}) holds one zero byte. It also lets mouse bytes be
// written as sums such as 32 + 10.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// Built on the first call and kept for the whole run, so the returned reference stays valid. Some
// literals are cut in two on purpose: a \x escape takes every hex digit that follows, so "\x1b"
// "1" must not be written as one literal.
const std::vector<Row>& KeyRows() {
    // In the CSI forms the modifier parameter is one more than a mask of 1 for Shift, 2 for Alt
    // and 4 for Ctrl. So 6 is 1 + 5, Shift and Ctrl; 8 is 1 + 7, all three, where the Alt code is
    // expected. Larger bits are locks: 133 is 1 + 128 + 4 and leaves Ctrl.
    static const std::vector<Row> rows = {
        // Text and control bytes.
        {"letters", "aA1 ", {K(0x1E61), K(0x1E41), K(0x0231), K(key::Space)}},
        {"punctuation", "!/~", {K(0x0221), K(0x352F), K(0x297E)}},
        {"ctrl letters",
         "\x01\x0b\x11\x13\x1a",
         {K(key::CtrlA, C), K(key::CtrlK, C), K(key::CtrlQ, C), K(key::CtrlS, C),
          K(key::CtrlZ, C)}},
        {"backspace both ways", "\x7f\x08", {K(key::Backspace), K(key::Backspace)}},
        {"tab enter", "\t\r", {K(key::Tab), K(key::Enter)}},
        {"linefeed is ctrl+enter", "\n", {K(key::CtrlEnter, C)}},
        {"linefeed under tmux is keypad enter", "\n", {K(key::Enter)}, Tmux},
        {"ctrl+space", B({0}), {K(0x0300, C)}},
        {"ctrl punctuation",
         "\x1c\x1d\x1e\x1f",
         {K(0x2B1C, C), K(0x1B1D, C), K(0x071E, C), K(0x0C1F, C)}},
        // UTF-8 text to code page 437.
        {"utf8 accented", "\xc3\xa9\xc3\x9f", {K(0x0082), K(0x00E1)}},
        {"utf8 box and shade", "\xe2\x94\x80\xe2\x96\x91", {K(0x00C4), K(0x00B0)}},
        // Letters without a key code (none in the code page, or only at a control byte's
        // place) are text, for the program to hold as it can: nothing typed vanishes.
        {"utf8 unmappable is text",
         "\xe2\x82\xac"
         "a",
         {Text("\xe2\x82\xac"), K(0x1E61)}},
        {"symbols of control bytes are text", "\xe2\x98\xba", {Text("\xe2\x98\xba")}},
        // Esc and Alt.
        {"lone esc", "\x1b", {K(key::Esc)}},
        {"alt letters",
         "\x1bx\x1bX\x1bs\x1bR",
         {K(key::AltX, A), K(key::AltX, A), K(key::AltS, A), K(key::AltR, A)}},
        {"alt digits",
         "\x1b"
         "1\x1b"
         "0\x1b-\x1b=",
         {K(key::Alt1, A), K(key::Alt0, A), K(key::AltMinus, A), K(key::AltEqual, A)}},
        {"alt space backspace enter",
         "\x1b \x1b\x7f\x1b\x08\x1b\r",
         {K(key::AltSpace, A), K(key::AltBackspace, A), K(key::AltBackspace, A), K(0x1C00, A)}},
        {"alt esc", "\x1b\x1b", {K(0x0100, A)}},
        {"alt bracket and O alone", "\x1b[", {K(0x1A00, A)}},
        {"alt O alone", "\x1bO", {K(key::AltO, A)}},
        {"ctrl+alt letter", "\x1b\x01", {K(key::AltA, A | C)}},
        {"alt punctuation", "\x1b;\x1b,\x1b/", {K(0x2700, A), K(0x3300, A), K(0x3500, A)}},
        {"alt shifted digit", "\x1b!", {K(key::Alt1, A)}},
        {"8-bit meta", "\xf8\xe4", {K(key::AltX, A), K(key::AltD, A)}},
        {"alt before a sequence", "\x1b\x1b[A\x1b\x1bOP", {K(key::AltUp, A), K(key::AltF1, A)}},
        // Function keys, legacy forms.
        {"F1-F4 ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {K(key::F1), K(key::F2), K(key::F3), K(key::F4)}},
        {"F5-F12 tilde",
         "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
         {K(key::F5), K(key::F6), K(key::F7), K(key::F8), K(key::F9), K(key::F10), K(key::F11),
          K(key::F12)}},
        {"F1-F4 rxvt tilde",
         "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
         {K(key::F1), K(key::F2), K(key::F3), K(key::F4)}},
        {"shift F-keys",
         "\x1b[1;2P\x1b[17;2~\x1b[21;2~",
         {K(key::ShiftF1, S), K(key::ShiftF6, S), K(key::ShiftF10, S)}},
        {"ctrl F-keys",
         "\x1b[1;5R\x1b[15;5~\x1b[18;5~\x1b[19;5~",
         {K(key::CtrlF3, C), K(key::CtrlF5, C), K(key::CtrlF7, C), K(key::CtrlF8, C)}},
        {"alt F-keys",
         "\x1b[1;3Q\x1b[1;3R\x1b[21;3~\x1b[24;3~",
         {K(key::AltF2, A), K(key::AltF3, A), K(key::AltF10, A), K(key::AltF12, A)}},
        {"alt wins over ctrl and shift",
         "\x1b[1;8R\x1b[1;6R",
         {K(key::AltF3, S | C | A), K(key::CtrlF3, S | C)}},
        {"old ss3 modifier forms", "\x1bO2P\x1bO1;5Q", {K(key::ShiftF1, S), K(key::CtrlF2, C)}},
        {"meta parameter acts as alt", "\x1b[1;9A", {K(key::AltUp, A)}},
        {"lock bits ignored", "\x1b[1;65A\x1b[1;133D", {K(key::Up), K(key::CtrlLeft, C)}},
        // Cursor and editing keys.
        {"arrows csi and ss3",
         "\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOD",
         {K(key::Up), K(key::Down), K(key::Right), K(key::Left), K(key::Up), K(key::Left)}},
        {"ctrl arrows",
         "\x1b[1;5A\x1b[1;5B\x1b[1;5C\x1b[1;5D",
         {K(key::CtrlUp, C), K(key::CtrlDown, C), K(key::CtrlRight, C), K(key::CtrlLeft, C)}},
        {"shift arrows keep the code",
         "\x1b[1;2A\x1b[1;2D\x1b[1;6C",
         {K(key::Up, S), K(key::Left, S), K(key::CtrlRight, S | C)}},
        {"alt arrows", "\x1b[1;3A\x1b[1;3B", {K(key::AltUp, A), K(key::AltDown, A)}},
        {"home end variants",
         "\x1b[H\x1bOH\x1b[1~\x1b[7~\x1b[F\x1bOF\x1b[4~\x1b[8~",
         {K(key::Home), K(key::Home), K(key::Home), K(key::Home), K(key::End), K(key::End),
          K(key::End), K(key::End)}},
        {"modified home end",
         "\x1b[1;2H\x1b[1;2F\x1b[1;5H\x1b[1;5F\x1b[1;6H\x1b[1;6F",
         {K(key::Home, S), K(key::End, S), K(key::CtrlHome, C), K(key::CtrlEnd, C),
          K(key::CtrlHome, C | S), K(key::CtrlEnd, C | S)}},
        {"page keys",
         "\x1b[5~\x1b[6~\x1b[5;2~\x1b[6;2~\x1b[5;5~\x1b[6;5~",
         {K(key::PgUp), K(key::PgDn), K(key::PgUp, S), K(key::PgDn, S), K(key::CtrlPgUp, C),
          K(key::CtrlPgDn, C)}},
        {"ins del framework codes",
         "\x1b[2~\x1b[3~\x1b[2;5~\x1b[2;2~\x1b[3;5~\x1b[3;2~",
         {K(key::Ins), K(key::Del), K(key::CtrlIns, C), K(key::ShiftIns, S), K(key::CtrlDel, C),
          K(key::ShiftDel, S)}},
        {"shift tab and keypad 5", "\x1b[Z\x1b[E", {K(key::ShiftTab, S), K(0x4C00)}},
        // modifyOtherKeys and CSI u (xterm, tmux extended keys).
        {"modifyOtherKeys",
         "\x1b[27;5;13~\x1b[27;5;127~\x1b[27;2;13~\x1b[27;6;65~",
         {K(key::CtrlEnter, C), K(key::CtrlBackspace, C), K(key::Enter, S), K(key::CtrlA, S | C)}},
        {"tmux csi u",
         "\x1b[13;5u\x1b[9;5u\x1b[127;5u\x1b[65;6u\x1b[9;6u",
         {K(key::CtrlEnter, C), K(key::CtrlTab, C), K(key::CtrlBackspace, C), K(key::CtrlA, S | C),
          K(key::CtrlTab, S | C)}},
        // Kitty keyboard protocol.
        {"kitty empty modifier field", "\x1b[97;;97u\x1b[65;;65u", {K(0x1E61), K(0x1E41)}},
        {"kitty text",
         "\x1b[97u\x1b[97;2;65u\x1b[49;2u\x1b[233u",
         {K(0x1E61), K(0x1E41), K(0x0221), K(0x0082)}},
        {"kitty ctrl alt",
         "\x1b[97;5u\x1b[120;3u\x1b[107;5u\x1b[115;7u",
         {K(key::CtrlA, C), K(key::AltX, A), K(key::CtrlK, C), K(key::AltS, A | C)}},
        {"kitty special keys",
         "\x1b[27u\x1b[13u\x1b[9u\x1b[127u\x1b[27;3u",
         {K(key::Esc), K(key::Enter), K(key::Tab), K(key::Backspace), K(0x0100, A)}},
        {"kitty space",
         "\x1b[32u\x1b[32;5u\x1b[32;3u\x1b[32;2u",
         {K(key::Space), K(key::Space, C), K(key::AltSpace, A), K(key::Space)}},
        {"kitty event types",
         "\x1b[97;1:3u\x1b[97;1:2u\x1b[1;1:3A\x1b[1;5:2A",
         {K(0x1E61), K(key::CtrlUp, C)}},
        {"kitty modifier keys give no key", "\x1b[57441u\x1b[57442;5u\x1b[57441;2:3u", {}},
        {"kitty caps lock", "\x1b[97;65u", {K(0x1E41)}},
        {"kitty F-keys", "\x1b[P\x1b[13~\x1b[1;2S", {K(key::F1), K(key::F3), K(key::ShiftF4, S)}},
        {"kitty keypad",
         "\x1b[57399u\x1b[57407u\x1b[57414u\x1b[57413u\x1b[57412u\x1b[57417u",
         {K(0x5230), K(0x4838), K(key::Enter), K(0x4E2B), K(0x4A2D), K(key::Left)}},
        {"kitty keypad with ctrl",
         "\x1b[57412;5u\x1b[57406;5u",
         {K(0x8E00, C), K(key::CtrlHome, C)}},
        {"kitty private keys dropped", "\x1b[57376u\x1b[57358u", {}},
        // Application keypad (what tmux asks of the outer terminal).
        {"application keypad",
         "\x1bOp\x1bOw\x1bOM\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn",
         {K(0x5230), K(0x4737), K(key::Enter), K(0x4E2B), K(0x4A2D), K(0x372A), K(0x352F),
          K(0x532E)}},
        // Linux console.
        {"console F1-F5", "\x1b[[A\x1b[[B\x1b[[E", {K(key::F1), K(key::F2), K(key::F5)}, Console},
        {"console shifted F-keys",
         "\x1b[25~\x1b[29~\x1b[34~",
         {K(key::ShiftF3, S), K(key::ShiftF6, S), K(key::ShiftF10, S)},
         Console},
        {"console keypad 5", "\x1b[G", {K(0x4C00)}, Console},
        // Bracketed paste: one item of the text as the terminal sent it (what the program
        // holds for it is the application's converter's affair).
        {"paste", "\x1b[200~ab\r\ncd\x1b[201~", {Paste("ab\r\ncd")}},
        {"paste line break forms",
         "\x1b[200~x\ny\rz\r\r\n\x1b[201~",
         {Paste("x\ny\rz\r\r\n")}},
        {"paste takes escapes literally, then keys again",
         "\x1b[200~\x1bx\x1b[A\t\xc3\xa9\x01\xe2\x98\xba\x1b[201~"
         "a",
         {Paste("\x1bx\x1b[A\t\xc3\xa9\x01\xe2\x98\xba"), K(0x1E61)}},
        // A typed character the code page lacks is a text item of its own; one it has is a
        // key.
        {"typed Tamil", "\xe0\xae\x95\xe0\xae\xbe" "a\xe0\xaf\x8d\xc3\xa9",
         {Text("\xe0\xae\x95"), Text("\xe0\xae\xbe"), K(0x1E61), Text("\xe0\xaf\x8d"),
          K(0x0082)}},
        {"empty paste", "\x1b[200~\x1b[201~", {Paste("")}},
        {"stray paste end", "\x1b[201~b", {K(0x3062)}},
        // Things that are not keys.
        {"focus events", "\x1b[I\x1b[Oa", {K(0x1E61)}},
        {"unknown sequences dropped",
         "\x1b[99~\x1b[5n\x1b[?25h\x1b[1 q\x1b[>1;2c"
         "b",
         {K(0x3062)}},
        {"query replies consumed",
         "\x1b[?31u\x1b[?2026;2$y\x1b[?1;2c\x1bP>|tmux 3.3a\x1b\\",
         {},
         Replies},
        {"esc P is alt+P without queries", "\x1bP", {K(key::AltP, A)}},
        {"cursor position report dropped", "\x1b[12;40R", {}},
        {"broken sequence restarts at the stray byte", "\x1b[1;5\x01", {K(key::CtrlA, C)}},
    };
    return rows;
}

// Runs one row whole, byte by byte and in random pieces. How the reads happen to cut the input
// must not change the result.
void CheckSplits(const Row& row) {
    std::vector<Item> whole = Decode(row.flags, {row.bytes});
    // Only this check uses the table's expectation. The split runs below are compared with the
    // whole run, so a wrong expectation fails once, and a failure further down points at the
    // handling of splits.
    EXPECT_EQ(whole, row.expected)
        << row.name << "\n got " << Describe(whole) << "\nwant " << Describe(row.expected);
    std::vector<std::string> bytes;
    // The count-and-character constructor makes a string of exactly one byte, a zero byte
    // included.
    for (char c : row.bytes) bytes.emplace_back(1, c);
    EXPECT_EQ(Decode(row.flags, bytes), whole) << row.name << " byte by byte";
    // A fixed seed, made anew for each row: a failure repeats on the next run, and adding a row
    // doesn't move the cuts of the others.
    std::mt19937 random(7);
    // The generator isn't reset between rounds, so each round draws further cuts.
    for (int round = 0; round < 4; ++round) {
        std::vector<std::string> pieces;
        // The step is inside the body because it is the drawn length. That is at least 1, so the
        // loop ends.
        for (size_t i = 0; i < row.bytes.size();) {
            size_t n = std::uniform_int_distribution<size_t>(1, 5)(random);
            // substr shortens the last piece by itself: with 7 bytes, i at 5 and n of 4, it gives
            // the 2 that remain.
            pieces.push_back(row.bytes.substr(i, n));
            i += n;
        }
        EXPECT_EQ(Decode(row.flags, pieces), whole) << row.name << " in pieces";
    }
}

TEST(InputDecoderTest, KeyTableWholeAndSplit) {
    // CheckSplits uses EXPECT checks, so one bad row doesn't stop the rest of the table.
    for (const Row& row : KeyRows()) CheckSplits(row);
}

TEST(InputDecoderTest, MouseReports) {
    // SGR reports are button;column;row, with M for a press and m for a release. The button number
    // adds 4, 8 or 16 for Shift, Alt or Ctrl, 32 for motion and 64 for the wheel. X10 reports add
    // 32 to each byte: 42 is column 10, cell 9. In the drag row 34 names the right button in
    // motion, yet Left is expected, since the mask follows presses and releases. No screen size is
    // set here, so clamping to {79, 24} relies on the decoder's default.
    static const std::vector<Row> rows = {
        {"sgr press release",
         "\x1b[<0;10;5M\x1b[<0;10;5m",
         {Button(9, 4, mb::Left), Button(9, 4, 0)}},
        {"right and middle",
         "\x1b[<2;1;1M\x1b[<1;2;1M\x1b[<2;2;1m",
         {Button(0, 0, mb::Right), Button(1, 0, mb::Right | mb::Middle), Button(1, 0, mb::Middle)}},
        {"drag keeps our own mask",
         "\x1b[<0;5;5M\x1b[<32;6;5M\x1b[<34;7;5M\x1b[<0;7;5m",
         {Button(4, 4, mb::Left), Move(5, 4, mb::Left), Move(6, 4, mb::Left), Button(6, 4, 0)}},
        {"hover motion", "\x1b[<35;3;4M", {Move(2, 3, 0)}},
        {"wheel", "\x1b[<64;3;3M\x1b[<65;3;3M\x1b[<66;3;3M", {Wheel(2, 2, -1), Wheel(2, 2, 1)}},
        {"modifiers",
         "\x1b[<4;1;1M\x1b[<8;1;1m\x1b[<16;1;1M",
         {Button(0, 0, mb::Left, S), Button(0, 0, 0, A), Button(0, 0, mb::Left, C)}},
        {"release of an unpressed button", "\x1b[<2;1;1m", {}},
        {"clamped to the screen", "\x1b[<0;200;100M", {Button(79, 24, mb::Left)}},
        {"x10 press release",
         "\x1b[M" + B({32, 32 + 10, 32 + 5}) + "\x1b[M" + B({35, 42, 37}),
         {Button(9, 4, mb::Left), Button(9, 4, 0)}},
        {"x10 release clears every button",
         "\x1b[M" + B({32, 33, 33}) + "\x1b[M" + B({34, 33, 33}) + "\x1b[M" + B({35, 33, 33}),
         {Button(0, 0, mb::Left), Button(0, 0, mb::Left | mb::Right), Button(0, 0, 0)}},
        {"focus out releases held buttons",
         "\x1b[<0;4;4M\x1b[O",
         {Button(3, 3, mb::Left), Button(3, 3, 0)}},
    };
    for (const Row& row : rows) CheckSplits(row);
}

TEST(InputDecoderTest, LoneEscWaitsForItsTimeout) {
    InputDecoder d;
    d.Feed("\x1b", 1000);
    // 1000 + 30. The next steps pin the boundary: at 1029 nothing may come out, at 1030 the key
    // must.
    EXPECT_EQ(d.Deadline(), 1030);
    d.Expire(1029);
    EXPECT_TRUE(Drain(d).empty());
    d.Expire(1030);
    EXPECT_EQ(Drain(d), std::vector<Item>{K(key::Esc)});
    // -1 means that nothing is pending, so a caller has no timeout to wait for.
    EXPECT_EQ(d.Deadline(), -1);
}

TEST(InputDecoderTest, EscFollowedInTimeIsAltLateIsTwoKeys) {
    InputDecoder d;
    d.Feed("\x1b", 0);
    d.Feed("x", 20);
    EXPECT_EQ(Drain(d), std::vector<Item>{K(key::AltX, A)});
    d.Feed("\x1b", 100);
    // The Esc ran out at 130 and Expire was not called, so Feed itself must settle overdue input
    // before it looks at the new bytes.
    d.Feed("x", 140);  // the timeout passed before the byte came
    EXPECT_EQ(Drain(d), (std::vector<Item>{K(key::Esc), K(0x2D78)}));
    d.Feed("\x1b", 200);
    // After the late Esc these are two typed characters, [ and A, and not the tail of an Up arrow.
    d.Feed("[A", 240);
    EXPECT_EQ(Drain(d), (std::vector<Item>{K(key::Esc), K(0x1A5B), K(0x1E41)}));
}

TEST(InputDecoderTest, AltOIsNotHeldBackBySs3) {
    InputDecoder d;
    d.Feed("\x1bO", 0);
    // Esc O may be Alt+O or the start of an SS3 sequence. It gets the short wait of a lone Esc,
    // not the 500 of a started sequence, so that Alt+O doesn't lag.
    EXPECT_EQ(d.Deadline(), 30);
    d.Feed("M", 100);  // Alt+O, then M typed after it
    EXPECT_EQ(Drain(d), (std::vector<Item>{K(key::AltO, A), K(0x324D)}));
    d.Feed("\x1bO", 200);
    d.Feed("M", 205);  // one sequence split in two reads: keypad Enter
    EXPECT_EQ(Drain(d), std::vector<Item>{K(key::Enter)});
}

TEST(InputDecoderTest, AltPWhileRepliesAreExpected) {
    InputDecoder d = MakeDecoder(Replies);
    // Esc P also opens a version reply. The x after the first one shows that it is a key, so Alt+P
    // and x come out with no timeout; the second goes on with >| and is recorded without those
    // marks or its terminator.
    d.Feed("\x1bPx\x1bP>|xterm(379)\x1b\\", 0);
    EXPECT_EQ(Drain(d), (std::vector<Item>{K(key::AltP, A), K(0x2D78)}));
    EXPECT_EQ(d.Replies().version, "xterm(379)");
}

TEST(InputDecoderTest, StartedSequenceWaitsLongerAndIsDroppedWhenAbandoned) {
    InputDecoder d;
    d.Feed("\x1b[1;5", 0);
    // Once a parameter has arrived the bytes can hardly be typing, so the wait is 500.
    // Expire(100), well past the 30 of a lone Esc, must leave the sequence intact.
    EXPECT_EQ(d.Deadline(), 500);
    d.Expire(100);
    d.Feed("A", 120);  // a slow link: the rest came late but within the sequence timeout
    EXPECT_EQ(Drain(d), std::vector<Item>{K(key::CtrlUp, C)});
    d.Feed("\x1b[1;", 1000);
    // Exactly 500 after the start. The fragment vanishes without giving keys, and the later "a"
    // must be a letter of its own, not the final byte of the old sequence.
    d.Expire(1500);
    EXPECT_TRUE(Drain(d).empty());
    d.Feed("a", 1600);
    EXPECT_EQ(Drain(d), std::vector<Item>{K(0x1E61)});
}

TEST(InputDecoderTest, PasteWithoutEndMarkerEndsAfterSilence) {
    InputDecoder d;
    d.Feed("\x1b[200~a", 0);
    EXPECT_EQ(d.Deadline(), 1000);
    // Silence closes the paste with what it has and leaves paste mode. Otherwise the Esc and x
    // that follow would be taken as pasted text and a lost end marker would swallow the keyboard.
    d.Expire(1000);
    d.Feed("\x1bx", 1100);
    EXPECT_EQ(Drain(d), (std::vector<Item>{Paste("a"), K(key::AltX, A)}));
}

TEST(InputDecoderTest, RepliesAreRecorded) {
    InputDecoder d = MakeDecoder(Replies);
    d.Feed("\x1b[?31u\x1b[?2026;2$y\x1b[?1036;1$y\x1b[?69;2$y\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c",
           0);
    EXPECT_EQ(d.Replies().kittyFlags, 31);
    EXPECT_EQ(d.Replies().leftRightMargins, 2);
    EXPECT_EQ(d.Replies().syncOutput, 2);
    EXPECT_EQ(d.Replies().metaSendsEscape, 1);
    // None of the bytes fed answers this query, so the field keeps its "no answer" value, which
    // differs from a reported 1 or 2.
    EXPECT_EQ(d.Replies().altSendsEscape, -1);
    EXPECT_EQ(d.Replies().version, "kitty(0.26.5)");
    // Notes that the report came, not its content: the bytes carry 62 and the field is 1.
    EXPECT_EQ(d.Replies().primaryAttributes, 1);
    EXPECT_TRUE(Drain(d).empty());
}

// A cursor report has the form of Ctrl+F3 and the like: it is one only while the probe waits.
TEST(InputDecoderTest, CursorReportsAreRepliesOnlyWhileExpected) {
    InputDecoder d = MakeDecoder(Replies);
    d.Feed("\x1b[1;8R\x1b[2;3R\x1b[?62;c", 0);
    // The report is row;column and Point is x, y, so 1;8 becomes {8, 1}. Unlike mouse positions
    // these stay one-based.
    EXPECT_EQ(d.Replies().cursorReports, (std::vector<Point>{{8, 1}, {3, 2}}));
    EXPECT_TRUE(Drain(d).empty());
    d.SetRepliesExpected(false);
    // The same form now reads as a key: parameter 5 is 1 + 4, Ctrl, with R for F3. The two reports
    // recorded earlier must remain.
    d.Feed("\x1b[1;5R", 10);
    EXPECT_EQ(Drain(d), std::vector<Item>{K(key::CtrlF3, C)});
    EXPECT_EQ(d.Replies().cursorReports.size(), 2u);
}

TEST(InputDecoderTest, KittyModifierKeysTrackLiveState) {
    // One decoder for all steps: each expectation builds on the state left by the one before, so
    // the order of the steps matters.
    InputDecoder d;
    struct Step {
        const char* bytes;
        uint16_t held;
    };
    // Two sources are merged: the key number tells which modifier went down, or up with :3, and
    // the field tells what the terminal holds to be down. In the third step the field still says
    // Shift, so releasing the left key leaves the right. In the fifth, 5 is Ctrl alone, which
    // clears a Shift whose release was never seen; in the last, 3 brings in an Alt whose press was
    // missed.
    const Step steps[] = {
        {"\x1b[57441u", shift::LeftShift},                        // left Shift down
        {"\x1b[57447;2u", shift::LeftShift | shift::RightShift},  // right Shift down too
        {"\x1b[57441;2:3u", shift::RightShift},                   // left up: right still held
        {"\x1b[57442;2u", shift::RightShift | shift::Ctrl},       // Ctrl down
        {"\x1b[97;5u", shift::Ctrl},                              // field: Shift not held
        {"\x1b[57443;5u", shift::Ctrl | shift::Alt},              // Alt down
        {"\x1b[57453u", shift::Ctrl | shift::Alt},                // AltGr is not Alt
        {"\x1b[O", 0},                                            // focus lost
        {"\x1b[1;3A", shift::Alt},                                // a missed Alt press
    };
    for (const Step& s : steps) {
        d.Feed(s.bytes, 0);
        EXPECT_EQ(d.KittyModifiers(), s.held) << s.bytes;
    }
    // Reading the change also clears it, so all the steps together give one true and then false.
    EXPECT_TRUE(d.TakeModifierChange());
    EXPECT_FALSE(d.TakeModifierChange());
}

TEST(InputDecoderTest, ConsoleKeysTakeSampledModifiers) {
    InputDecoder d = MakeDecoder(Console);
    // These console bytes carry no modifiers, so the sampled state must be set before the keys are
    // fed. It is applied at Feed and not when the items are taken: both batches are drained
    // together below, yet the first keeps Ctrl and the second Shift.
    d.SetSampledModifiers(shift::Ctrl);
    d.Feed("\x1b[A\x1b[D\r\x7f", 0);
    d.SetSampledModifiers(shift::LeftShift);
    // With Console and Shift, \x1b[23~ is expected as Shift+F1, whereas the key table has the same
    // bytes as F11 for other terminals.
    d.Feed("\t\x1b[23~\x1b[2~", 0);
    EXPECT_EQ(Drain(d),
              (std::vector<Item>{K(key::CtrlUp, C), K(key::CtrlLeft, C), K(key::CtrlEnter, C),
                                 K(key::CtrlBackspace, C), K(key::ShiftTab, S), K(key::ShiftF1, S),
                                 K(key::ShiftIns, S)}));
}

TEST(InputDecoderTest, EveryAltLetterHasItsCode) {
    for (char c = 'a'; c <= 'z'; ++c) {
        InputDecoder d;
        // std::string comes first so that + appends the letter; on the bare literal it would move
        // the pointer.
        d.Feed(std::string("\x1b") + c, 0);
        // The same key in the kitty form: 3 is 1 + 2, Alt, so "a" gives \x1b[97;3u. Both forms are
        // complete at their last byte, so no Expire is needed before Drain.
        std::string kitty = "\x1b[" + std::to_string(int(c)) + ";3u";
        d.Feed(kitty, 0);
        uint16_t want = key::AltCodeOf(c);
        EXPECT_EQ(Drain(d), (std::vector<Item>{K(want, A), K(want, A)})) << c;
    }
}

}  // namespace
}  // namespace atrel
