// Editing as rows of text-with-caret before, the keys pressed, and text-with-caret after.
// The keys go through the editor's whole event handling, key tables included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_view.h"
#include "editor_text.h"
#include "framework/core/keys.h"

namespace atrel::testing {
namespace {

// Drives the editor by key presses and compares its text, selection and caret with an expected
// string. Each row gets a fresh editor from RunRows, which sets the live Shift state before each
// stroke and then presses it. Chars, S and operator+ only build stroke lists, so typed text and
// special keys can be mixed in one row. Prefix keys such as Ctrl+K are strokes of their own, and
// the editor remembers them until the next stroke.
struct Stroke {
    uint16_t code;
    bool shift = false;
};

// Typed characters: the character code alone.
std::vector<Stroke> Chars(const std::string& text) {
    std::vector<Stroke> strokes;
    // The inner cast keeps the high byte 0. Where char is signed, a byte such as 0x82 would
    // otherwise widen to 0xFF82 and no longer be a plain character code.
    for (char c : text) strokes.push_back({static_cast<uint16_t>(static_cast<uint8_t>(c))});
    return strokes;
}

// A braced list can't be an operand of +, which is why the rows spell out std::vector<Stroke>
// around their special keys. The left side is taken by value, so it can be extended and returned
// without changing the caller's list.
std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shift is not part of the key code: Right has the same code with and without it, and the editor
// learns the difference from the live modifiers.
Stroke S(uint16_t code) {
    return {code, true};
}

struct Row {
    const char* name;
    std::string before;
    std::vector<Stroke> keys;
    std::string after;
};

void RunRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        // The height of 5 matters to the paging rows: PgDn moves 4 lines, from a to e.
        auto editor = MakeEditor(20, 5);
        LoadMarked(*editor, row.before);
        for (const Stroke& s : row.keys) {
            // Set for every stroke, so a plain key after a shifted one doesn't inherit its Shift.
            shift::SetLiveModifiers(s.shift ? shift::LeftShift : 0);
            Press(*editor, s.code);
        }
        // The modifiers are global state and would otherwise reach the rows and tests that follow.
        shift::SetLiveModifiers(0);
        EXPECT_EQ(Describe(*editor), row.after) << row.name;
    }
}

using namespace key;

// CR LF is deleted as one character from either side. Ctrl+T works from the caret and not on the
// selection: in "[foo|] bar" only the blank goes. Ctrl+Y on the last line finds no break to
// delete, so the one before that line stays and an empty last line remains.
TEST(Editing, TypingAndDeleting) {
    RunRows({
        {"typing inserts at the caret", "ab|c", Chars("xy"), "abxy|c"},
        {"typing replaces the selection", "a[bc|]d", Chars("X"), "aX|d"},
        {"a tab is typed", "a|", {{Tab}}, "a\t|"},
        {"Ctrl+Backspace types character 127", "a|", {{CtrlBackspace}}, "a\x7f|"},
        {"Esc and Ctrl+Enter do nothing", "a|", {{Esc}, {CtrlEnter}}, "a|"},
        {"Backspace at 0 does nothing", "|abc", {{Backspace}}, "|abc"},
        {"Del at the end does nothing", "abc|", {{Del}}, "abc|"},
        {"Backspace after CR LF removes both", "ab\r\n|cd", {{Backspace}}, "ab|cd"},
        {"Del on CR LF removes both", "ab|\r\ncd", {{Del}}, "ab|cd"},
        {"Ctrl+H is Backspace", "ab|", {{CtrlH}}, "a|"},
        {"Ctrl+G is Del", "|ab", {{CtrlG}}, "|b"},
        {"Del deletes the selection", "a[bc|]d", {{Del}}, "a|d"},
        {"Backspace deletes the selection", "a[|bc]d", {{Backspace}}, "a|d"},
        {"Ctrl+T deletes to the next word", "foo |bar baz", {{CtrlT}}, "foo |baz"},
        {"Ctrl+T ignores the selection", "[foo|] bar", {{CtrlT}}, "foo|bar"},
        {"Ctrl+Y deletes the line and its break", "ab\r\nc|d\r\nef", {{CtrlY}}, "ab\r\n|ef"},
        {"Ctrl+Y on the last line", "ab\r\nc|d", {{CtrlY}}, "ab\r\n|"},
        {"Ctrl+Q Y deletes to the line end", "ab|cd\r\nef", {{CtrlQ}, {CtrlY}}, "ab|\r\nef"},
        {"Ctrl+Q H deletes to the line start", "x\r\nab|cd", {{CtrlQ}, {CtrlH}}, "x\r\n|cd"},
        {"Enter breaks the line", "ab|cd", {{Enter}}, "ab\r\n|cd"},
        {"Ctrl+M is Enter", "ab|cd", {{CtrlM}}, "ab\r\n|cd"},
    });
}

// Auto-indent copies the tabs and blanks between the line start and the caret, so in "\t | x" the
// blank behind the caret is not repeated but simply moves down with the x. Overwriting never
// consumes a line break: at a CR the typed characters are inserted. A tab counts as one character,
// however many columns it fills.
TEST(Editing, AutoIndentAndOverwrite) {
    RunRows({
        {"without auto-indent", "\t  |x", {{Enter}}, "\t  \r\n|x"},
        {"auto-indent repeats tab and spaces", "\t  |x", {{CtrlO}, {Enter}}, "\t  \r\n\t  |x"},
        {"only the indentation before the caret", "\t | x", {{CtrlO}, {Enter}}, "\t \r\n\t | x"},
        {"Ctrl+O twice is off again", "\t|x", {{CtrlO}, {CtrlO}, {Enter}}, "\t\r\n|x"},
        {"overwrite replaces the character", "a|bc", std::vector<Stroke>{{Ins}} + Chars("X"),
         "aX|c"},
        {"overwrite at the line end inserts", "ab|\r\ncd", std::vector<Stroke>{{Ins}} + Chars("XY"),
         "abXY|\r\ncd"},
        {"overwrite replaces a whole tab", "a|\tb", std::vector<Stroke>{{Ins}} + Chars("X"),
         "aX|b"},
        {"overwrite with a selection replaces it", "a[bc|]d",
         std::vector<Stroke>{{CtrlV}} + Chars("X"), "aX|d"},
        {"Ins twice is insert again", "a|bc", std::vector<Stroke>{{Ins}, {Ins}} + Chars("X"),
         "aX|bc"},
    });
}

// Vertical moves keep the column only while there is a line to land on. Up from the first line
// goes to 0 and Down from the last line to the end, and paging does the same: PgUp from the third
// line asks for 4 lines and ends at 0, not at column 1.
TEST(Editing, CaretMovement) {
    RunRows({
        {"Left and Right", "ab|c", {{Left}, {Left}, {Right}}, "a|bc"},
        {"Right over CR LF", "ab|\r\ncd", {{Right}}, "ab\r\n|cd"},
        {"Left over CR LF", "ab\r\n|cd", {{Left}}, "ab|\r\ncd"},
        {"Home and End", "ab\r\nc|de", {{Home}}, "ab\r\n|cde"},
        {"End", "ab\r\nc|de\r\nf", {{End}}, "ab\r\ncde|\r\nf"},
        {"Up keeps the column", "abc\r\nde|f", {{Up}}, "ab|c\r\ndef"},
        {"Up on the first line goes to 0", "a|b\r\ncd", {{Up}}, "|ab\r\ncd"},
        {"Down on the last line goes to the end", "ab\r\nc|d", {{Down}}, "ab\r\ncd|"},
        {"Down to a shorter line ends on its CR", "abcd|\r\nx\r\n", {{Down}}, "abcd\r\nx|\r\n"},
        {"Ctrl+Right and Ctrl+Left", "|foo bar", {{CtrlRight}}, "foo |bar"},
        {"Ctrl+Left", "foo bar|", {{CtrlLeft}}, "foo |bar"},
        {"Ctrl+PgUp and Ctrl+PgDn", "ab\r\nc|d", {{CtrlPgUp}}, "|ab\r\ncd"},
        {"Ctrl+Home and Ctrl+End", "ab\r\nc|d", {{CtrlHome}}, "|ab\r\ncd"},
        {"Ctrl+End", "a|b\r\ncd", {{CtrlEnd}}, "ab\r\ncd|"},
        {"Ctrl+Q C to the text end", "|ab\r\ncd", {{CtrlQ}, {0x2E63}}, "ab\r\ncd|"},
        {"WordStar keys", "ab|c", {{CtrlS}, {CtrlD}, {CtrlD}}, "abc|"},
        {"a move drops the selection", "a[bc|]d", {{Left}}, "ab|cd"},
        {"PgDn moves the view's height less one line",
         "|a\r\nb\r\nc\r\nd\r\ne\r\nf",
         {{PgDn}},
         "a\r\nb\r\nc\r\nd\r\n|e\r\nf"},
        {"PgUp running into the first line ends at 0",
         "ab\r\nc\r\nd|e",
         {{PgUp}},
         "|ab\r\nc\r\nde"},
        {"PgDn running into the last line ends at the end", "a|b\r\ncd", {{CtrlC}}, "ab\r\ncd|"},
    });
}

// The caret may stand at either end of the selection, and the other end is the anchor. From
// "a[b|]cd" the first Shift+Left empties the selection at 1, and the second selects offsets 0 to 1
// with the caret in front. The keypad code 0x4737 carries the character 7 in its low byte, but
// with Shift held it must move and not type.
TEST(Editing, SelectionByKeyboard) {
    RunRows({
        {"Shift+Right extends", "a|bcd", {S(Right), S(Right)}, "a[bc|]d"},
        {"Shift+Left shrinks it again", "a[bc|]d", {S(Left)}, "a[b|]cd"},
        {"Shift+Left past the anchor turns it", "a[b|]cd", {S(Left), S(Left)}, "[|a]bcd"},
        {"Shift+Down on the last line selects to the end", "ab\r\nc|de", {S(Down)}, "ab\r\nc[de|]"},
        {"Shift+Up from the second line", "ab\r\nc|d", {S(Up)}, "a[|b\r\nc]d"},
        {"Shift+End", "a|bc\r\nd", {S(End)}, "a[bc|]\r\nd"},
        {"Shift+Ctrl+End", "a|b\r\ncd", {S(CtrlEnd)}, "a[b\r\ncd|]"},
        {"Shift+Ctrl+Home", "ab\r\nc|d", {S(CtrlHome)}, "[|ab\r\nc]d"},
        {"Shift with keypad 7 under Num Lock is Shift+Home", "ab|c", {S(0x4737)}, "[|ab]c"},
        {"Shift with keypad minus does nothing", "a|", {S(0x4A2D)}, "a|"},
    });
}

// While marking is on, moves without Shift extend the selection. In the third row X replaces the
// marked b and ends marking, so the last Right only moves; otherwise the row would end as
// "aX[c|]d".
TEST(Editing, BlockMarking) {
    RunRows({
        {"Ctrl+K B then moves extend", "a|bcd", {{CtrlK}, {0x3062}, {Right}, {Right}}, "a[bc|]d"},
        {"Ctrl+K H hides the block",
         "a|bcd",
         {{CtrlK}, {0x3062}, {Right}, {CtrlK}, {0x2368}},
         "ab|cd"},
        {"an edit ends block marking", "a|bcd",
         std::vector<Stroke>{{CtrlK}, {0x3062}, {Right}} + Chars("X") +
             std::vector<Stroke>{{Right}},
         "aXc|d"},
        {"Ctrl+K Ctrl+B is Ctrl+K B", "a|bc", {{CtrlK}, {CtrlB}, {Right}}, "a[b|]c"},
    });
}

// A prefix applies to exactly one key, known or not. After the unknown Ctrl+Z, Left is therefore
// an ordinary move again. Ctrl+S shows the two tables: alone it is Left, after Ctrl+Q it goes to
// the line start.
TEST(Editing, PrefixKeys) {
    RunRows({
        {"Ctrl+Q and an unknown letter types it", "a|", {{CtrlQ}, {0x2C7A}}, "az|"},
        {"Ctrl+Q and an unknown control key does nothing, then the main table again",
         "ab|",
         {{CtrlQ}, {CtrlZ}, {Left}},
         "a|b"},
        {"Ctrl+Q S and Ctrl+Q s are the same", "ab|", {{CtrlQ}, {0x1F73}}, "|ab"},
        {"Ctrl+Q D", "|ab", {{CtrlQ}, {CtrlD}}, "ab|"},
        {"Ctrl+Q R", "ab\r\nc|", {{CtrlQ}, {0x1352}}, "|ab\r\nc"},
    });
}

// One record holds the bytes deleted and the characters inserted at one place. In the mixed run X
// is typed, Del takes c, the first Backspace takes only the new X and the second takes b; undo
// then brings back bc, selected. Restored text ends with the caret behind it, even after Ctrl+Y,
// where the caret had stood inside the line. Undo uses the record up, so a second one finds
// nothing.
TEST(Editing, UndoRows) {
    RunRows({
        {"typing is taken back", "ab|", Chars("xyz") + std::vector<Stroke>{{CtrlU}}, "ab|"},
        {"typing, two Backspaces, undo: nothing comes back", "ab|",
         Chars("xyz") + std::vector<Stroke>{{Backspace}, {Backspace}, {CtrlU}}, "ab|"},
        {"three Dels come back selected", "|abcd", {{Del}, {Del}, {Del}, {CtrlU}}, "[abc|]d"},
        {"Backspaces come back selected", "abc|", {{Backspace}, {Backspace}, {CtrlU}}, "a[bc|]"},
        {"a mixed run at one place is one record", "ab|cd",
         Chars("X") + std::vector<Stroke>{{Del}, {Backspace}, {Backspace}, {CtrlU}}, "a[bc|]d"},
        {"a replaced selection comes back", "a[bc|]d", Chars("XY") + std::vector<Stroke>{{CtrlU}},
         "a[bc|]d"},
        {"a second undo does nothing", "abc|", {{Backspace}, {CtrlU}, {CtrlU}}, "ab[c|]"},
        {"a caret move ends the record", "ab|", Chars("x") + std::vector<Stroke>{{Left}, {CtrlU}},
         "ab|x"},
        {"a line break and its Backspace", "ab|", {{Enter}, {Backspace}, {CtrlU}}, "ab|"},
        {"Ctrl+Y then undo", "ab\r\nc|d\r\nef", {{CtrlY}, {CtrlU}}, "ab\r\n[cd\r\n|]ef"},
    });
}

}  // namespace
}  // namespace atrel::testing
