// The editor's dialogs in the running program: the Find and Replace dialogs (layout, focus,
// data in and out, bits they do not show), the not-found report, the replace question kept
// off the caret's line with its three answers, the save question when a modified window is
// closed, and the Save file as dialog.

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/shell_dialog_hook.h"
#include "editor/editor_search.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/dialogs/history_store.h"
#include "framework/dialogs/input_line.h"
#include "framework/views/desktop.h"
#include "program/commands.h"
#include "program/window_numbering.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;

// Each test builds a script of keys, posted commands and checks, and Run, called last through
// Finish or directly, plays it against the live program. StartWith queues the opening of one
// editor window, later steps work a dialog by keyboard, and Check steps compare screen rows, the
// editor's fields and files on disk. Find text, replacement text, search options and the history
// are global, so SetUp clears them before each test. The window member is filled in only while the
// script plays, so tests use it inside Check steps. Finish must come last, because steps queued
// after it would miss the run.
class EditorDialogs : public ShellHarness {
  protected:
    void SetUp() override {
        ShellHarness::SetUp();
        ResetSearchState();
        SharedHistory().Clear();
    }

    // Starts the program, closes the start-up box and opens a window on `text` (saved as
    // `name` in the program directory when a name is given).
    void StartWith(const std::string& text, const std::string& name = "") {
        Start();
        Keys({key::Enter});
        // The captures are copies because this step runs later, when a temporary such as the one
        // made from "haystack" in the caller's argument is already gone.
        Check([this, text, name] {
            std::string path;
            if (!name.empty()) {
                path = ExeDir() + name;
                // The stream is a temporary that closes at the end of this statement, so the whole
                // text is on disk before the window below is given the path. Binary mode keeps the
                // line ends as passed.
                std::ofstream(path, std::ios::binary) << text;
            }
            Desktop* desktop = App().DesktopView();
            window = new EditorWindow(desktop->Extent(), path, TakeWindowNumber());
            desktop->Add(window);
            CountEditorWindow();
            // A named window gets its text from the file. An untitled one is filled here, then the
            // caret goes back to the start so that searches begin there, and the modified mark is
            // cleared so that the setup does not count as an edit.
            if (name.empty()) {
                window->EditorPane->InsertAtCaret(text, false);
                window->EditorPane->MoveCaret(0, 0);
                window->EditorPane->IsModified = false;
            }
        });
    }
    // Leaves the program without the save question for the edits a test made.
    void Finish() {
        // A test may have closed its window by now, so the pointer is followed only after
        // OnDesktop has found it among the desktop's children.
        Check([this] {
            if (OnDesktop()) window->EditorPane->IsModified = false;
        });
        QuitScript();
        Run();
    }
    // Posting from inside a step sends the command when the script reaches that point, in order
    // with the keys around it, and not while the test is still queueing.
    void Post(uint16_t command) {
        Check([this, command] { App().PostCommand(command); });
    }
    // Expects `text` on screen row y from column x.
    void ExpectAt(int x, int y, const std::string& text) {
        EXPECT_EQ(Row(y).substr(static_cast<size_t>(x), text.size()), text) << "row " << y << ":\n"
                                                                            << ScreenText();
    }
    int CaretRow() const {
        FileEditor* e = window->EditorPane;
        return e->ToGlobal(e->CursorPoint()).y;
    }
    std::string Selected() const {
        FileEditor* e = window->EditorPane;
        return e->TextBetween(e->SelectionStart, e->SelectionEnd);
    }
    // Compares addresses only and never follows the pointer, so it may be called after the window
    // has been closed.
    bool OnDesktop() {
        const auto& children = App().DesktopView()->Children();
        return std::find(children.begin(), children.end(), window) != children.end();
    }
    // Reads the raw bytes of a file in the program directory. A file that cannot be opened gives
    // an empty string, so a missing file shows up as a text mismatch.
    std::string ReadBack(const std::string& name) const {
        std::ifstream in(ExeDir() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Null until the step queued by StartWith has run, and replaced when StartWith is used again.
    // After a close it may point to a window that no longer exists.
    EditorWindow* window = nullptr;
};

TEST_F(EditorDialogs, FindDialogLayoutAndFocus) {
    StartWith("haystack");
    Check([] { FindText = "prev"; });
    Post(cmFindText);
    // The box starts at column (80 - 38) / 2 = 21 and desktop row (23 - 12) / 2 = 5, rounded down,
    // which is screen row 6.
    Check([&] {
        // 38 by 12, centred on the 80 by 23 desktop: columns 21-58, screen rows 6-17.
        EXPECT_EQ(static_cast<uint8_t>(Row(6)[21]), 0xC9) << ScreenText();
        // Without the cast, a byte above 0x7F would compare as a negative number where char is
        // signed.
        EXPECT_EQ(static_cast<uint8_t>(Row(17)[58]), 0xBC);
        EXPECT_THAT(Row(6), HasSubstr(" Find "));
        ExpectAt(24, 8, "Text to find");
        ExpectAt(25, 9, "prev");
        EXPECT_EQ(static_cast<uint8_t>(Row(9)[53]), 0xDE);
        EXPECT_EQ(static_cast<uint8_t>(Row(9)[54]), 0x19);
        ExpectAt(24, 11, " [ ] Case sensitive");
        ExpectAt(24, 12, " [ ] Whole words only");
        ExpectAt(38, 15, "OK");
        ExpectAt(48, 15, "Cancel");
        auto* line = dynamic_cast<InputLine*>(App().FocusedView());
        ASSERT_NE(line, nullptr) << "the text line has the focus";
        EXPECT_EQ(line->Text(), "prev");
    });
    Keys({key::Esc});
    Check([&] {
        EXPECT_EQ(FindRow(" Find "), -1);
        EXPECT_EQ(FindText, "prev") << "Cancel changes nothing";
    });
    Finish();
}

TEST_F(EditorDialogs, EnterFindsTheTextAndHiddenBitsPassThrough) {
    StartWith("hay Needle hay needle");
    // The Find dialog has no boxes for these bits. They are set beforehand to show which of them
    // survive OK.
    Check([] { SearchOptions = soPromptReplace | soReplaceAll | soReplacing; });
    Post(cmFindText);
    Script().PushText("needle");
    Script().PushKey(key::AltC, shift::Alt);
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindText, "needle");
        // Alt-C added the case bit, and the prompt and replace-all bits passed through. The
        // replacing bit is gone, so this search and the repeated one below only select and change
        // no text.
        EXPECT_EQ(SearchOptions, soCaseSensitive | soPromptReplace | soReplaceAll);
        EXPECT_EQ(window->EditorPane->SelectionStart, 15) << "case sensitive skips Needle";
        EXPECT_EQ(Selected(), "needle");
        EXPECT_EQ(SharedHistory().Entry(10, 0), "needle") << "recorded in history list 10";
    });
    // Search again from after the last one: the not-found box.
    Post(cmRepeatSearch);
    Check([&] {
        int top = FindRow(" Error ");
        // FindRow gives -1 for text that is not on screen. Without this guard, a missing title and
        // a missing message would satisfy the next comparison as -1 >= -1.
        ASSERT_GE(top, 0) << ScreenText();
        EXPECT_GE(FindRow("Search string not found."), top);
    });
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindRow("Search string not found."), -1);
        EXPECT_EQ(Selected(), "needle") << "the last occurrence stays selected";
    });
    Finish();
}

TEST_F(EditorDialogs, ReplaceDialogLayoutAndData) {
    StartWith("text");
    Check([] {
        FindText = "old";
        ReplaceText = "new";
        SearchOptions = soPromptReplace | soReplacing;
    });
    Post(cmReplaceText);
    Check([&] {
        // 40 by 16 on the desktop: columns 20-59, screen rows 4-19.
        EXPECT_EQ(static_cast<uint8_t>(Row(4)[20]), 0xC9) << ScreenText();
        EXPECT_EQ(static_cast<uint8_t>(Row(19)[59]), 0xBC);
        EXPECT_THAT(Row(4), HasSubstr(" Replace "));
        ExpectAt(23, 6, "Text to find");
        ExpectAt(24, 7, "old");
        EXPECT_EQ(static_cast<uint8_t>(Row(7)[54]), 0xDE);
        ExpectAt(23, 9, "New text");
        ExpectAt(24, 10, "new");
        EXPECT_EQ(static_cast<uint8_t>(Row(10)[54]), 0xDE);
        ExpectAt(23, 12, " [ ] Case sensitive");
        ExpectAt(23, 13, " [ ] Whole words only");
        ExpectAt(23, 14, " [X] Prompt on replace");
        ExpectAt(23, 15, " [ ] Replace all");
        ExpectAt(40, 17, "OK");
        ExpectAt(49, 17, "Cancel");
        auto* line = dynamic_cast<InputLine*>(App().FocusedView());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Text(), "old") << "the first line has the focus";
    });
    Script().PushText("t");
    Keys({key::Tab});
    Script().PushText("T");
    // Alt-R turns "Replace all" on and Alt-P turns off the prompt that was set at the start, so
    // the replacement runs through without a question.
    Script().PushKey(key::AltR, shift::Alt);
    Script().PushKey(key::AltP, shift::Alt);
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindText, "t");
        EXPECT_EQ(ReplaceText, "T");
        EXPECT_EQ(SearchOptions, soReplaceAll | soReplacing);
        // Both t's change, at offsets 0 and 3. Case is ignored here, so the inserted "T" matches
        // "t" as well; the search has to go on behind each replacement or it would find its own
        // output again.
        EXPECT_EQ(window->EditorPane->Text(), "TexT");
        EXPECT_EQ(SharedHistory().Entry(11, 0), "T") << "recorded in history list 11";
    });
    Finish();
}

TEST_F(EditorDialogs, ReplaceQuestionStaysOffTheCaretsLine) {
    // The box is 40 by 7 from desktop row 1 (screen row 2), or at desktop rows 14-20 (screen
    // rows 15-21) while the caret is not below screen row 10.
    std::string text = "x\r\n";
    for (int i = 0; i < 14; ++i) text += "\r\n";
    text += "x";  // line 15, screen row 17
    StartWith(text);
    Check([] {
        FindText = "x";
        ReplaceText = "y";
        SearchOptions = soPromptReplace | soReplaceAll | soReplacing;
    });
    // With the replacing bit already set, repeating the search goes straight to the question
    // without showing the Replace dialog.
    Post(cmRepeatSearch);
    Check([&] {
        EXPECT_EQ(CaretRow(), 2);
        EXPECT_THAT(Row(15), HasSubstr(" Information ")) << ScreenText();
        EXPECT_EQ(static_cast<uint8_t>(Row(15)[20]), 0xC9);
        EXPECT_THAT(Row(17), HasSubstr("Replace this occurence?"));
    });
    // No leaves the first "x" alone and moves to the one on row 17, inside the area the lower box
    // covered, so the box has to move to the top.
    Keys({'n'});
    Check([&] {
        EXPECT_EQ(CaretRow(), 17);
        EXPECT_THAT(Row(2), HasSubstr(" Information ")) << ScreenText();
        EXPECT_EQ(static_cast<uint8_t>(Row(2)[20]), 0xC9);
        // The question stands two rows below the top of the box: row 17 for a box at 15, row 4 for
        // a box at 2.
        EXPECT_EQ(FindRow("Replace this occurence?"), 4);
    });
    Keys({'y'});
    Check([&] { EXPECT_EQ(window->EditorPane->Text(), text.substr(0, text.size() - 1) + "y"); });
    Finish();
}

TEST_F(EditorDialogs, ReplaceAnswersYesNoCancel) {
    StartWith("x1 x2 x3 x4");
    Check([] { SearchOptions = soPromptReplace | soReplaceAll; });
    Post(cmReplaceText);
    Script().PushText("x");
    Keys({key::Tab});
    Script().PushText("Y");
    Keys({key::Enter});
    Check([&] { EXPECT_EQ(Selected(), "x") << "the occurrence is selected while it asks"; });
    Keys({'y'});
    Check([&] { EXPECT_GE(FindRow("Replace this occurence?"), 0) << "Yes goes on"; });
    Keys({'n'});
    Check([&] { EXPECT_GE(FindRow("Replace this occurence?"), 0) << "No goes on"; });
    // The third question is about x3. Esc leaves it unchanged and also ends the search, so x4 is
    // not asked about and only the first answer shows in the text.
    Keys({key::Esc});
    Check([&] {
        EXPECT_EQ(FindRow("Replace this occurence?"), -1);
        EXPECT_EQ(window->EditorPane->Text(), "Y1 x2 x3 x4");
    });
    Finish();
}

TEST_F(EditorDialogs, MessagesOfTheHook) {
    struct Case {
        EditorRequest request;
        const char* title;
        const char* text;
        uint16_t key;
        uint16_t answer;
    } cases[] = {
        {reqNoMemory, " Error ", "Not enough memory for this operation.", key::Enter, cmButtonOk},
        {reqReadError, " Error ", "Error reading file /t/A.TXT.", key::Enter, cmButtonOk},
        {reqWriteError, " Error ", "Error writing file /t/A.TXT.", key::Enter, cmButtonOk},
        {reqCreateError, " Error ", "Error creating file /t/A.TXT.", key::Enter, cmButtonOk},
        {reqSaveChanged, " Information ", "/t/A.TXT has been modified. Save?", 'n', cmButtonNo},
        {reqSaveUntitled, " Information ", "Save untitled file?", key::Esc, cmButtonCancel},
        {reqNotFound, " Error ", "Search string not found.", key::Enter, cmButtonOk},
    };
    // Static storage lets the queued steps use the string without capturing it.
    static std::string name = "/t/A.TXT";
    uint16_t answer = 0;
    Start();
    Keys({key::Enter});
    for (const Case& c : cases) {
        Check([&answer, c] {
            // The call returns only when the box is closed, so the next step sees the box on
            // screen, and the answer is set after the case's key has been pressed.
            answer = ShellDialogHook(c.request, c.request == reqNoMemory ? nullptr : &name);
        });
        Check([this, c] {
            EXPECT_EQ(FindRow(c.title), 8) << c.text << "\n" << ScreenText();
            // The box's text rows, wrapped lines joined again.
            std::string text;
            // A message may take several rows of 35 columns. "Not enough memory for this
            // operation." has 37 characters and must wrap, so each row is trimmed, blank rows are
            // skipped and the rest is joined with single spaces.
            for (int y = 10; y <= 13; ++y) {
                std::string row = Row(y).substr(23, 35);
                size_t first = row.find_first_not_of(' ');
                if (first == std::string::npos) continue;
                if (!text.empty()) text += ' ';
                text += row.substr(first, row.find_last_not_of(' ') - first + 1);
            }
            EXPECT_EQ(text, c.text) << ScreenText();
        });
        Keys({c.key});
        Check([&answer, c] { EXPECT_EQ(answer, c.answer) << c.text; });
    }
    QuitScript();
    Run();
}

TEST_F(EditorDialogs, ReplaceQuestionRectangle) {
    const Point desktop{80, 23};
    // The two fields count from different origins: desktop row 0 is screen row 1. The cases 10 and
    // 11 fix the point where the box changes from the lower place to the upper one.
    struct Case {
        int caretRow;  // screen row
        int top;       // desktop row of the box
    } cases[] = {{1, 14}, {9, 14}, {10, 14}, {11, 1}, {23, 1}};
    for (const Case& c : cases) {
        // The box is centred, (80 - 40) / 2 = 20, and the right and bottom edges lie just outside
        // it. The lower place starts nine rows short of the desktop height: 23 - 9 = 14, and 48 -
        // 9 = 39 below.
        Rect r = ReplaceQuestionRect({5, c.caretRow}, desktop, 1);
        EXPECT_EQ(r, Rect(20, c.top, 60, c.top + 7)) << c.caretRow;
    }
    // A taller desktop keeps the lower box three rows above its bottom.
    EXPECT_EQ(ReplaceQuestionRect({0, 3}, {100, 48}, 1), Rect(30, 39, 70, 46));
}

TEST_F(EditorDialogs, SaveQuestionOnClose) {
    StartWith("old", "notes.txt");
    Check([&] { window->EditorPane->InsertAtCaret("new ", false); });
    Post(cmCloseWindow);
    Check([&] {
        EXPECT_GE(FindRow(" Information "), 0) << ScreenText();
        EXPECT_GE(FindRow("has been modified. Save?"), 0) << ScreenText();
        EXPECT_GE(FindRow("notes.txt"), 0);
    });
    Keys({key::Esc});
    Check([&] {
        EXPECT_TRUE(OnDesktop()) << "Cancel keeps the window";
        EXPECT_EQ(window->Number(), 1);
    });
    Post(cmCloseWindow);
    Keys({'y'});
    Check([&] {
        EXPECT_FALSE(OnDesktop());
        EXPECT_EQ(ReadBack("notes.txt"), "new old");
        // The window has left the desktop, yet the count is expected to be 1.
        EXPECT_EQ(EditorWindowCount(), 1);
    });
    Finish();
}

TEST_F(EditorDialogs, UntitledSaveAsksForANameInTheSaveAsDialog) {
    StartWith("draft");
    // StartWith cleared the mark, so it is set again here to give the save something to clear.
    Check([&] { window->EditorPane->IsModified = true; });
    Post(cmSaveFile);
    Check([&] {
        EXPECT_GE(FindRow(" Save file as "), 0) << ScreenText();
        EXPECT_GE(FindRow(" Name"), 0);
        auto* line = dynamic_cast<InputLine*>(App().FocusedView());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Text(), "*.txt");
    });
    Script().PushText(ExeDir() + "Draft.TXT");
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindRow(" Save file as "), -1);
        EXPECT_EQ(window->EditorPane->FilePath, ExeDir() + "Draft.TXT");
        EXPECT_EQ(ReadBack("Draft.TXT"), "draft");
        EXPECT_FALSE(window->EditorPane->IsModified);
        EXPECT_GE(FindRow("Draft.TXT"), 0) << "the title follows";
    });
    Finish();
}

// No to replacing an existing file brings the dialog back with the chosen name in its line,
// in that file's directory; the question breaks a long path after a '/', not inside a name.
TEST_F(EditorDialogs, SaveAsOverAnExistingFileKeepsTheNameAfterNo) {
    const std::string place = ExeDir() + "letters/to-the-village-council/";
    const std::string other = place + "other.txt";
    StartWith("draft");
    Check([&] {
        std::filesystem::create_directories(place);
        std::ofstream(other, std::ios::binary) << "theirs";
        window->EditorPane->IsModified = true;
    });
    Post(cmSaveFile);
    Script().PushText(other);
    Keys({key::Enter});
    Check([&] {
        // 65 bytes of path in rows of 35: each row ends after a '/' or a whole name.
        int row = FindRow("already exists. Overwrite?");
        ASSERT_GE(row, 2) << ScreenText();
        // The first row holds 25 + 8 = 33 bytes, and the next piece of 23 would not fit in 35.
        // That piece and the file name make 23 + 9 = 32 on the second row. The spaces in both
        // patterns show that nothing else touches the pieces.
        EXPECT_THAT(Row(row - 2), HasSubstr(" " + ExeDir() + "letters/ ")) << ScreenText();
        EXPECT_THAT(Row(row - 1), HasSubstr(" to-the-village-council/other.txt ")) << ScreenText();
    });
    Keys({'n'});
    Check([&] {
        EXPECT_GE(FindRow(" Save file as "), 0) << ScreenText();
        auto* line = dynamic_cast<InputLine*>(App().FocusedView());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Text(), "other.txt") << "the name is kept, not the mask";
        EXPECT_GE(FindRow("to-the-village-council/*.txt"), 0) << "its directory is listed";
    });
    // Nothing is typed this time. The kept name and the listed directory must lead to the same
    // file again, which brings the same question back.
    Keys({key::Enter});
    Check([&] { EXPECT_GE(FindRow("already exists. Overwrite?"), 0) << ScreenText(); });
    Keys({'y'});
    Check([&] {
        EXPECT_EQ(window->EditorPane->FilePath, other);
        EXPECT_EQ(ReadBack("letters/to-the-village-council/other.txt"), "draft");
    });
    Finish();
}

// A current directory that was removed, or that is too long to hold, is unknown: the Save
// file as dialog lists nothing (not the root) and the save fails instead of writing to "/".
TEST_F(EditorDialogs, SaveAsInAnUnknownDirectoryFailsInsteadOfWritingToTheRoot) {
    const std::string name = "atrel-nowhere.txt";
    // A file left by an earlier run would make the check for its absence fail below. Removing a
    // file that does not exist is not an error.
    std::filesystem::remove("/" + name);
    // Each name is below the usual limit of 255 bytes, so the directories can be created, while
    // the two together add 261 bytes to the program directory's path.
    const std::string deep = ExeDir() + std::string(200, 'd') + "/" + std::string(60, 'e');
    // Each pass runs the program from start to end. Finish plays the script before the pass is
    // over, so the steps may hold references to its variables.
    for (bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "too long");
        StartWith("draft");
        Check([&] {
            const std::string place = removed ? ExeDir() + "gone" : deep;
            std::filesystem::create_directories(place);
            ASSERT_EQ(chdir(place.c_str()), 0);
            // The directory has to be entered first and removed afterwards. Linux allows this, and
            // the process is then left in a directory that has no path.
            if (removed) std::filesystem::remove(place);
            window->EditorPane->IsModified = true;
        });
        Post(cmSaveFile);
        Check([&] {
            EXPECT_GE(FindRow(" Save file as "), 0) << ScreenText();
            // A listed directory shows as its path followed by this mask, so finding no match
            // means that no directory is shown, the root included.
            EXPECT_EQ(FindRow("/*.txt"), -1) << ScreenText();
        });
        Script().PushText(name);
        Keys({key::Enter});
        Check([&] {
            EXPECT_GE(FindRow("Error creating file"), 0) << ScreenText();
            EXPECT_GE(FindRow(name + "."), 0);
            EXPECT_FALSE(std::filesystem::exists("/" + name));
        });
        Keys({key::Enter});
        Check([&] {
            EXPECT_TRUE(window->EditorPane->IsModified);
            // The current directory belongs to the whole process, so it is put back for the next
            // pass and for later tests.
            ASSERT_EQ(chdir(ExeDir().c_str()), 0);
        });
        Finish();
    }
}

}  // namespace
}  // namespace atrel::testing
