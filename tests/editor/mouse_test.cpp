// The mouse in an editor window on a running application: a press places the caret, a drag
// selects, Shift extends, a double click selects whole lines, and holding the button outside
// the view scrolls it.

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_view.h"
#include "editor_text.h"
#include "framework/core/clock.h"
#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/terminal/headless_driver.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/window.h"
#include "platform/shift_state.h"

namespace atrel::testing {
namespace {

class MouseApp : public Application {
  public:
    explicit MouseApp(Driver& driver) : Application(driver) { Initialise(); }
};

class EditorMouse : public ::testing::Test {
  protected:
    void SetUp() override {
        shift::WriteWord(0);
        InstallClock(&clock);
        auto* window = new Window(Rect(0, 0, 30, 8), "mouse", 0);
        app.DesktopView()->Add(window);
        editor =
            new EditorView(window->Interior(), nullptr, nullptr, nullptr, 0, BufferKind::Growing);
        window->Add(editor);
        std::string text;
        for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "\r\n";
        LoadText(*editor, text);
    }
    void TearDown() override {
        InstallClock(nullptr);
        shift::ClearInferred();
        shift::WriteWord(0);
    }

    void RunUntilQuit() {
        driver.PushCheckpoint([this] { app.PostEvent(Event::MakeCommand(cmd::Quit)); });
        EXPECT_NO_THROW(app.Run());
    }

    // Screen position of a cell of the editor.
    Point At(int column, int row) const { return editor->ToGlobal({column, row}); }
    void Press(Point p, uint16_t modifiers = 0) {
        driver.PushMouse(InputEvent::Kind::MouseButton, p.x, p.y, mb::Left, modifiers);
    }
    void Release(Point p) { driver.PushMouse(InputEvent::Kind::MouseButton, p.x, p.y, 0); }
    void Drag(Point p) { driver.PushMouse(InputEvent::Kind::MouseMove, p.x, p.y, mb::Left); }
    void Expect(std::string want) {
        driver.PushCheckpoint([this, want] {
            EXPECT_EQ(editor->TextBetween(editor->SelectionStart, editor->SelectionEnd), want);
        });
    }
    void ExpectCaret(uint16_t offset) {
        driver.PushCheckpoint([this, offset] { EXPECT_EQ(editor->CaretOffset, offset); });
    }

    FakeClock clock;
    HeadlessDriver driver;
    MouseApp app{driver};
    EditorView* editor = nullptr;
};

// A press whose release never arrives: the typed keys end the drag and reach the editor.
TEST_F(EditorMouse, KeysAfterALostReleaseAreTyped) {
    Press(At(0, 1));
    Drag(At(2, 1));
    driver.PushText("ab");
    driver.PushCheckpoint([this] { EXPECT_EQ(editor->TextBetween(8, 14), "abne 1"); });
    RunUntilQuit();
}

TEST_F(EditorMouse, PressPlacesTheCaretAndDraggingSelects) {
    Press(At(3, 1));
    Release(At(3, 1));
    ExpectCaret(8 + 3);  // "line 0\r\n" is 8 bytes
    Press(At(1, 0));
    Drag(At(2, 1));
    Drag(At(4, 2));
    Release(At(4, 2));
    Expect("ine 0\r\nline 1\r\nline");
    ExpectCaret(16 + 4);
    Press(At(6, 0), shift::LeftShift);  // Shift extends from the same anchor
    Release(At(6, 0));
    Expect("ine 0");
    ExpectCaret(6);
    RunUntilQuit();
}

TEST_F(EditorMouse, DoubleClickSelectsWholeLinesAndDraggingExtendsThem) {
    Press(At(2, 2));
    Release(At(2, 2));
    Press(At(2, 2));
    Expect("line 2\r\n");
    // The anchor is the end away from the caret, the start of line 2: going up selects
    // the lines from there.
    Drag(At(0, 1));
    Expect("line 1\r\n");
    Drag(At(3, 0));
    Release(At(3, 0));
    Expect("line 0\r\nline 1\r\n");
    ExpectCaret(0);
    RunUntilQuit();
}

TEST_F(EditorMouse, HoldingTheButtonBelowTheViewScrollsLineByLine) {
    Press(At(0, 0));
    Drag(At(0, 7));  // below the six rows of the view
    driver.PushCheckpoint([this] { clock.Advance(450); }).PushIdle();
    driver.PushCheckpoint([this] { clock.Advance(60); }).PushIdle();
    driver.PushCheckpoint([this] {
        EXPECT_EQ(editor->ScrollOffset.y, 2);
        EXPECT_EQ(editor->CaretPosition.y, 7);
    });
    Release(At(0, 7));
    RunUntilQuit();
}

}  // namespace
}  // namespace atrel::testing
