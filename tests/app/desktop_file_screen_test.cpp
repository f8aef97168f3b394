// The desktop file in the running program: a saved desktop that comes back after a restart
// (windows in order, numbers, counters, selection, calculator state) and replaces the
// command-line windows; Save As and Open Desktop through their dialogs with the numbering
// made to fit the windows present; a declined close that stops the load; damaged files at
// start-up with their messages; saves that fail and leave the old file alone.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/window_commands.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/dialogs/colour_selection.h"
#include "framework/dialogs/history_store.h"
#include "framework/gadgets/calculator_window.h"
#include "framework/memory/memory_budget.h"
#include "framework/views/desktop.h"
#include "options/desktop_file.h"
#include "platform/safe_file_writer.h"
#include "platform/stand_in_settings.h"
#include "program/commands.h"
#include "program/window_numbering.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::ElementsAre;

// Drives the whole program from a script and checks its windows, screen and files. A test's direct
// WriteFile calls act at once, while keys, typed text, posted commands and Check lambdas are
// queued and played in order, ending with the quit that QuitScript adds before Run. Locals that a
// lambda takes by reference must therefore live until Run returns. A second Start and Run in one
// test stands for a restart: the files on disk carry over, the windows do not. The shared history
// and the save fault hook outlive a run, so the fixture resets them between tests.
class DesktopFileScreen : public ShellHarness {
  protected:
    void SetUp() override {
        ShellHarness::SetUp();
        // A desktop load fills the shared history and the dialogs add to it, so entries left by an
        // earlier test would upset the checks on its lists.
        SharedHistory().Clear();
    }
    void TearDown() override {
        // An empty function removes the hook, so a test that stopped early cannot make the saves
        // of a later one fail.
        SetSaveFaultHook({});
        SharedHistory().Clear();
        ShellHarness::TearDown();
    }

    // ExeDir() ends with its separator, so names are simply appended and Path("") gives the
    // directory alone.
    std::string Path(const std::string& name) const { return ExeDir() + name; }
    void WriteFile(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR LF and zero bytes as given. The stream is a temporary that closes
        // at the end of the statement, so the file is complete before the next line runs.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Post(uint16_t command) {
        // `command` is captured by value because the step runs after Post has returned and its
        // parameter is gone.
        Check([this, command] { App().PostCommand(command); });
    }
    // The visible windows on the desktop, front to back.
    std::vector<View*> Windows() {
        std::vector<View*> shown;
        // Children that are hidden, such as the clipboard window before it is shown, or that are
        // not a Window are left out. Message boxes do count while they are open.
        for (View* v : App().DesktopView()->Children())
            if (v->Visible() && dynamic_cast<Window*>(v) != nullptr) shown.push_back(v);
        return shown;
    }
    // Null when the view is another kind of window, such as the calculator, so tests check the
    // result wherever the order of windows is itself in question.
    static EditorWindow* Editor(View* v) { return dynamic_cast<EditorWindow*>(v); }
    // Puts the three counters in one string, so a single comparison shows all of them on failure.
    // Each free number is followed by a space, and an empty list leaves the text ending in "free
    // ". The count includes the clipboard's window even while it is hidden: one open file gives 2.
    std::string Numbering() {
        std::string free;
        for (uint16_t n : FreeWindowNumbers()) free += std::to_string(n) + " ";
        return "highest " + std::to_string(HighestWindowNumber()) + ", count " +
               std::to_string(EditorWindowCount()) + ", free " + free;
    }
};

TEST_F(DesktopFileScreen, ASavedDesktopComesBackAfterARestart) {
    WriteFile("a.txt", "alpha\r\n");
    WriteFile("b.txt", "beta one\r\nbeta two\r\n");
    WriteFile("c.txt", "gamma\r\n");
    Start({Path("a.txt"), Path("b.txt")});
    Keys({key::Enter});
    // b.txt was opened last and is in front. Offsets 5 to 8 of "beta one" are the word "one", and
    // the caret ends up at 8; both are looked for after the restart.
    Check([&] { Editor(Windows().at(0))->EditorPane->SetSelection(5, 8, false); });
    Post(cmShowClipboard);
    Post(cmCalculator);
    // Stops in the middle of a sum, with 12 and the plus pending and 3 on display, so the restart
    // has more to bring back than the number shown.
    Script().PushText("12+3");
    Keys({key::AltD, 's'});
    Check([&] {
        // An ASSERT inside a Check lambda leaves only that lambda: it protects the lines after it
        // from a null pointer, but the later steps of the script still run.
        ASSERT_NE(ClipboardWindow, nullptr);
        EXPECT_TRUE(ClipboardWindow->Visible()) << "the save leaves the clipboard shown";
        std::string bytes = ReadFile(DesktopFileName);
        // The signature's 19 bytes and three 16-bit values, low byte first, make 25. A shorter
        // file must stop here, because substr throws when its start lies past the end.
        ASSERT_GE(bytes.size(), 25u);
        EXPECT_EQ(bytes.substr(0, 19), std::string(DesktopSignature, 19));
        EXPECT_EQ(bytes.substr(19, 6), std::string("\x03\x00\x02\x00\x03\x00", 6))
            << "colour 25-line mode, highest number 2, three editor windows";
        // The front-most window first: the calculator (the clipboard's is never written).
        EXPECT_EQ(bytes.substr(25, 2), std::string("\x38\x27", 2));
    });
    QuitScript();
    Run();

    // Started again with another file named: the load closes it and restores the saved ones.
    Start({Path("c.txt")});
    Keys({key::Enter});
    Check([&] {
        std::vector<View*> windows = Windows();
        ASSERT_EQ(windows.size(), 3u) << ScreenText();
        EXPECT_FALSE(ClipboardWindow->Visible());
        auto* calculator = dynamic_cast<CalculatorWindow*>(windows[0]);
        ASSERT_NE(calculator, nullptr);
        EXPECT_EQ(calculator->Shown(), "3");
        EXPECT_EQ(App().DesktopView()->Current(), calculator);
        ASSERT_TRUE(Editor(windows[1]) && Editor(windows[2]));
        EXPECT_EQ(Editor(windows[1])->EditorPane->FilePath, Path("b.txt"));
        EXPECT_EQ(Editor(windows[1])->Number(), 2);
        EXPECT_EQ(Editor(windows[2])->EditorPane->FilePath, Path("a.txt"));
        EXPECT_EQ(Editor(windows[2])->Number(), 1);
        FileEditor* b = Editor(windows[1])->EditorPane;
        EXPECT_EQ(b->TextBetween(b->SelectionStart, b->SelectionEnd), "one");
        EXPECT_EQ(b->CaretOffset, 8);
        // The two files and the hidden clipboard make the count of 3, the same figure the header
        // was saved with.
        EXPECT_EQ(Numbering(), "highest 2, count 3, free ");
        EXPECT_GE(FindRow("Calculator"), 0) << ScreenText();
        EXPECT_GE(FindRow(Path("b.txt")), 0) << ScreenText();
    });
    // The calculation goes on where it was left.
    Keys({key::Enter});
    // 12 + 3 = 15 comes out only if the first operand and the pending operator were restored along
    // with the display.
    Check([&] { EXPECT_EQ(dynamic_cast<CalculatorWindow*>(Windows().at(0))->Shown(), "15"); });
    Keys({key::AltF, 'n'});
    // With no number free, a new window gets the highest plus one: 2 + 1 = 3.
    Check([&] { EXPECT_EQ(Editor(Windows().at(0))->Number(), 3); });
    QuitScript();
    Run();
}

TEST_F(DesktopFileScreen, TheTallScreenComesBackBeforeTheWindows) {
    // The settings are global to the process. They are changed before Start so the program comes
    // up on the VGA adapter, and put back at the end for the tests that follow.
    const StandInSettings saved = CurrentStandInSettings();
    StandInSettings vga = saved;
    vga.adapter = Adapter::Vga;
    SetStandInSettings(vga);
    WriteFile("a.txt", "alpha");
    Start({Path("a.txt")});
    Keys({key::Enter, key::AltD, 't'});
    Check([&] { EXPECT_EQ(Windows().at(0)->Bounds(), Rect(0, 0, 80, 48)); });
    // Going back to 25 lines before quitting means that the 50 lines seen in the next run come
    // from the file and not from a mode that was left on.
    Keys({key::AltD, 's', key::AltD, 't'});  // saved with 50 lines, back to 25
    QuitScript();
    Run();

    Start();
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(Script().Size(), (Point{80, 50}));
        EXPECT_EQ(App().ScreenMode(), mode::Colour | mode::Font8x8);
        ASSERT_EQ(Windows().size(), 1u);
        EXPECT_EQ(Windows()[0]->Bounds(), Rect(0, 0, 80, 48)) << "read into the tall desktop";
    });
    QuitScript();
    Run();
    SetStandInSettings(saved);
}

TEST_F(DesktopFileScreen, SaveAsAndOpenThroughTheirDialogsMakeTheNumbersFitTheWindows) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteFile(name, name);
    Start({Path("a.txt"), Path("b.txt"), Path("c.txt")});
    Keys({key::Enter});
    Keys({key::Alt2, key::AltF3});  // windows 1 and 3 stay, 2 is free
    Keys({key::AltD, 'a'});
    Check([&] {
        EXPECT_GE(FindRow(" Save a Desktop file "), 0) << ScreenText();
        EXPECT_GE(FindRow("File Name"), 0) << ScreenText();
        EXPECT_GE(FindRow("*.dsk"), 0) << ScreenText();
    });
    Script().PushText(Path("work.dsk"));
    Keys({key::Enter});
    Check([&] {
        EXPECT_TRUE(std::filesystem::exists(Path("work.dsk")));
        // Save As writes the named file only; the default desktop file is not created beside it.
        EXPECT_FALSE(std::filesystem::exists(Path(DesktopFileName)));
    });
    Keys({key::AltF, 'n'});  // takes the free number 2
    // Windows 1, 2 and 3 and the clipboard make 4. The saved file still describes the earlier
    // state, with 2 free, which the load further down has to bring back.
    Check([&] { EXPECT_EQ(Numbering(), "highest 3, count 4, free "); });

    // Cancel opens nothing.
    Keys({key::AltD, 'o'});
    Check([&] { EXPECT_GE(FindRow(" Open a Desktop file "), 0) << ScreenText(); });
    Keys({key::Esc});
    Check([&] { EXPECT_EQ(Windows().size(), 3u); });
    // A file that is not there.
    Keys({key::AltD, 'o'});
    Script().PushText(Path("missing.dsk"));
    Keys({key::Enter});
    Check([&] {
        int row = FindRow("Could not open desktop file");
        ASSERT_GE(row, 0) << ScreenText();
        EXPECT_EQ(ScreenText().find('\x03'), std::string::npos) << "no stray heart";
        // The 38 columns from 21 on are the middle of an 80-column row, (80 - 38) / 2 = 21, so
        // what lies to either side of the box is not compared.
        EXPECT_EQ(Row(row + 1).substr(21, 38), std::string(38, ' ')) << "an empty line";
        // The path breaks after its last '/', so the name stays whole on the next row.
        EXPECT_EQ(FindRow(Path("")), row + 2) << ScreenText();
        EXPECT_EQ(FindRow("missing.dsk"), row + 3) << ScreenText();
        EXPECT_EQ(Windows().size(), 4u) << "the box is a window too";
    });
    Keys({key::Enter});
    // A file that cannot be opened is reported before any window is closed, so windows and
    // counters are as they were.
    Check([&] { EXPECT_EQ(Numbering(), "highest 3, count 4, free "); });

    Keys({key::AltD, 'o'});
    Script().PushText(Path("work.dsk"));
    Keys({key::Enter});
    Check([&] {
        std::vector<View*> windows = Windows();
        ASSERT_EQ(windows.size(), 2u) << ScreenText();
        EXPECT_EQ(Editor(windows[0])->Number(), 3);
        EXPECT_EQ(Editor(windows[1])->Number(), 1);
        // The counters read from the file were overtaken by the closes; what counts is
        // what is on the desktop.
        EXPECT_EQ(Numbering(), "highest 3, count 3, free 2 ");
        EXPECT_EQ(SharedHistory().Entry(DesktopFileHistory, 0), Path("work.dsk"));
    });
    Keys({key::AltF, 'n'});
    // The free list rebuilt by the load is really used: the new window fills the gap at 2 instead
    // of becoming 4.
    Check([&] { EXPECT_EQ(Editor(Windows().at(0))->Number(), 2); });
    QuitScript();
    Run();
}

TEST_F(DesktopFileScreen, KeepingAModifiedWindowOpenStopsTheLoad) {
    WriteFile("a.txt", "alpha");
    WriteFile("b.txt", "beta");
    Start({Path("b.txt")});
    // The saved desktop holds b.txt, which is then closed. Had the load below gone on, b.txt would
    // be on the screen in place of a.txt.
    Keys({key::Enter, key::AltD, 's', key::AltF3});
    Check([&] { EXPECT_EQ(Windows().size(), 0u); });
    Keys({key::AltF, 'o'});
    Script().PushText(Path("a.txt"));
    Keys({key::Enter});
    Script().PushText("x");
    Keys({key::AltD, 'o'});
    Script().PushText(Path(DesktopFileName));
    Keys({key::Enter});
    Check([&] { EXPECT_GE(FindRow("been modified. Save?"), 0) << ScreenText(); });
    Keys({key::Esc});
    Check([&] {
        std::vector<View*> windows = Windows();
        ASSERT_EQ(windows.size(), 1u) << ScreenText();
        EXPECT_EQ(Editor(windows[0])->EditorPane->FilePath, Path("a.txt"));
        EXPECT_TRUE(Editor(windows[0])->EditorPane->IsModified);
        EXPECT_EQ(FindRow("Error"), -1) << "nothing is reported";
        EXPECT_EQ(Numbering(), "highest 1, count 2, free ");
        // Clears the flag so that the quit which follows does not stop at the same question.
        Editor(windows[0])->EditorPane->IsModified = false;
    });
    QuitScript();
    Run();
}

// A desktop file by hand: no windows, then the palette, colour selection and history bytes.
std::string HandMadeDesktop(const std::string& windows, const std::string& palette,
                            const std::string& selection, const std::string& histories) {
    std::string bytes(DesktopSignature, DesktopSignatureSize);
    // The length is given because the literal holds zero bytes and would otherwise end at the
    // first. The values are mode 3, highest number 0 and a count of 1, the clipboard's window.
    bytes += std::string("\x03\x00\x00\x00\x01\x00", 6);
    // The two zero bytes stand where the next window's type number would be and end the list, so
    // `windows` may be empty.
    return bytes + windows + std::string(2, '\0') + palette + selection + histories;
}

TEST_F(DesktopFileScreen, FilesAtStartUpAndTheirMessages) {
    const std::string noHistories("\x01\x00\x00", 3);
    // A 16-bit size of 7, then 7 bytes that put "abc" in list 3. The literal is split because a, b
    // and c are hex digits and would be read as part of the \x03 escape.
    const std::string oneHistory(
        "\x07\x00\x00\x00\x03\x03"
        "abc",
        9);
    // The signature decides `windowsClosed`: without it the load is refused and a.txt stays, while
    // with it the windows are closed before the rest is read, so a later error leaves an empty
    // desktop. The oversized cases carry all the bytes they announce, so it is the size that is
    // refused: \xC8 is 200 palette entries, and \xD0\x07 is 7 * 256 + 208 = 2000 history bytes.
    struct Case {
        const char* what;
        std::string file;
        const char* message;  // nullptr: none
        bool windowsClosed;   // the command-line window is gone
    } cases[] = {
        {"another kind of file", "Just some text, not a desktop at all",
         "Error: Invalid Desktop file.", false},
        {"shorter than the signature", "Atrel Desk", "Error: Invalid Desktop file.", false},
        {"the signature alone", std::string(DesktopSignature, 19), "Error reading desktop file",
         true},
        {"a palette longer than the program's",
         HandMadeDesktop("", "\xC8" + std::string(200, '\x1E'), std::string(1, '\0'), noHistories),
         "Error reading desktop file", true},
        {"a history count above the store",
         HandMadeDesktop("", std::string(1, '\0'), std::string(1, '\0'),
                         std::string("\xD0\x07", 2) + std::string(2000, '\0')),
         "Error reading desktop file", true},
        {"an object of a type nobody registered",
         HandMadeDesktop(std::string("\x0F\x27", 2), std::string(1, '\0'), std::string(1, '\0'),
                         noHistories),
         "Error reading desktop file", true},
        {"a sound file",
         HandMadeDesktop("", "\x01\x4E", std::string("\x04\x01\x02\x00\x03", 5), oneHistory),
         nullptr, true},
    };
    WriteFile("a.txt", "alpha");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(DesktopFileName, c.file);
        SharedHistory().Clear();
        // A marker in list 5: its absence afterwards shows that the load replaced the history
        // instead of adding to it.
        SharedHistory().Add(5, "old");
        // These steps are queued ahead of Start because the error box comes up before the start-up
        // box, whose Enter is queued after it.
        if (c.message != nullptr) {
            Check([&] {
                int row = FindRow(c.message);
                ASSERT_GE(row, 0) << ScreenText();
                EXPECT_EQ(ScreenText().find('\x03'), std::string::npos) << "no stray heart";
                EXPECT_EQ(FindRow("Welcome to Atrel"), -1)
                    << "the load comes before the start-up box";
            });
            Keys({key::Enter});
        }
        Start({Path("a.txt")});
        Keys({key::Enter});  // the start-up box
        Check([&] {
            EXPECT_EQ(Windows().size(), c.windowsClosed ? 0u : 1u) << ScreenText();
            EXPECT_EQ(Numbering(),
                      c.windowsClosed ? "highest 0, count 1, free " : "highest 1, count 2, free ");
        });
        QuitScript();
        Run();
        // The extra checks find their case by its description, so rewording `what` in the table
        // without changing it here would silently skip them.
        if (std::string(c.what) == "the signature alone") {
            EXPECT_EQ(SharedHistory().Count(5), 0) << "the histories read as empty";
        }
        if (std::string(c.what) == "a sound file") {
            EXPECT_EQ(SharedHistory().Entry(3, 0), "abc");
            EXPECT_EQ(SharedHistory().Count(5), 0);
            // Outside a lambda, ASSERT leaves the test itself, before the empty optional is read.
            // The selection bytes 04 01 02 00 03 are a length of 4, group 1, and two items, 0 and
            // 3.
            ASSERT_TRUE(LastColourSelection().has_value());
            EXPECT_EQ(LastColourSelection()->group, 1);
            EXPECT_THAT(LastColourSelection()->items, ElementsAre(0, 3));
        }
    }
}

TEST_F(DesktopFileScreen, ALoadedPaletteShowsAtOnce) {
    // A palette of one entry is shorter than the program's and is accepted, with the remaining
    // entries left alone; the 200 entries in the test above are an error.
    WriteFile(DesktopFileName, HandMadeDesktop("", "\x01\x4E", std::string(1, '\0'),
                                               std::string("\x01\x00\x00", 3)));
    Start();
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(AttrAt(0, 5), 0x4E) << "palette entry 1, the desktop";
        EXPECT_EQ(AttrAt(0, 0), 0x70) << "entry 2 and on as they were";
    });
    QuitScript();
    Run();
}

TEST_F(DesktopFileScreen, AFailedSaveLeavesTheOldFileAlone) {
    struct Case {
        const char* what;
        SaveStep step;  // the step that fails
        bool lowMemory;
        const char* message;
    } cases[] = {
        {"disk full", SaveStep::WriteData, false, "Could not create "},
        {"the rename over the old file", SaveStep::ReplaceTarget, false, "Could not create "},
        {"no room for a new file", SaveStep::CreateTemp, false, "Could not create "},
        {"low memory", SaveStep::OpenTarget, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Keys({key::Enter});
        Check([&] {
            // Written from inside the script, once the program is up; written before Start, this
            // text would be loaded as a desktop and bring up an error box.
            WriteFile(DesktopFileName, "the old desktop");
            if (c.lowMemory) {
                // Leaves only half of the safety reserve free, so the save is given up for lack of
                // memory. The fault hook is not set here, and the `step` of this row has no
                // effect.
                memory::SetGeneralBudget(memory::GeneralInUse() + memory::SafetyReserve / 2);
            } else {
                // A non-zero return is the error the step fails with, and 0 lets it proceed. `c`
                // refers into the `cases` array, which outlives the hook.
                SetSaveFaultHook([&](SaveStep step) { return step == c.step ? ENOSPC : 0; });
            }
        });
        Post(cmSaveDesktop);
        Check([&] {
            if (c.message != nullptr) {
                int row = FindRow(c.message);
                ASSERT_GE(row, 0) << ScreenText();
                EXPECT_EQ(ScreenText().find('\x03'), std::string::npos) << "no stray heart";
                EXPECT_GE(FindRow(DesktopFileName), row) << ScreenText();
            } else {
                EXPECT_EQ(FindRow("Could not"), -1) << ScreenText();
            }
            EXPECT_EQ(ReadFile(DesktopFileName), "the old desktop");
        });
        // Closes the message box. The low-memory case shows no such box, and an Enter there would
        // go to whatever has the focus.
        if (c.message != nullptr) Keys({key::Enter});
        Check([&] {
            // Both faults are lifted within the script, since the save that follows in the same
            // run has to succeed.
            SetSaveFaultHook({});
            memory::SetGeneralBudget(memory::DefaultGeneralBudget);
            // Only the old file is there: no new one was left behind.
            int files = 0;
            for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(ExeDir()))
                ++files;
            // The count covers the whole directory, so this test must not write any other file
            // there.
            EXPECT_EQ(files, 1);
        });
        // With nothing in the way the same save replaces the old file.
        Post(cmSaveDesktop);
        Check([&] {
            // Shows that the failure came from the fault alone, and leaves a valid desktop for the
            // next case to start with.
            EXPECT_EQ(ReadFile(DesktopFileName).substr(0, 19), std::string(DesktopSignature, 19));
        });
        QuitScript();
        Run();
    }
}

}  // namespace
}  // namespace atrel::testing
