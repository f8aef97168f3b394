// The offset primitives as tables. Each case runs with the gap at every place in the text,
// since the gap must be invisible to all of them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/editor_view.h"
#include "editor_text.h"

namespace atrel::testing {
namespace {

// Checks the editor's offset calculations: steps by character, word and line, and the conversion
// between offsets and display columns. The table tests wrap one EditorView method at a time in a
// lambda of a common shape, and RunWithEveryGap loads each row's text into a fresh editor and
// calls the lambda once for each caret offset in it. A result may depend only on the text, p and
// arg, so one expected value serves all runs of a row. The last two tests stand apart and check
// the line break counter and the state right after loading.
struct OffsetCase {
    const char* name;
    std::string text;
    uint16_t p;
    int arg;  // second argument where the primitive takes one
    int want;
};

using Primitive = std::function<int(const EditorView&, uint16_t, int)>;

// The inner loop includes the text's length, so the gap is also tried behind the last byte and an
// empty text still gets one run. For "a\r\nb" that makes five runs, and at gap 2 the CR and the LF
// lie on opposite sides of it.
void RunWithEveryGap(const Primitive& primitive, const std::vector<OffsetCase>& cases) {
    for (const OffsetCase& c : cases) {
        auto editor = MakeEditor();
        LoadText(*editor, c.text);
        for (uint16_t gap = 0; gap <= c.text.size(); ++gap) {
            // The empty selection puts the caret at gap and the gap follows it, while p, the
            // offset asked about, stays the same.
            editor->SetSelection(gap, gap, true);
            EXPECT_EQ(primitive(*editor, c.p, c.arg), c.want)
                << c.name << " (p " << c.p << ", gap at " << gap << ")";
        }
    }
}

TEST(BufferPrimitives, CharacterSteps) {
    // CR LF is one step from its CR (1 to 3 in "a\r\nb"), but a CR that is the last byte must not
    // look for an LF behind the text: in "a\r" the step from 1 gives 2. Methods without a second
    // argument ignore the int, so their rows carry 0.
    Primitive next = [](const EditorView& v, uint16_t p, int) { return v.NextCharOffset(p); };
    RunWithEveryGap(next, {
                              {"plain byte", "ab", 0, 0, 1},
                              {"CR LF is one character", "a\r\nb", 1, 0, 3},
                              {"from the LF itself", "a\r\nb", 2, 0, 3},
                              {"CR LF closing the text", "\r\n", 0, 0, 2},
                              {"CR at the very end", "a\r", 1, 0, 2},
                              {"lone CR", "a\rb", 1, 0, 2},
                              {"lone LF", "a\nb", 1, 0, 2},
                              {"at the end stays", "ab", 2, 0, 2},
                          });
    // Only CR followed by LF counts as a pair. Going back from 3 gives 1 in "a\r\nb" but 2 in
    // "a\n\rb". At 0 the result stays 0, since an unsigned offset would wrap.
    Primitive prev = [](const EditorView& v, uint16_t p, int) { return v.PrevCharOffset(p); };
    RunWithEveryGap(prev, {
                              {"at 0", "ab", 0, 0, 0},
                              {"at 1", "ab", 1, 0, 0},
                              {"plain byte", "ab", 2, 0, 1},
                              {"over CR LF", "a\r\nb", 3, 0, 1},
                              {"LF CR is two characters", "a\n\rb", 3, 0, 2},
                              {"CR LF at the start", "\r\nb", 2, 0, 0},
                          });
}

TEST(BufferPrimitives, LineBoundaries) {
    // The result can be greater than p: offset 3 in "ab\r\ncd" lies between CR and LF, and the
    // line start reported for it is 4, behind the break.
    Primitive start = [](const EditorView& v, uint16_t p, int) { return v.LineStartOf(p); };
    RunWithEveryGap(start, {
                               {"second line", "ab\r\ncd", 5, 0, 4},
                               {"at the line start", "ab\r\ncd", 4, 0, 4},
                               {"first line", "ab\r\ncd", 2, 0, 0},
                               {"between CR and LF", "ab\r\ncd", 3, 0, 4},
                               {"lone CR breaks", "a\rb", 3, 0, 2},
                               {"lone LF does not", "a\nb", 3, 0, 0},
                               {"empty text", "", 0, 0, 0},
                               {"after a final CR LF", "a\r\n", 3, 0, 3},
                           });
    // The end of a line is the offset of its CR, not the place after the break. The last line has
    // no CR and ends at the text's length, 6 in "ab\r\ncd".
    Primitive end = [](const EditorView& v, uint16_t p, int) { return v.LineEndOf(p); };
    RunWithEveryGap(end, {
                             {"first line", "ab\r\ncd", 0, 0, 2},
                             {"on the CR", "ab\r\ncd", 2, 0, 2},
                             {"last line", "ab\r\ncd", 4, 0, 6},
                             {"LF is no line end", "a\nb", 0, 0, 3},
                         });
    // With no further line the text's length comes back, so a caller can't take the result as
    // proof that another line starts there.
    Primitive next = [](const EditorView& v, uint16_t p, int) { return v.NextLineOffset(p); };
    RunWithEveryGap(next, {
                              {"to the next line", "ab\r\ncd", 1, 0, 4},
                              {"last line gives the end", "ab\r\ncd", 5, 0, 6},
                              {"lone CR", "a\rb", 0, 0, 2},
                          });
    Primitive prev = [](const EditorView& v, uint16_t p, int) { return v.PrevLineOffset(p); };
    RunWithEveryGap(prev, {
                              {"from a line start", "ab\r\ncd\r\nef", 8, 0, 4},
                              {"to the first line", "ab\r\ncd\r\nef", 4, 0, 0},
                              {"inside the first line", "ab\r\ncd", 1, 0, 0},
                          });
}

TEST(BufferPrimitives, Words) {
    // Two runs are skipped, first word characters, then everything that is none. In "foo, bar"
    // that goes from 0 to 3 and on to 5; from 3 the first run is empty and the result is 5 again.
    // Line breaks belong to the second run.
    Primitive next = [](const EditorView& v, uint16_t p, int) { return v.NextWordOffset(p); };
    RunWithEveryGap(next, {
                              {"over a word and a blank", "foo bar", 0, 0, 4},
                              {"last word runs to the end", "foo bar", 4, 0, 7},
                              {"punctuation is no word", "foo, bar", 0, 0, 5},
                              {"from inside the gap run", "foo, bar", 3, 0, 5},
                              {"digits and underscore", "a_1 b", 0, 0, 4},
                              {"bytes above 127 are no word", "ab\x82\x82x", 0, 0, 4},
                              {"over a line break", "ab\r\ncd", 0, 0, 4},
                          });
    // The same two runs backwards and in the other order: in "foo  " the blanks take 5 to 3, then
    // the word takes 3 to 0.
    Primitive prev = [](const EditorView& v, uint16_t p, int) { return v.PrevWordOffset(p); };
    RunWithEveryGap(prev, {
                              {"to the word start", "foo bar", 7, 0, 4},
                              {"over blank to the previous word", "foo bar", 4, 0, 0},
                              {"from inside a word", "foo bar", 5, 0, 4},
                              {"trailing blanks", "foo  ", 5, 0, 0},
                              {"back over a line break", "ab\r\ncd", 4, 0, 0},
                          });
}

TEST(BufferPrimitives, Columns) {
    // Here arg is the end offset of the span. Offset p counts as column 0 whatever stands before
    // it, and a tab advances to the next multiple of 8, so it takes one column at 7 and eight at
    // 8.
    Primitive column = [](const EditorView& v, uint16_t p, int b) {
        return v.ColumnOf(p, static_cast<uint16_t>(b));
    };
    RunWithEveryGap(column, {
                                {"before a tab", "a\tb", 0, 1, 1},
                                {"a tab at column 1 reaches 8", "a\tb", 0, 2, 8},
                                {"after the tab", "a\tb", 0, 3, 9},
                                {"tab at column 5", "abcde\tx", 0, 6, 8},
                                {"tab at column 8 reaches 16", "abcdefgh\tx", 0, 9, 16},
                                {"tab at column 7 takes one column", "abcdefg\t", 0, 8, 8},
                                {"from a later start", "ab\tc", 1, 3, 8},
                                {"empty span", "abc", 2, 2, 0},
                            });
    // The reverse of ColumnOf, stopping at the CR or the text's end. In "a\tb" the tab fills
    // columns 1 to 7, all of which give its own offset 1; column 8 gives 2.
    Primitive offset = [](const EditorView& v, uint16_t p, int col) {
        return v.OffsetOfColumn(p, col);
    };
    RunWithEveryGap(offset, {
                                {"column 0", "a\tb\r\nc", 0, 0, 0},
                                {"before the tab", "a\tb\r\nc", 0, 1, 1},
                                {"inside the tab's span", "a\tb\r\nc", 0, 3, 1},
                                {"last cell of the tab", "a\tb\r\nc", 0, 7, 1},
                                {"after the tab", "a\tb\r\nc", 0, 8, 2},
                                {"at the CR", "a\tb\r\nc", 0, 9, 3},
                                {"beyond the line end", "a\tb\r\nc", 0, 100, 3},
                                {"beyond the text end", "abc", 0, 10, 3},
                                {"on the second line", "a\tb\r\nxyz", 5, 2, 7},
                            });
}

TEST(BufferPrimitives, MoveByLines) {
    // The display column is kept, not the count of bytes. In "\tx\r\nabcdefghij" offset 1 is at
    // column 8, and the next line starts at 4, which gives 12. When the lines run out the column
    // is dropped, and the result is 0 or the text's length.
    Primitive move = [](const EditorView& v, uint16_t p, int n) { return v.MoveByLines(p, n); };
    const std::string text = "abc\r\nde\r\nfghij";  // lines start at 0, 5, 9; length 14
    RunWithEveryGap(move,
                    {
                        {"down to a shorter line", text, 2, 1, 7},
                        {"down two keeps the column", text, 2, 2, 11},
                        {"down from the last line gives the end", text, 11, 1, 14},
                        {"page down past the end", text, 2, 10, 14},
                        {"up from the first line gives 0", text, 2, -1, 0},
                        {"up to a shorter line", text, 11, -1, 7},
                        {"page up past the start", text, 11, -5, 0},
                        {"zero lines", text, 6, 0, 6},
                        {"the display column is kept over a tab", "\tx\r\nabcdefghij", 1, 1, 12},
                        {"a column inside a tab lands on it", "abcdefghij\r\n\tx", 3, 1, 12},
                        {"empty text", "", 0, 1, 0},
                    });
}

TEST(BufferPrimitives, CountLineBreaksCountsOnlyCR) {
    const std::string bytes = "a\rb\r\n\n";
    EXPECT_EQ(
        EditorView::CountLineBreaks(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
        2);
    // A null pointer is allowed with length 0, so no byte may be read before the length is
    // checked.
    EXPECT_EQ(EditorView::CountLineBreaks(nullptr, 0), 0);
}

TEST(BufferPrimitives, TextModelAfterLoading) {
    struct Case {
        std::string text;
        int lines;
    } cases[] = {
        {"", 1},
        {"abc", 1},
        {"abc\r\n", 2},  // a text ending with CR LF has an empty last line
        {"a\nb\nc", 1},  // LF-only line ends: one long line
        {"a\rb", 2},     // a lone CR ends a line
        {"\r\n\r\n\r\n", 4},
    };
    for (const Case& c : cases) {
        auto editor = MakeEditor();
        LoadText(*editor, c.text);
        // The line count is the number of CRs plus one, so three CR LF pairs make 4 lines. The
        // width is 256 for each of these texts, however short.
        EXPECT_EQ(editor->TextExtent, (Point{256, c.lines})) << c.text;
        EXPECT_EQ(editor->CaretPosition, (Point{0, 0}));
        EXPECT_EQ(editor->Text(), c.text);
    }
}

}  // namespace
}  // namespace atrel::testing
