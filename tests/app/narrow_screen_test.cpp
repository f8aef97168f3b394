// The program on narrow and short terminals: the clock and the free-memory count give way
// to the menu titles and the status keys, the menu bar closes up when its titles do not
// fit, and at 80 columns and wider the two bars look as they always did.

#include <gmock/gmock.h>

#include <regex>

#include "framework/views/desktop.h"
#include "framework/views/menu.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kDesktopKeys = " Alt-X Exit \xB3 F1 Help F2 Save F3 Open F8 View F10  Menu";
const char* const kTitles[] = {"\xF0", "File", "Edit", "Atrel", "Window", "Options", "Desktop"};

class NarrowScreen : public ShellHarness {
  protected:
    Desktop* Desk() { return App().DesktopView(); }
    void Click(int x, int y) {
        Script().PushMouse(InputEvent::Kind::MouseButton, x, y, mb::Left);
        Script().PushMouse(InputEvent::Kind::MouseButton, x, y, 0);
    }
    static bool HasClock(const std::string& text) {
        return std::regex_search(text, std::regex("\\d\\d:\\d\\d:\\d\\d"));
    }
    static bool HasCount(const std::string& text) {
        return std::regex_search(text, std::regex("\\d{4,}"));
    }
};

TEST_F(NarrowScreen, ClockAndCountGiveWayToTitlesAndKeys) {
    struct Case {
        Point size;
        bool clock, count;
        size_t keys;  // how much of the desktop's keys shows: whole items only
    };
    // The titles end at column 49 (48 with the compact bar), the desktop's keys at 56.
    const size_t all = kDesktopKeys.size(), toF3 = kDesktopKeys.find(" F8");
    const Case cases[] = {
        {{40, 12}, false, false, toF3}, {{44, 14}, false, false, toF3},
        {{57, 20}, false, false, all},  {{58, 20}, true, false, all},
        {{60, 20}, true, false, all},   {{66, 20}, true, true, all},
        {{80, 24}, true, true, all},    {{132, 43}, true, true, all},
    };
    for (const Case& c : cases) {
        const int w = c.size.x, h = c.size.y;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Script().SetSize(c.size);
        Start();
        Keys({key::Enter});
        Check([&] {
            const std::string bar = Row(0), status = Row(h - 1);
            size_t from = 0;
            for (const char* title : kTitles) {
                size_t at = bar.find(title, from);
                EXPECT_NE(at, std::string::npos) << title << " in [" << bar << "]";
                if (at != std::string::npos) from = at + 1;
            }
            EXPECT_EQ(HasClock(bar), c.clock) << "[" << bar << "]";
            if (c.clock) {
                EXPECT_TRUE(HasClock(bar.substr(static_cast<size_t>(w - 9))));
            }
            // Every key that fits the row is there, whole, with nothing drawn over it.
            EXPECT_EQ(status.substr(0, c.keys), kDesktopKeys.substr(0, c.keys))
                << "[" << status << "]";
            if (!c.count) {
                EXPECT_EQ(status.find_first_not_of(' ', c.keys), std::string::npos)
                    << "[" << status << "]";
            }
            EXPECT_EQ(HasCount(status), c.count) << "[" << status << "]";
        });
        QuitScript();
        Run();
        TearDown();
        SetUp();
    }
}

TEST_F(NarrowScreen, AHintStopsBeforeTheCount) {
    for (Point size : {Point{44, 14}, Point{80, 25}, Point{132, 43}}) {
        const int w = size.x, h = size.y;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Script().SetSize(size);
        Start();
        // The Edit title highlighted, its box closed: a hint longer than any row here.
        Keys({key::Enter, key::F10, key::Right, key::Right});
        Check([&] {
            const std::string hint = "This menu contains Cut/Paste and Search/Replace features";
            std::string status = Row(h - 1);
            const std::string lead = " F1 Help \x18\x19\x1A\x1B: Move \xB3 ";
            ASSERT_THAT(status, StartsWith(lead));
            const size_t room = static_cast<size_t>(w - 10) - lead.size();
            std::string shown = hint.substr(0, room);
            shown.resize(room, ' ');
            EXPECT_EQ(status.substr(lead.size(), room), shown);
            EXPECT_TRUE(
                std::regex_match(status.substr(static_cast<size_t>(w - 10)), std::regex(" +\\d+ ")))
                << "[" << status << "]";
        });
        Keys({key::Esc});
        QuitScript();
        Run();
        TearDown();
        SetUp();
    }
}

TEST_F(NarrowScreen, TheCountComesBackWhenTheKeysLeaveRoom) {
    Script().SetSize({60, 20});
    Start();
    Keys({key::Enter});
    Check([&] { EXPECT_FALSE(HasCount(Row(19))) << Row(19); });
    Keys({key::AltF});  // the menus' keys are short
    Check([&] { EXPECT_TRUE(HasCount(Row(19))) << Row(19); });
    Keys({key::Esc, key::Esc});
    Script().PushResize(44, 14);  // the clock goes with the room for it, and comes back
    Check([&] { EXPECT_FALSE(HasClock(Row(0))) << Row(0); });
    Script().PushResize(80, 25);
    Check([&] {
        EXPECT_TRUE(HasClock(Row(0).substr(71))) << Row(0);
        EXPECT_TRUE(HasCount(Row(24).substr(70, 9))) << Row(24);
    });
    QuitScript();
    Run();
}

TEST_F(NarrowScreen, TheCompactBarOpensEveryTitleByClick) {
    Script().SetSize({40, 12});
    Start();
    Keys({key::Enter});
    Check([&] { EXPECT_EQ(Row(0), "\xF0 File Edit Atrel Window Options Desktop"); });
    // Desktop's last letter is in the last column; the blank between two titles opens the
    // one before it.
    Click(39, 0);
    Check([&] { EXPECT_GE(FindRow("Open Desktop..."), 1) << ScreenText(); });
    Keys({key::Esc, key::Esc});
    Click(6, 0);
    Check([&] {
        EXPECT_GE(FindRow("Retrieve..."), 1) << ScreenText();
        // The highlight covers the title and the blanks either side of it.
        EXPECT_EQ(App().MenuBarView()->TitleRect(1), Rect(1, 0, 7, 1));
    });
    Keys({key::Esc, key::Esc});
    QuitScript();
    Run();
}

TEST_F(NarrowScreen, AMenuTallerThanTheScreenScrolls) {
    Script().SetSize({40, 12});
    Start();
    Keys({key::Enter, key::AltF});
    Check([&] {
        // Rows 1 to 10 only: the menu bar and the status line's hint stay in view.
        EXPECT_THAT(Row(1), StartsWith("\xDA\xC4"));
        EXPECT_THAT(Row(10), StartsWith("\xC0\xC4"));
        EXPECT_THAT(Row(10), HasSubstr("\x19"));
        EXPECT_EQ(FindRow("Exit"), -1);
        EXPECT_THAT(Row(11), HasSubstr("Create a"));
    });
    Keys({key::Up});  // wraps to Exit, which scrolls into view
    Check([&] {
        EXPECT_EQ(FindRow("Exit"), 9) << ScreenText();
        EXPECT_EQ(FindRow("New "), -1) << ScreenText();
        EXPECT_THAT(Row(1), HasSubstr("\x18"));
        EXPECT_THAT(Row(11), HasSubstr("Exit"));
    });
    Keys({key::Home});
    Check([&] { EXPECT_EQ(FindRow("New "), 2) << ScreenText(); });
    // A press on the bottom frame brings the next entry below into view (held, the button
    // repeats); a click then chooses from what shows.
    Click(5, 10);
    Check([&] {
        EXPECT_EQ(FindRow("Close all"), 9) << ScreenText();
        EXPECT_EQ(FindRow("New "), -1) << ScreenText();
    });
    Click(5, 2);  // Open...
    Check([&] { EXPECT_GE(FindRow("Open a file"), 1) << ScreenText(); });
    Keys({key::Esc});
    QuitScript();
    Run();
}

TEST_F(NarrowScreen, AnOpenMenuIsCutToAShrunkScreen) {
    Start();
    Keys({key::Enter, key::AltE, key::End});  // Show Clipboard, the last entry
    Script().PushResize(40, 12);
    Check([&] {
        EXPECT_THAT(Row(10), HasSubstr("\xC0\xC4")) << ScreenText();
        EXPECT_EQ(FindRow("Show Clipboard"), 9) << ScreenText();
    });
    Keys({key::Esc, key::Esc});
    QuitScript();
    Run();
}

TEST_F(NarrowScreen, TabBringsEveryControlOfALargeDialogIntoView) {
    struct Case {
        const char* name;
        std::vector<uint16_t> open;
    };
    const Case dialogs[] = {
        {"Output Options", {key::AltO, 'o'}},
        {"Open a file", {key::F3}},
        {"Start Up Options", {key::AltO, 'i'}},
    };
    for (Point size : {Point{40, 12}, Point{80, 25}}) {
        for (const Case& d : dialogs) {
            SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(size.x));
            Script().SetSize(size);
            Start();
            Keys({key::Enter});
            for (uint16_t k : d.open) Keys({k});
            Rect first;
            Check([&] { first = Desk()->Current()->Bounds(); });
            for (int i = 0; i < 12; ++i) {
                Keys({key::Tab});
                Check([&] {
                    auto* dialog = dynamic_cast<Group*>(Desk()->Current());
                    ASSERT_NE(dialog, nullptr);
                    Rect b = dialog->Bounds();
                    if (size.x == 80) {
                        EXPECT_EQ(b, first) << "a dialog that fits stays put";
                        return;
                    }
                    Rect c = dialog->Current()->Bounds().Moved(b.a.x, b.a.y);
                    Rect area = Desk()->Extent();
                    // In view, or from its top left when it is larger than the desktop.
                    EXPECT_TRUE(c.a.x >= 0 && c.a.y >= 0 && (c.b.x <= area.b.x || c.a.x == 0) &&
                                (c.b.y <= area.b.y || c.a.y == 0))
                        << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y << "\n"
                        << ScreenText();
                    // The dialog still fills the desktop: no strip of the desktop shows.
                    EXPECT_TRUE(b.a.x <= 0 && b.a.y <= 0) << ScreenText();
                    EXPECT_TRUE(b.b.x >= std::min(area.b.x, b.Width()) &&
                                b.b.y >= std::min(area.b.y, b.Height()))
                        << ScreenText();
                });
            }
            Keys({key::Esc});
            QuitScript();
            Run();
            TearDown();
            SetUp();
        }
    }
}

TEST_F(NarrowScreen, EightyColumnBarsAreUnchanged) {
    Script().SetSize({80, 25});
    Start();
    Keys({key::Enter});
    Check([&] {
        EXPECT_THAT(Row(0), StartsWith("  \xF0  File  Edit  Atrel  Window  Options  Desktop  "));
        EXPECT_EQ(Row(24).substr(0, 70), kDesktopKeys + std::string(70 - kDesktopKeys.size(), ' '));
        EXPECT_TRUE(std::regex_match(Row(24).substr(70), std::regex(" +\\d+ "))) << Row(24);
    });
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing

namespace atrel::testing {
namespace {

// The column of the first cell of `text` in row `y`, or -1.
int ColumnOf(const std::string& row, const std::string& text) {
    size_t at = row.find(text);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// What a small terminal made of an open menu, a pop-up or a dialog is undone when it grows:
// each shows whole and where it belongs again, not cut, scrolled or pushed to the corner.
TEST_F(NarrowScreen, MenusAndDialogsTakeTheirOwnPlaceAgainWhenTheScreenGrows) {
    Script().SetSize({40, 12});
    Start();
    Keys({key::Enter, key::AltF, key::Up});  // cut to ten rows, scrolled down to Exit
    Script().PushResize(80, 24);
    Check([&] {
        EXPECT_EQ(FindRow("New "), 2) << ScreenText();
        EXPECT_GT(FindRow("Exit"), 2) << ScreenText();
        const int bottom = FindRow("Exit") + 1;
        EXPECT_THAT(Row(1), Not(HasSubstr("\x18"))) << ScreenText();
        EXPECT_THAT(Row(bottom), HasSubstr("\xC0\xC4")) << ScreenText();
        EXPECT_THAT(Row(bottom), Not(HasSubstr("\x19"))) << ScreenText();
    });
    Keys({key::Esc, key::Esc});
    Script().PushResize(40, 12);
    // The local menu of an editor, opened where there is no room for it.
    Keys({key::AltF, 'n'});
    Script().PushMouse(InputEvent::Kind::MouseButton, 20, 6, mb::Middle);
    Script().PushMouse(InputEvent::Kind::MouseButton, 20, 6, 0);
    Check([&] {
        EXPECT_GE(FindRow("Cut "), 0) << ScreenText();
        EXPECT_EQ(FindRow("View File"), -1) << ScreenText();
    });
    Script().PushResize(80, 24);
    Check([&] {
        const int first = FindRow("Transliterate File") - 2;
        EXPECT_GE(FindRow("View File"), 0) << ScreenText();
        EXPECT_GE(FindRow("Cut"), 0) << ScreenText();
        EXPECT_THAT(Row(first < 0 ? 0 : first), Not(HasSubstr("\x18"))) << ScreenText();
    });
    Keys({key::Esc});
    // A dialog moved into the corner of a small screen is centred again.
    Script().PushResize(40, 12);
    Keys({key::AltC});
    int width = 0;
    Script().PushResize(80, 24);
    Check([&] {
        const int top = FindRow("Colors");
        ASSERT_GE(top, 1) << ScreenText();
        const int left = ColumnOf(Row(top), "\xC9");
        width = static_cast<int>(Row(top).rfind('\xBB')) - left + 1;
        EXPECT_EQ(left, (80 - width) / 2) << ScreenText();
    });
    Keys({key::Esc});
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing
