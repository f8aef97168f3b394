// The editor window and its position indicator: the indicator's text with the colon on its
// eighth cell, the modified mark and the dragging line; the window's layout, size limit,
// titles and the tool commands they switch; the refreshed title after Save As; closing,
// which only hides the clipboard's window and gives a real window's number back.

#include "editor/editor_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor/file_editor.h"
#include "editor/position_indicator.h"
#include "editor_text.h"
#include "framework/views/screen_picture.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/view_fixture.h"
#include "platform/scratch_directory.h"
#include "program/commands.h"
#include "program/window_numbering.h"

namespace atrel::testing {
namespace {

// Checks the editor window mostly from outside: the cells it draws, the commands it enables and
// the numbers and counts it leaves behind. The indicator is first rendered alone, then within a
// window on the desktop. The window tests share three pieces of global state, the clipboard link,
// the window numbering and the enabled commands; the fixture resets the first two, and tests set
// the commands themselves where a check depends on them. Questions the editor asks go to the
// recording hook, which answers from a list prepared before the event is sent.
constexpr char Double = '\xCD';
constexpr char Single = '\xC4';

// Takes the characters of columns x0 up to but not including x1. Colours are not compared.
std::string Cells(const ScreenBuffer& screen, int y, int x0, int x1) {
    std::string out;
    for (int x = x0; x < x1; ++x) out += static_cast<char>(screen.At(x, y).ch);
    return out;
}

// The text grows to both sides of a fixed colon, at index 7 counted from 0. " 1:1 " has its colon
// at 2 and starts at 5, " 123:45 " starts at 3, and " 65521:256 " starts at 1, which still leaves
// cell 0 free for the modified mark.
TEST(PositionIndicatorTest, TextStandsWithItsColonOnTheEighthCell) {
    struct Case {
        Point position;  // column, line from 0
        bool modified;
        std::string cells;
    } cases[] = {
        {{0, 0}, false, std::string(5, Double) + " 1:1 " + std::string(4, Double)},
        {{44, 122}, false, std::string(3, Double) + " 123:45 " + std::string(3, Double)},
        {{0, 0}, true, "\x0F" + std::string(4, Double) + " 1:1 " + std::string(4, Double)},
        {{255, 65520}, false, Double + std::string(" 65521:256 ") + std::string(2, Double)},
    };
    for (const Case& c : cases) {
        PositionIndicator indicator(Rect(0, 0, 14, 1));
        indicator.ShowPosition(c.position, c.modified);
        ScreenBuffer shown = Render(indicator);
        EXPECT_EQ(Cells(shown, 0, 0, 14), c.cells);
        EXPECT_EQ(shown.At(PositionIndicator::ColonCell, 0).ch, ':');
    }
    // The point holds the column first and counts from 0, while the text shows the line first and
    // counts from 1.
    EXPECT_EQ(PositionIndicator::PositionText({9, 99}), " 100:10 ");
}

class EditorWindowTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ResetWindowNumbering();
    }
    // The link points into a window of the test that is ending, so it must not reach the next one.
    void TearDown() override {
        ClipboardLink = nullptr;
        ResetWindowNumbering();
    }

    // A window put on the desktop and counted, as the shell opens one.
    EditorWindow* Open(const std::string& name, uint16_t number, Rect bounds = Rect(0, 0, 40, 12)) {
        auto* window = new EditorWindow(bounds, name, number);
        app.DesktopView()->Add(window);
        // Building a window does not count it. The opener has to, because closing takes one off
        // the count.
        CountEditorWindow();
        return window;
    }
    // The clipboard's hidden window, number 0.
    EditorWindow* OpenClipboard() {
        // The window has the same empty name as an untitled one. The link to its editor is what
        // marks it as the clipboard's.
        EditorWindow* window = Open("", 0);
        window->Hide();
        ClipboardLink = window->EditorPane;
        return window;
    }
    // Compares addresses only and does not look into the view, so a pointer to a window that has
    // already been closed may be passed.
    bool OnDesktop(View* view) const {
        const auto& children = app.DesktopView()->Children();
        return std::find(children.begin(), children.end(), view) != children.end();
    }
    // The command goes straight to the window, so closing does not depend on which window is
    // active. Afterwards the pointer may be stale.
    static void Close(EditorWindow* window) {
        Event close = Event::MakeCommand(cmd::Close, window);
        window->OnEvent(close);
    }

    ScratchDirectory dir;
    HookRecorder hook;
};

TEST_F(EditorWindowTest, Layout) {
    EditorWindow window(Rect(0, 0, 40, 12), "", 3);
    FileEditor* editor = window.EditorPane;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Bounds(), window.Interior());
    ASSERT_NE(editor->HorizontalBar, nullptr);
    ASSERT_NE(editor->VerticalBar, nullptr);
    ASSERT_NE(editor->IndicatorView, nullptr);
    // Both companions share the bottom frame line, row 11: the indicator takes columns 2 to 15,
    // the bar 18 to 37. The vertical bar takes the right frame line between the corners.
    EXPECT_EQ(editor->HorizontalBar->Bounds(), Rect(18, 11, 38, 12));
    EXPECT_EQ(editor->VerticalBar->Bounds(), Rect(39, 1, 40, 11));
    EXPECT_EQ(editor->IndicatorView->Bounds(), Rect(2, 11, 16, 12));
    // The window is not on the desktop and has not been active, so its companions are still
    // hidden.
    EXPECT_FALSE(editor->HorizontalBar->Visible());
    EXPECT_FALSE(editor->VerticalBar->Visible());
    EXPECT_FALSE(editor->IndicatorView->Visible());
    EXPECT_EQ(window.Number(), 3);
    EXPECT_NE(window.options & opt::Tileable, 0);

    Point min, max;
    window.MinMaxSize(min, max);
    EXPECT_EQ(min.x, 23);
    EXPECT_EQ(min.y, Window::MinHeight);

    // The indicator keeps to the bottom line when the window grows.
    window.SetBounds(Rect(0, 0, 50, 20));
    EXPECT_EQ(editor->IndicatorView->Bounds(), Rect(2, 19, 16, 20));
    EXPECT_EQ(editor->Bounds(), window.Interior());
}

TEST_F(EditorWindowTest, ActiveWindowShowsItsBarsAndIndicator) {
    EditorWindow* window = Open("", 1);
    app.Redraw();
    FileEditor* editor = window->EditorPane;
    EXPECT_TRUE(editor->IndicatorView->Visible());
    EXPECT_TRUE(editor->VerticalBar->Visible());
    // Bottom frame line: screen row 12, the indicator from column 2, its colon at 9.
    const ScreenBuffer& screen = driver.Screen();
    // The desktop starts on screen row 1, so the window's row 11 is screen row 12.
    EXPECT_EQ(Cells(screen, 12, 2, 16), std::string(5, Double) + " 1:1 " + std::string(4, Double));

    editor->InsertAtCaret("ab", false);
    app.Redraw();
    // Two characters put the caret in column 2, shown as 3. The mark replaces the first line
    // character and the text does not move.
    EXPECT_EQ(Cells(screen, 12, 2, 16),
              "\x0F" + std::string(4, Double) + " 1:3 " + std::string(4, Double));

    // Dragging changes only the line characters. The mark, the numbers and the colon keep their
    // cells.
    window->SetStateFlag(state::Dragging, true);
    app.Redraw();
    EXPECT_EQ(Cells(screen, 12, 2, 16),
              "\x0F" + std::string(4, Single) + " 1:3 " + std::string(4, Single));
    window->SetStateFlag(state::Dragging, false);
}

TEST_F(EditorWindowTest, TitlesSwitchTheFileCommands) {
    std::string path = dir.WriteFile("A.TXT", "text");
    EditorWindow* clipboard = OpenClipboard();
    EditorWindow* untitled = Open("", 1);
    EditorWindow* titled = Open(path, 2, Rect(0, 12, 60, 23));

    // Asking for a title also switches the file commands, so the order of these calls matters:
    // each loop checks the effect of the title requested just before it.
    EXPECT_EQ(clipboard->WindowTitle(), "Clipboard");
    for (uint16_t c : {cmTransliterate, cmViewFile, cmPrintFile}) EXPECT_FALSE(IsCommandEnabled(c));
    EXPECT_EQ(untitled->WindowTitle(), "Untitled");
    for (uint16_t c : {cmTransliterate, cmViewFile, cmPrintFile}) EXPECT_TRUE(IsCommandEnabled(c));
    EXPECT_EQ(titled->WindowTitle(), path);

    // The commands are off before the redraw, so finding them on later shows that drawing did it.
    // The clipboard window is hidden and is not drawn, so it cannot switch them off again.
    DisableCommands(CurrentFileCommands());
    app.Redraw();
    EXPECT_NE(RowText(driver.Screen(), 13).find(" " + path + " "), std::string::npos)
        << RowText(driver.Screen(), 13);
    EXPECT_NE(RowText(driver.Screen(), 1).find(" Untitled "), std::string::npos);
    EXPECT_TRUE(IsCommandEnabled(cmTransliterate)) << "drawing a file window's frame enables them";
}

TEST_F(EditorWindowTest, SaveAsRefreshesTheTitle) {
    // At 80 columns the window leaves room in its frame for the full path of the scratch file.
    EditorWindow* window = Open("", 1, Rect(0, 0, 80, 12));
    window->EditorPane->InsertAtCaret("x", false);
    std::string chosen = dir / "Named.txt";
    hook.answers = {cmButtonOk};
    hook.onRequest = [&](EditorRequest request, void* data) {
        // The name travels back through data: the hook overwrites the string it points to, and the
        // OK answer makes the editor accept it.
        if (request == reqSaveAsName) *static_cast<std::string*>(data) = chosen;
    };
    Event saveAs = Event::MakeCommand(cmSaveFileAs);
    window->OnEvent(saveAs);
    EXPECT_EQ(window->EditorPane->FilePath, chosen);
    app.Redraw();
    EXPECT_NE(RowText(driver.Screen(), 1).find(chosen), std::string::npos)
        << RowText(driver.Screen(), 1);

    Event refresh = Event::MakeBroadcast(cmRefreshTitle);
    window->OnEvent(refresh);
    EXPECT_EQ(refresh.what, evt::Nothing) << "the window takes the broadcast";
}

TEST_F(EditorWindowTest, ClosingTheClipboardOnlyHidesIt) {
    EditorWindow* clipboard = OpenClipboard();
    clipboard->Show();
    clipboard->Select();
    Close(clipboard);
    EXPECT_TRUE(OnDesktop(clipboard));
    EXPECT_FALSE(clipboard->Visible());
    // The clipboard's window was counted when it was opened and still exists, so the count stays
    // at 1.
    EXPECT_EQ(EditorWindowCount(), 1);
}

TEST_F(EditorWindowTest, ARealCloseGivesTheNumberBack) {
    OpenClipboard();
    EditorWindow* first = Open("", TakeWindowNumber());
    EditorWindow* second = Open("", TakeWindowNumber());
    // The clipboard's window counts as well, although it holds number 0: one clipboard and two
    // numbered windows.
    EXPECT_EQ(EditorWindowCount(), 3);

    Close(first);
    EXPECT_FALSE(OnDesktop(first));
    EXPECT_EQ(EditorWindowCount(), 2);
    // The first window was unmodified, so it closed without a question. Number 1 is kept as free
    // because 2 is still in use above it.
    EXPECT_EQ(FreeWindowNumbers(), std::vector<uint16_t>{1});

    // A modified window whose question is cancelled stays, with its number.
    second->EditorPane->InsertAtCaret("x", false);
    hook.answers = {cmButtonCancel};
    Close(second);
    EXPECT_TRUE(OnDesktop(second));
    EXPECT_EQ(second->Number(), 2);
    EXPECT_EQ(EditorWindowCount(), 2);
    EXPECT_EQ(FreeWindowNumbers(), std::vector<uint16_t>{1});
    EXPECT_EQ(hook.requests, std::vector<EditorRequest>{reqSaveUntitled});

    // No: the last numbered window goes and the numbering starts again.
    hook.answers = {cmButtonNo};
    // The cancelled close used up one answer and left next at 1. Without the reset the one-entry
    // list would count as exhausted and the hook would give its fallback instead of No.
    hook.next = 0;
    // Switched on so that the last check shows the closing itself turned them off, now that only
    // the clipboard's window is left.
    EnableCommands(CurrentFileCommands());
    Close(second);
    EXPECT_FALSE(OnDesktop(second));
    EXPECT_EQ(EditorWindowCount(), 1);
    // With no numbered window left, the free list is emptied too. Number 1 is not kept as a
    // returned number, since counting starts from the beginning.
    EXPECT_EQ(HighestWindowNumber(), 0);
    EXPECT_TRUE(FreeWindowNumbers().empty());
    EXPECT_FALSE(IsCommandEnabled(cmTransliterate));
}

}  // namespace
}  // namespace atrel::testing
