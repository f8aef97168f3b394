// The search engine: the scanners as a table, whole words and case folding in the forward
// search, and Find, Replace and Search again with a dialog hook that answers for the user.

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_search.h"
#include "editor/editor_view.h"
#include "editor_text.h"
#include "program/commands.h"

namespace atrel::testing {
namespace {

// The pointer is good only while the string lives; a temporary made from a literal lasts until the
// end of the full expression, which covers the scanner call.
const uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// A scanner returns the offset of the first match in the block, or -1. The last candidate is block
// length minus text length: 4 - 2 = 2 for "xxab". The pairs "[" and "{", "@" and "`", and the two
// high bytes differ just in bit 0x20, so folding by that bit without checking for a letter would
// wrongly match them.
TEST(Scanners, ExactAndFolded) {
    struct Case {
        std::string block, text;
        long exact, folded;
    } cases[] = {
        {"hello world", "world", 6, 6},
        {"Hello", "hello", -1, 0},
        {"aBc", "AbC", -1, 0},
        {"abc", "abcd", -1, -1},  // longer than the block
        {"", "a", -1, -1},
        {"aaab", "aab", 1, 1},  // a failed partial match is not skipped over
        {"xxab", "ab", 2, 2},   // the last candidate position
        {"x\x82y", "\x82", 1, 1},
        {"\xA2", "\x82", -1, -1},  // bytes above 127 are not folded
        {"[", "{", -1, -1},        // neither is punctuation
        {"@1", "`1", -1, -1},
        {"a1b2", "B2", -1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanExact(Bytes(c.block), c.block.size(), c.text), c.exact) << c.block;
        EXPECT_EQ(ScanFolded(Bytes(c.block), c.block.size(), c.text), c.folded) << c.block;
    }
    EXPECT_EQ(ScanExact(Bytes("abc"), 3, ""), -1);
    EXPECT_EQ(ScanFolded(Bytes("abc"), 3, ""), -1);
}

// The search text and options are globals shared by all editors. Resetting them on both sides
// keeps one test's search out of the next, and out of the other suites in the same program.
class Search : public ::testing::Test {
  protected:
    void SetUp() override { ResetSearchState(); }
    void TearDown() override { ResetSearchState(); }
};

// The digit and the underscore count as parts of a word, the comma does not, so the first hit is
// at offset 21. A rejected candidate does not stop the search. Each call starts at the caret,
// which a hit leaves at its end, and a failed call leaves the earlier selection standing.
TEST_F(Search, WholeWordsSkipWordsThatContainTheText) {
    auto editor = MakeEditor(40, 5);
    LoadMarked(*editor, "|other then the1 the_ the, the");
    ASSERT_TRUE(editor->SearchForward("the", soWholeWords));
    EXPECT_EQ(Describe(*editor), "other then the1 the_ [the|], the");
    ASSERT_TRUE(editor->SearchForward("the", soWholeWords));
    EXPECT_EQ(Describe(*editor), "other then the1 the_ the, [the|]");
    EXPECT_FALSE(editor->SearchForward("the", soWholeWords));
    EXPECT_EQ(Describe(*editor), "other then the1 the_ the, [the|]");
}

// The search runs from the caret to the end and does not wrap: with the caret at 2, "bcd" at
// offset 1 starts too early to be found. The start and end of the text serve as word boundaries,
// so "the" at the end of "xthe the" counts as a whole word.
TEST_F(Search, CaseFoldingAndTheCaret) {
    struct Case {
        const char* name;
        std::string before;
        std::string text;
        uint16_t options;
        std::string after;  // empty: not found, and the text and caret stay
    } cases[] = {
        {"any mixture of cases", "x|yHeLLo", "hello", 0, "xy[HeLLo|]"},
        {"case-sensitive skips other cases", "|Hello hello", "hello", soCaseSensitive,
         "Hello [hello|]"},
        {"an occurrence containing the caret is not found", "ab|cdef", "bcd", 0, ""},
        {"whole word at the very end", "|xthe the", "the", soWholeWords, "xthe [the|]"},
        {"whole word before punctuation", "|the.", "THE", soWholeWords, "[the|]."},
        {"an empty text never matches", "|abc", "", 0, ""},
        {"found across where the gap was", "ab|cd\r\nef", "d\r\ne", 0, "abc[d\r\ne|]f"},
    };
    for (const Case& c : cases) {
        auto editor = MakeEditor(20, 5);
        LoadMarked(*editor, c.before);
        bool found = editor->SearchForward(c.text, c.options);
        EXPECT_EQ(found, !c.after.empty()) << c.name;
        EXPECT_EQ(Describe(*editor), c.after.empty() ? c.before : c.after) << c.name;
    }
}

// The request carries the stored options to the dialog, the hook fills in the text as a user
// would, and the OK answer makes the editor store both and search.
TEST_F(Search, FindAsksTheDialogAndSelectsTheHit) {
    HookRecorder hook;
    hook.answers = {cmButtonOk};
    SearchOptions = soPromptReplace | soReplaceAll | soReplacing;
    hook.onRequest = [](EditorRequest request, void* data) {
        // The hook is called again for reqNotFound, and what data points to depends on the
        // request, so it may be cast only after this check.
        if (request != reqFindDialog) return;
        auto* find = static_cast<FindRequest*>(data);
        EXPECT_EQ(find->options, soPromptReplace | soReplaceAll | soReplacing);
        find->findText = "cd";
    };
    auto editor = MakeEditor();
    LoadMarked(*editor, "|abcdcd");
    Command(*editor, cmFindText);
    EXPECT_EQ(Describe(*editor), "ab[cd|]cd");
    EXPECT_EQ(FindText, "cd");
    // Find keeps the bits it does not show, except that it is not a Replace.
    EXPECT_EQ(SearchOptions, soPromptReplace | soReplaceAll);
    // The caret is at 4 after the first hit, so the repeat finds the second "cd" at 4 to 6. The
    // key press below then has nothing left to find, which accounts for the single reqNotFound.
    Command(*editor, cmRepeatSearch);
    EXPECT_EQ(Describe(*editor), "abcd[cd|]");
    Press(*editor, 0x260C);  // Ctrl+L: nothing more
    EXPECT_EQ(Describe(*editor), "abcd[cd|]");
    EXPECT_EQ(hook.requests, (std::vector<EditorRequest>{reqFindDialog, reqNotFound}));
}

TEST_F(Search, CancellingTheDialogChangesNothing) {
    HookRecorder hook;  // answers Cancel
    hook.onRequest = [](EditorRequest, void* data) {
        // The hook does write into the request, but the answer is Cancel, so the editor must drop
        // it: the text stays empty and the options stay as the reset left them, without
        // soReplacing.
        static_cast<ReplaceRequest*>(data)->findText = "zzz";
    };
    auto editor = MakeEditor();
    LoadMarked(*editor, "ab|c");
    Command(*editor, cmReplaceText);
    EXPECT_EQ(FindText, "");
    EXPECT_EQ(SearchOptions, soPromptReplace);
    EXPECT_EQ(Describe(*editor), "ab|c");
}

// After the reset the stored text is empty, and an empty text matches nothing, so the command ends
// in the message.
TEST_F(Search, SearchAgainBeforeAnyFindReportsNotFound) {
    HookRecorder hook;
    auto editor = MakeEditor();
    LoadMarked(*editor, "|abc");
    Command(*editor, cmRepeatSearch);
    EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqNotFound});
}

// Answers the Replace dialog with the given texts and options, then the questions in turn.
void AnswerReplace(HookRecorder& hook, std::string find, std::string replace, uint16_t options,
                   std::vector<uint16_t> questions) {
    // The first answer closes the dialog with OK; the rest go one by one to the confirm questions.
    hook.answers = {cmButtonOk};
    hook.answers.insert(hook.answers.end(), questions.begin(), questions.end());
    // Captured by value, because the hook runs after this function has returned and its parameters
    // are gone.
    hook.onRequest = [=](EditorRequest request, void* data) {
        if (request != reqReplaceDialog) return;
        auto* r = static_cast<ReplaceRequest*>(data);
        r->findText = find;
        r->replaceText = replace;
        r->options = options;
    };
}

// Without soReplaceAll a run ends after the first hit, and No leaves that hit selected. With it,
// the search resumes behind the inserted text, so "aaa" with "a" replaced by "aa" stops at six
// letters. In the Yes, No, Yes, Cancel row the second x is passed over and the fourth stays
// selected: four questions plus the dialog make five requests.
TEST_F(Search, ReplaceRuns) {
    struct Case {
        const char* name;
        std::string before;
        std::string find, replace;
        uint16_t options;
        std::vector<uint16_t> questions;
        std::string after;
        std::vector<EditorRequest> requests;
    } cases[] = {
        {"default options ask, No ends it",
         "|a a",
         "a",
         "b",
         soPromptReplace,
         {cmButtonNo},
         "[a|] a",
         {reqReplaceDialog, reqConfirmReplace}},
        {"Yes replaces one",
         "|a a",
         "a",
         "b",
         soPromptReplace,
         {cmButtonYes},
         "b| a",
         {reqReplaceDialog, reqConfirmReplace}},
        {"replace all without asking, silently to the end",
         "|a a a",
         "a",
         "bb",
         soReplaceAll,
         {},
         "bb bb bb|",
         {reqReplaceDialog}},
        {"replace all that finds nothing is silent too",
         "|xyz",
         "a",
         "b",
         soReplaceAll,
         {},
         "|xyz",
         {reqReplaceDialog}},
        {"one character by two copies ends after one pass",
         "|aaa",
         "a",
         "aa",
         soReplaceAll,
         {},
         "aaaaaa|",
         {reqReplaceDialog}},
        {"Yes, No, Yes, Cancel",
         "|x x x x",
         "x",
         "y",
         soReplaceAll | soPromptReplace,
         {cmButtonYes, cmButtonNo, cmButtonYes, cmButtonCancel},
         "y x y [x|]",
         {reqReplaceDialog, reqConfirmReplace, reqConfirmReplace, reqConfirmReplace,
          reqConfirmReplace}},
        {"an empty replacement deletes",
         "|a.a",
         "a",
         "",
         soReplaceAll,
         {},
         ".|",
         {reqReplaceDialog}},
        {"whole words",
         "|the other the",
         "the",
         "a",
         soReplaceAll | soWholeWords,
         {},
         "a other a|",
         {reqReplaceDialog}},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each row has to clear what the row before it
        // stored.
        ResetSearchState();
        HookRecorder hook;
        AnswerReplace(hook, c.find, c.replace, c.options, c.questions);
        auto editor = MakeEditor(20, 5);
        LoadMarked(*editor, c.before);
        Command(*editor, cmReplaceText);
        EXPECT_EQ(Describe(*editor), c.after) << c.name;
        EXPECT_EQ(hook.requests, c.requests) << c.name;
        // The bit outlasts the run; it is what makes a later Search again replace and not just
        // find.
        EXPECT_TRUE(SearchOptions & soReplacing) << c.name;
    }
}

// Each replacement starts a new undo record, so the second one discards the first. Undo takes out
// the last X and brings back its "ab" selected, while the first X stays.
TEST_F(Search, OnlyTheLastReplacementOfARunCanBeUndone) {
    HookRecorder hook;
    AnswerReplace(hook, "ab", "X", soReplaceAll, {});
    auto editor = MakeEditor();
    LoadMarked(*editor, "|ab ab");
    Command(*editor, cmReplaceText);
    EXPECT_EQ(Describe(*editor), "X X|");
    Command(*editor, cmUndoEdit);
    EXPECT_EQ(Describe(*editor), "X [ab|]");
}

TEST_F(Search, AFindAfterReplaceAllReplacesNothing) {
    HookRecorder hook;
    AnswerReplace(hook, "a", "b", soReplaceAll, {});
    auto editor = MakeEditor();
    LoadMarked(*editor, "|a a");
    Command(*editor, cmReplaceText);
    LoadMarked(*editor, "|a a");
    hook.answers = {cmButtonOk};
    // The answers are read from the start again, so the Find dialog gets OK as well.
    hook.next = 0;
    hook.onRequest = nullptr;  // the Find dialog comes back with what it was given
    Command(*editor, cmFindText);
    EXPECT_EQ(Describe(*editor), "[a|] a");
    // soReplaceAll is still stored, but without soReplacing it has no effect, and the hit is
    // merely selected.
    EXPECT_EQ(SearchOptions, soReplaceAll);
}

TEST_F(Search, SearchAgainAfterAReplaceReplacesAgain) {
    HookRecorder hook;
    // With no options set each command replaces one hit without a question. The repeat goes on
    // from the caret at 1 with the stored texts and replaces the "a" at 2.
    AnswerReplace(hook, "a", "b", 0, {});
    auto editor = MakeEditor();
    LoadMarked(*editor, "|a a");
    Command(*editor, cmReplaceText);
    EXPECT_EQ(Describe(*editor), "b| a");
    Command(*editor, cmRepeatSearch);
    EXPECT_EQ(Describe(*editor), "b b|");
}

TEST_F(Search, TheConfirmQuestionGetsTheCaretsScreenPosition) {
    HookRecorder hook;
    AnswerReplace(hook, "xy", "z", soPromptReplace, {cmButtonNo});
    // No real position is negative here, so a question that is never asked fails the comparison.
    Point asked{-1, -1};
    // The hook set by AnswerReplace is copied before it is replaced, because the new one calls it
    // to fill in the dialog.
    auto dialog = hook.onRequest;
    hook.onRequest = [&](EditorRequest request, void* data) {
        dialog(request, data);
        if (request == reqConfirmReplace) asked = *static_cast<const Point*>(data);
    };
    EditorView editor(Rect(3, 2, 23, 7), nullptr, nullptr, nullptr, 0, BufferKind::Growing);
    LoadMarked(editor, "|ab\r\nc xy");
    Command(editor, cmReplaceText);
    EXPECT_EQ(asked, (Point{3 + 4, 2 + 1}));
}

// The first replacement that does not fit is reported once and ends the run: every later
// one would only be refused again, each with its own box.
TEST_F(Search, AReplacementThatDoesNotFitEndsTheRunWithOneMessage) {
    HookRecorder hook;
    AnswerReplace(hook, "a", "bbb", soReplaceAll, {});
    // The capacity is 10 and the text has 7 bytes. The first replacement makes it 9; the second
    // would need 11 and is refused, so the remaining letters stay as they were.
    EditorView editor(Rect(0, 0, 20, 5), nullptr, nullptr, nullptr, 10);
    LoadMarked(editor, "|a.a.a.a");
    Command(editor, cmReplaceText);
    EXPECT_EQ(editor.Text(), "bbb.a.a.a");
    EXPECT_EQ(hook.requests, (std::vector<EditorRequest>{reqReplaceDialog, reqNoMemory}));
}

}  // namespace
}  // namespace atrel::testing
