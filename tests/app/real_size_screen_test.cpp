// The program at the terminal's own size: bars, clock and free-memory count placed from the
// real width and height, dialogs opened inside the desktop, windows brought back in after a
// shrink or a desktop file from a larger screen, and Tile keeping the editor's minimum width.

#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "editor/editor_window.h"
#include "framework/views/desktop.h"
#include "program/commands.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class RealSizeScreen : public ShellHarness {
  protected:
    Desktop* Desk() { return App().DesktopView(); }
    // True when `r` (desktop coordinates) lies inside the desktop.
    bool InsideDesktop(const Rect& r) {
        Rect d = Desk()->Extent();
        return r.a.x >= 0 && r.a.y >= 0 && r.b.x <= d.b.x && r.b.y <= d.b.y;
    }
};

TEST_F(RealSizeScreen, BarsClockAndMemoryCountFollowTheTerminal) {
    for (Point size : {Point{80, 24}, Point{100, 30}, Point{60, 20}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Script().SetSize(size);
        Start();
        Keys({key::Enter});
        Check([&] {
            const int w = size.x, h = size.y;
            EXPECT_THAT(Row(0), HasSubstr("File"));
            EXPECT_TRUE(std::regex_match(Row(0).substr(static_cast<size_t>(w - 9)),
                                         std::regex(" ?\\d?\\d:\\d\\d:\\d\\d ?")))
                << "[" << Row(0) << "]";
            EXPECT_THAT(Row(h - 1), StartsWith(" Alt-X Exit \xB3 F1 Help"));
            // The free-memory count ends one column before the right edge; at 60 columns
            // it gives way to the keys it would cover.
            std::string memory = Row(h - 1).substr(static_cast<size_t>(w - 10), 9);
            EXPECT_EQ(std::regex_search(memory, std::regex("\\d")), w != 60)
                << "[" << memory << "]";
            EXPECT_EQ(Row(h - 1)[static_cast<size_t>(w - 1)], ' ');
            EXPECT_EQ(Desk()->Bounds(), Rect(0, 1, w, h - 1));
        });
        QuitScript();
        Run();
        TearDown();
        SetUp();
    }
}

TEST_F(RealSizeScreen, DialogsOpenInsideASmallDesktop) {
    Script().SetSize({60, 20});
    Start();
    Keys({key::Enter, key::F3});  // Open a file
    Check([&] {
        View* dialog = Desk()->Current();
        ASSERT_NE(dialog, nullptr);
        Rect b = dialog->Bounds();
        EXPECT_GE(FindRow("Open a file"), 1) << ScreenText();
        EXPECT_TRUE(InsideDesktop(b) || (b.a.y == 0 && b.b.x <= 60)) << ScreenText();
    });
    Script().PushResize(50, 16);  // shrinks while the dialog runs
    Check([&] {
        View* dialog = Desk()->Current();
        Rect b = dialog->Bounds();
        // Wider or taller than the desktop: its top-left corner and title stay in view.
        EXPECT_TRUE(InsideDesktop(b) || (b.a.x == 0 && b.a.y == 0)) << b.a.x << "," << b.a.y;
        EXPECT_GE(FindRow("Open a file"), 1) << ScreenText();
    });
    Keys({key::Esc});
    QuitScript();
    Run();
}

TEST_F(RealSizeScreen, ADialogKeepsItsSizeThroughAShrinkAndGrow) {
    Start();
    Keys({key::Enter, key::AltF, 'n', key::AltF2});  // Save file as
    Rect before;
    Check([&] { before = Desk()->Current()->Bounds(); });
    Script().PushResize(40, 12);
    Script().PushResize(80, 24);
    Check([&] {
        View* dialog = Desk()->Current();
        EXPECT_EQ(dialog->Size(), before.Size()) << ScreenText();
        EXPECT_TRUE(InsideDesktop(dialog->Bounds())) << ScreenText();
        // Its controls are where they were: the name line two rows under the frame's top.
        int top = FindRow("Save file as");
        ASSERT_GE(top, 1) << ScreenText();
        EXPECT_THAT(Row(top + 3), HasSubstr("*.txt")) << ScreenText();
    });
    Keys({key::Esc});
    QuitScript();
    Run();
}

TEST_F(RealSizeScreen, UnzoomingAfterAShrinkStaysInside) {
    Script().SetSize({100, 30});
    Start();
    Keys({key::Enter, key::AltF, 'n', key::F5});  // zoomed at 100x30
    Script().PushResize(60, 20);
    Keys({key::F5});
    Check([&] {
        Rect b = Desk()->Current()->Bounds();
        EXPECT_TRUE(InsideDesktop(b)) << b.a.x << "," << b.a.y << " " << b.b.x << "," << b.b.y;
        EXPECT_GE(FindRow("Untitled"), 1) << ScreenText();
    });
    QuitScript();
    Run();
}

TEST_F(RealSizeScreen, AnOpenMenuStaysOnTheScreenThroughAShrink) {
    Start();
    Keys({key::Enter, key::AltF, 'n', key::AltO});
    Script().PushResize(60, 20);
    Check([&] {
        int row = FindRow("Alt-M");
        ASSERT_GE(row, 1) << ScreenText();
        // The box's right border is the last column, not cut off past the edge.
        EXPECT_EQ(Row(row).back(), '\xB3') << ScreenText();
    });
    Keys({key::Esc});
    QuitScript();
    Run();
}

TEST_F(RealSizeScreen, AWindowComesBackInsideAfterAShrink) {
    Script().SetSize({100, 30});
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Check([&] { Desk()->Current()->SetBounds(Rect(70, 18, 100, 28)); });
    Script().PushResize(60, 20);
    Check([&] {
        Rect b = Desk()->Current()->Bounds();
        EXPECT_TRUE(InsideDesktop(b)) << b.a.x << "," << b.a.y << " " << b.b.x << "," << b.b.y;
        EXPECT_GE(b.Width(), EditorWindow::MinEditorWidth);
        EXPECT_GE(FindRow("Untitled"), 1) << ScreenText();
    });
    QuitScript();
    Run();
}

TEST_F(RealSizeScreen, TileKeepsTheEditorsMinimumAndCascadesTheRest) {
    Script().SetSize({60, 20});
    Start();
    Keys({key::Enter});
    for (int i = 0; i < 8; ++i) Keys({key::AltF, 'n'});
    Check([&] { App().PostEvent(Event::MakeCommand(cmTileWindows)); });
    Script().PushIdle();
    Check([&] {
        std::set<int> columns;
        int windows = 0;
        for (View* v : Desk()->Children()) {
            auto* w = dynamic_cast<EditorWindow*>(v);
            if (w == nullptr || !w->Visible()) continue;
            ++windows;
            EXPECT_GE(w->Bounds().Width(), EditorWindow::MinEditorWidth);
            EXPECT_TRUE(InsideDesktop(w->Bounds()));
            if (w->Bounds().Width() == 30) columns.insert(w->Bounds().a.x);
        }
        EXPECT_EQ(windows, 8);
        EXPECT_EQ(columns, (std::set<int>{0, 30})) << "two columns of 30 fit\n" << ScreenText();
        // The front-most window got a tile: it is not one of the cascaded ones behind.
        EXPECT_EQ(Desk()->Current()->Bounds().Width(), 30);
    });
    QuitScript();
    Run();
}

TEST_F(RealSizeScreen, ADesktopFromAWiderScreenLoadsInside) {
    Script().SetSize({120, 25});
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Check([&] {
        Desk()->Current()->SetBounds(Rect(90, 5, 120, 20));
        App().PostEvent(Event::MakeCommand(cmSaveDesktop));
    });
    QuitScript();
    Run();
    // A new run on a narrower terminal loads Atrel.DSK at start-up.
    Script().SetSize({80, 24});
    Start();
    Keys({key::Enter});
    Check([&] {
        View* w = Desk()->Current();
        ASSERT_NE(dynamic_cast<EditorWindow*>(w), nullptr) << ScreenText();
        EXPECT_TRUE(InsideDesktop(w->Bounds())) << w->Bounds().a.x << "," << w->Bounds().b.x;
    });
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing
