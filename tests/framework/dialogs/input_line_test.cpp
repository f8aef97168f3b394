/*
 * Checks the input line's editing, scrolling, painting and focus behaviour by comparing small text
 * pictures of its state. Parse turns a picture into text, caret and selection, the fixture loads
 * that into a line inside a focused dialog, and key or paste events go straight to the line's
 * OnEvent. Picture then writes the resulting state back in the same notation. Painting is checked
 * separately, by drawing the line alone and comparing its characters and attributes.
 */
#include "framework/dialogs/input_line.h"

#include <gtest/gtest.h>

#include "framework/core/keys.h"
#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/filter_validator.h"

namespace atrel {
namespace {

using dlgtest::Gray;
using dlgtest::HasRows;
using dlgtest::Hex;
using dlgtest::PaintAlone;
using dlgtest::Runs;

// Text with '|' for the caret and '[' ']' around the selection.
struct LineState {
    std::string text;
    size_t caret = 0, selStart = 0, selEnd = 0;
};

// Marks add nothing to the text, so an offset is simply the text length when its mark is met:
// "a[bc]|d" gives "abcd" with the selection from 1 to 3 and the caret at 3. Without brackets both
// ends stay 0, an empty selection.
LineState Parse(const std::string& picture) {
    LineState s;
    for (char c : picture) {
        if (c == '|')
            s.caret = s.text.size();
        else if (c == '[')
            s.selStart = s.text.size();
        else if (c == ']')
            s.selEnd = s.text.size();
        else
            s.text += c;
    }
    return s;
}

// Expected pictures must use the order written here for marks at one position: ']' then '|' then
// '['. So a caret at the left end reads "|[ab]c" and one at the right end "[ab]|c". An empty
// selection gets no brackets.
std::string Picture(const InputLine& line) {
    std::string out;
    const std::string& t = line.Text();
    bool sel = line.SelectionStart() < line.SelectionEnd();
    // Runs one step past the last character so that marks at the end of the text are written too.
    for (size_t p = 0; p <= t.size(); ++p) {
        if (sel && p == line.SelectionEnd()) out += ']';
        if (p == line.Caret()) out += '|';
        if (sel && p == line.SelectionStart()) out += '[';
        if (p < t.size()) out += t[p];
    }
    return out;
}

struct Key {
    uint16_t code;
    uint16_t shift = 0;
};
Key Ch(char c) {
    // Going through uint8_t keeps '\xE9' at 0x00E9; where char is signed, a direct conversion
    // would give 0xFFE9.
    return {static_cast<uint16_t>(static_cast<uint8_t>(c))};
}
Key Shifted(uint16_t code) {
    return {code, 0x0002};
}

// A focused line of the given size, inside a dialog for its colours.
struct LineFixture {
    Dialog dialog{Rect(0, 0, 40, 5), ""};
    InputLine* line;
    LineFixture(int width, size_t capacity, std::unique_ptr<Validator> v = {}) {
        line = new InputLine(Rect(1, 1, 1 + width, 2), capacity, std::move(v));
        dialog.Add(line);
        // The line must be in the dialog by now to receive the focus. Gaining it selects the whole
        // text, so Set places the caret afterwards.
        dialog.SetStateFlag(state::Focused, true);
    }
    void Set(const std::string& picture) {
        LineState s = Parse(picture);
        line->SetText(s.text);
        line->SetCaret(0, 0, 0);  // scrolled to the start, as after Home
        line->SetCaret(s.caret, s.selStart, s.selEnd);
    }
    void Press(const std::vector<Key>& keys) {
        for (const Key& k : keys) {
            // A fresh event for each key, since a handled one may come back changed to
            // evt::Nothing.
            Event e = Event::MakeKey(k.code);
            e.shiftState = k.shift;
            line->OnEvent(e);
        }
    }
};

struct EditCase {
    const char* before;
    std::vector<Key> keys;
    const char* after;
};

// The capacity of 20 is never reached, so only the keys decide the result. Left from "[abc]|"
// moves one step from the caret and drops the selection; it does not jump to the selection's
// start.
TEST(InputLine, EditingKeys) {
    const EditCase cases[] = {
        {"ab|c", {{key::Left}}, "a|bc"},
        {"|abc", {{key::Left}}, "|abc"},
        {"a|bc", {{key::Right}}, "ab|c"},
        {"abc|", {{key::Right}}, "abc|"},
        {"ab|c", {{key::Home}}, "|abc"},
        {"a|bc", {{key::End}}, "abc|"},
        {"a|c", {Ch('b')}, "ab|c"},
        {"|", {Ch('a'), Ch(' '), Ch('\xE9')}, "a \xE9|"},  // blanks and characters above 127
        {"ab|c", {{key::Backspace}}, "a|c"},
        {"|abc", {{key::Backspace}}, "|abc"},
        {"ab|c", {{key::Del}}, "ab|"},
        {"abc|", {{key::Del}}, "abc|"},
        {"[abc]|", {Ch('x')}, "x|"},
        {"a[bc]|d", {{key::Backspace}}, "a|d"},
        {"|[ab]cd", {{key::Del}}, "|cd"},
        {"[abc]|", {{key::Left}}, "ab|c"},
        {"[abc]|", {{key::Home}}, "|abc"},
        {"a|xc", {{key::Ins}, Ch('b')}, "ab|c"},  // overwrite
        {"ab|", {{key::Ins}, Ch('c')}, "abc|"},   // overwrite at the end appends
        {"a|xc", {{key::Ins}, {key::Ins}, Ch('b')}, "ab|xc"},
        {"abc|", {Shifted(key::Left)}, "ab|[c]"},
        {"ab|c", {Shifted(key::Home)}, "|[ab]c"},
        {"a|bc", {Shifted(key::End)}, "a[bc]|"},
        {"ab|[c]", {Shifted(key::Right)}, "abc|"},  // shrinks back to nothing
        {"ab|c", {Shifted(key::Left), Shifted(key::Left), Ch('x')}, "x|c"},
    };
    for (const auto& c : cases) {
        LineFixture f(20, 20);
        f.Set(c.before);
        f.Press(c.keys);
        EXPECT_EQ(Picture(*f.line), c.after) << "from " << c.before;
    }
}

TEST(InputLine, APasteInsertsItsFirstLine) {
    struct Case {
        const char* before;
        bool overwrite;
        std::string paste;
        const char* after;
        size_t capacity = 20;
    } cases[] = {
        {"a|d", false, "bc", "abc|d"},
        {"a|xyz", true, "bc", "abc|xyz"},  // inserted in overwrite mode too
        {"[old]|", false, "/tmp/a.txt\r\nsecond line", "/tmp/a.txt|"},
        {"a|", false, "b\tc", "abc|"},          // a tab has no place in the line
        {"|", false, "abcdefgh", "abcde|", 5},  // cut at the capacity
    };
    for (const Case& c : cases) {
        LineFixture f(20, c.capacity);
        f.Set(c.before);
        // A new line starts in insert mode, so one Ins switches it to overwriting.
        if (c.overwrite) f.Press({{key::Ins}});
        TextInput pasted{c.paste, c.paste, false};
        Event e;
        e.what = evt::Paste;
        e.info = &pasted;
        f.line->OnEvent(e);
        EXPECT_EQ(e.what, evt::Nothing);
        EXPECT_EQ(Picture(*f.line), c.after) << "from " << c.before;
        // Pasting inserts without leaving overwrite mode, so the flag must be as it was before the
        // paste.
        EXPECT_EQ(f.line->InsertMode(), !c.overwrite);
    }
}

// The limit applies to the resulting length, here 3. In the last case 'd' replaces two characters
// and leaves "ad", 'e' fills the line to "ade", and 'f' is refused.
TEST(InputLine, CapacityLimitsTypingButNotOverwritingOrReplacing) {
    const EditCase cases[] = {
        {"abc|", {Ch('d')}, "abc|"},
        {"a|bc", {Ch('d')}, "a|bc"},
        {"a|bc", {{key::Ins}, Ch('d')}, "ad|c"},
        {"a[bc]|", {Ch('d'), Ch('e'), Ch('f')}, "ade|"},
    };
    for (const auto& c : cases) {
        LineFixture f(20, 3);
        f.Set(c.before);
        f.Press(c.keys);
        EXPECT_EQ(Picture(*f.line), c.after) << "from " << c.before;
    }
}

TEST(InputLine, SetTextCutsToCapacity) {
    LineFixture f(20, 3);
    f.line->SetText("abcdef");
    EXPECT_EQ(f.line->Text(), "abc");
    f.line->SetValue(ControlValue(std::string("xy")));
    EXPECT_EQ(std::get<std::string>(f.line->Value()), "xy");
    f.line->SetValue(ControlValue(uint16_t{7}));  // the other kind: ignored
    EXPECT_EQ(f.line->Text(), "xy");
}

TEST(InputLine, FilterRefusesCharactersOutsideItsSet) {
    LineFixture f(20, 10, std::make_unique<FilterValidator>("0123456789"));
    f.Set("1|2");
    f.Press({Ch('a'), Ch('5'), Ch(' '), Ch('-')});
    EXPECT_EQ(Picture(*f.line), "15|2");
    // Refused characters do not disturb a selection either.
    f.Set("[12]|");
    // If the selection were deleted for a character that is then refused, the line would end up
    // empty.
    f.Press({Ch('x')});
    EXPECT_EQ(Picture(*f.line), "[12]|");
}

TEST(InputLine, GainingTheFocusSelectsAllAndLosingItShowsTheStart) {
    Dialog dialog(Rect(0, 0, 40, 5), "");
    auto* first = new InputLine(Rect(1, 1, 11, 2), 20);
    auto* second = new InputLine(Rect(1, 2, 11, 3), 20);
    dialog.Add(first);
    dialog.Add(second);
    first->SetText("hello");
    second->SetText("a fairly long text");
    // Both lines are already in the dialog; the one added last gets the focus.
    dialog.SetStateFlag(state::Focused, true);
    EXPECT_TRUE(second->Focused());
    EXPECT_EQ(Picture(*second), "[a fairly long text]|");
    first->Select();
    EXPECT_EQ(Picture(*first), "[hello]|");
    EXPECT_EQ(Picture(*second), "|a fairly long text");
    // The 18 characters do not fit the 8 text columns, so the view must also be back at the first
    // character, not just the caret.
    EXPECT_EQ(second->FirstShown(), 0u);
}

TEST(InputLine, ScrollsWithArrowMarks) {
    LineFixture f(6, 20);  // four text columns between the marks
    f.Set("abcdefgh|");
    // The caret after the last character may stand on the right mark's column.
    EXPECT_TRUE(HasRows(PaintAlone(*f.line), {"\x11"
                                              "efgh "}));
    // The cursor column is 1 + caret - first shown character: 1 + 8 - 4 = 5.
    EXPECT_EQ(f.line->CursorPoint(), (Point{5, 0}));
    f.Press({{key::Home}});
    EXPECT_TRUE(HasRows(PaintAlone(*f.line), {" abcd\x10"}));
    EXPECT_EQ(f.line->CursorPoint(), (Point{1, 0}));
    f.Press({{key::Right}, {key::Right}, {key::Right}, {key::Right}, {key::Right}});
    // The fifth Right would put the caret in column 6, past the field, so the view scrolls by one.
    // The literal is split because a hex escape would swallow the following 'b' as another digit.
    EXPECT_TRUE(HasRows(PaintAlone(*f.line), {"\x11"
                                              "bcde\x10"}));
    // Deleting at the end brings hidden text back in from the left.
    f.Press({{key::End}, {key::Backspace}, {key::Backspace}, {key::Backspace}});
    // Five characters are left for four text columns, so the first one shown drops from 4 to 1.
    EXPECT_TRUE(HasRows(PaintAlone(*f.line), {"\x11"
                                              "bcde "}));
    f.Press({{key::Backspace}, {key::Backspace}});
    EXPECT_TRUE(HasRows(PaintAlone(*f.line), {" abc  "}));
    EXPECT_EQ(f.line->FirstShown(), 0u);
}

TEST(InputLine, ATextAsWideAsTheFieldIsShownWhole) {
    LineFixture f(5, 3);  // an extension field: three characters in three text columns
    f.Set("txt|");
    EXPECT_TRUE(HasRows(PaintAlone(*f.line), {" txt "}));
    // The caret after "txt" stands in column 1 + 3 = 4, the right mark's column, so nothing has to
    // scroll.
    EXPECT_EQ(f.line->CursorPoint(), (Point{4, 0}));
}

TEST(InputLine, ColoursTextSelectionAndMarks) {
    LineFixture f(8, 20);
    f.Set("a[bc]|defghij");
    ScreenBuffer screen = PaintAlone(*f.line);
    using palette::dlg::InputArrows;
    using palette::dlg::InputNormal;
    using palette::dlg::InputSelected;
    // Character p is painted in column p + 1, so the selected "bc" covers columns 2 and 3. Column
    // 0 has no mark because nothing is hidden on the left, and it shares the normal colour; the
    // right mark in column 7 has its own.
    EXPECT_EQ(Runs(screen, 0), Hex(Gray(InputNormal)) + "@0 " + Hex(Gray(InputSelected)) + "@2 " +
                                   Hex(Gray(InputNormal)) + "@4 " + Hex(Gray(InputArrows)) + "@7");
}

TEST(InputLine, InsertModeShowsInTheCursorShape) {
    LineFixture f(10, 10);
    EXPECT_TRUE(f.line->InsertMode());
    EXPECT_FALSE(f.line->Has(state::BlockCursor));
    f.Press({{key::Ins}});
    EXPECT_FALSE(f.line->InsertMode());
    EXPECT_TRUE(f.line->Has(state::BlockCursor));
}

// An event left as evt::KeyDown is still open for others to handle, whereas a consumed one becomes
// evt::Nothing, as the paste test shows.
TEST(InputLine, UnhandledKeysPassOn) {
    LineFixture f(10, 10);
    for (uint16_t code : {key::Enter, key::Esc, key::Tab, key::Up, key::Down, key::AltD, key::F1}) {
        Event e = Event::MakeKey(code);
        f.line->OnEvent(e);
        EXPECT_EQ(e.what, evt::KeyDown) << std::hex << code;
    }
}

}  // namespace
}  // namespace atrel
