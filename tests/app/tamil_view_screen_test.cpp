// The Tamil view and word choices in the running program: the view's rows after typing,
// scrolling and switching windows, its marks for words the word list lacks, its one line
// without a UTF-8 locale; a word choice, its Undo and Esc; a desktop saved with the view
// and loaded again.

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <unordered_set>

#include "app/tamil_reading.h"
#include "app/tamil_view.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/views/desktop.h"
#include "program/commands.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;

class TamilViewScreen : public ShellHarness {
  protected:
    void SetUp() override {
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        unsetenv("ATREL_SCHEME");
        SetTamilWordListForTests(&words_);
        ShellHarness::SetUp();
    }
    void TearDown() override {
        ShellHarness::TearDown();
        SetTamilWordListForTests(nullptr);
        SetInformalModelForTests("");
        unsetenv("ATREL_SCHEME");
    }
    // The view's rows (inside its frame), as UTF-8 with the blanks after them dropped.
    std::vector<std::string> ViewRows() {
        std::vector<std::string> rows;
        TamilViewWindow* window = FindTamilViewWindow(*App().DesktopView());
        if (window == nullptr) return rows;
        const Rect r = window->Pane()->Extent();
        const Point at = window->Pane()->ToGlobal({0, 0});
        for (int y = 0; y < r.Height(); ++y) {
            ScreenBuffer row(r.Width(), 1);
            for (int x = 0; x < r.Width(); ++x) row.At(x, 0) = Script().Shown().At(at.x + x, at.y + y);
            std::string text = row.RowUtf8(0);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            rows.push_back(text);
        }
        return rows;
    }
    std::string AllRows() {
        std::string all;
        for (const std::string& r : ViewRows()) all += "[" + r + "]\n";
        return all;
    }
    FileEditor* Front() {
        auto* window = dynamic_cast<EditorWindow*>(App().DesktopView()->Current());
        return window != nullptr ? window->EditorPane : nullptr;
    }
    void Post(uint16_t command) {
        Check([this, command] { App().PostCommand(command); });
    }
    std::unordered_set<std::string> words_{"வணக்கம்", "தமிழ்"};
};

TEST_F(TamilViewScreen, TheViewFollowsTypingScrollingAndSwitchingWindows) {
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Script().PushText("vaNakkam thamizh");
    Keys({key::ShiftF8});
    Check([&] {
        std::vector<std::string> rows = ViewRows();
        ASSERT_FALSE(rows.empty()) << ScreenText();
        EXPECT_EQ(rows[0], "வணக்கம் தமிழ்") << AllRows();
        EXPECT_NE(Front(), nullptr) << "the editor keeps the focus";
    });
    // Typing shows at once, and a word the list lacks takes the highlight.
    Script().PushText(" naaTu");
    Check([&] {
        std::vector<std::string> rows = ViewRows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], "வணக்கம் தமிழ் நாடு") << AllRows();
        TamilViewWindow* window = FindTamilViewWindow(*App().DesktopView());
        const Point at = window->Pane()->ToGlobal({0, 0});
        const uint8_t known = AttrAt(at.x, at.y);
        // வணக்கம் takes 7 columns, the blank one, தமிழ் 5, the blank one: நாடு at 14.
        EXPECT_NE(AttrAt(at.x + 14, at.y), known) << "நாடு is not in the list";
        EXPECT_EQ(AttrAt(at.x + 8, at.y), known);
    });
    // Scrolling: many lines. The view, shorter than the editor, ends with the caret's line;
    // scrolled up with the caret on its top line, it starts with the editor's top line.
    for (int i = 0; i < 30; ++i) {
        Keys({key::Enter});
        Script().PushText("vari " + std::to_string(i));
    }
    Check([&] {
        FileEditor* editor = Front();
        ASSERT_NE(editor, nullptr);
        EXPECT_GT(editor->ScrollOffset.y, 0);
        const std::vector<std::string> rows = ViewRows();
        EXPECT_EQ(rows.back(), "வரி 29") << AllRows();
        EXPECT_EQ(rows.front(), "வரி " + std::to_string(30 - static_cast<int>(rows.size())))
            << AllRows();
    });
    Keys({key::PgUp});
    Check([&] {
        FileEditor* editor = Front();
        const int top = editor->ScrollOffset.y;
        ASSERT_LE(editor->CaretPosition.y - top, static_cast<int>(ViewRows().size()));
        EXPECT_EQ(ViewRows().at(0), "வரி " + std::to_string(top - 1)) << AllRows();
    });
    Keys({key::CtrlHome});
    Check([&] { EXPECT_EQ(ViewRows().at(0), "வணக்கம் தமிழ் நாடு") << AllRows(); });
    // A resize lays the view out anew; its rows are read again before the next wait, not
    // at the clock's next second.
    Script().PushResize(100, 30);
    Check([&] { EXPECT_EQ(ViewRows().at(0), "வணக்கம் தமிழ் நாடு") << AllRows(); });
    Script().PushResize(80, 25);
    // Another window: the view follows it, and comes back with F6.
    Keys({key::AltF, 'n'});
    Script().PushText("kaN");
    Check([&] { EXPECT_EQ(ViewRows().at(0), "கண்") << AllRows(); });
    Keys({key::F6});
    Check([&] {
        // F6 may pass over the view itself: the view follows whichever editor is in front.
        EXPECT_THAT(AllRows(), ::testing::AnyOf(HasSubstr("[வணக்கம்"), HasSubstr("[கண்]")));
    });
    // Tile and Cascade arrange the editors above the view.
    Post(cmTileWindows);
    Check([&] {
        const int top = FindTamilViewWindow(*App().DesktopView())->Bounds().a.y;
        for (View* v : App().DesktopView()->Children()) {
            auto* w = dynamic_cast<EditorWindow*>(v);
            if (w != nullptr && w->Visible()) {
                EXPECT_LE(w->Bounds().b.y, top) << ScreenText();
            }
        }
    });
    Keys({key::ShiftF8});
    Check([&] { EXPECT_EQ(FindTamilViewWindow(*App().DesktopView()), nullptr); });
    // Opened and closed again, the editors it made room for get their bounds back.
    Check([&] { App().DesktopView()->Cascade(); });
    std::vector<Rect> before;
    Check([&] {
        for (View* v : App().DesktopView()->Children())
            if (dynamic_cast<EditorWindow*>(v) != nullptr && v->Visible()) before.push_back(v->Bounds());
    });
    Keys({key::ShiftF8});
    Check([&] {
        const int top = FindTamilViewWindow(*App().DesktopView())->Bounds().a.y;
        EXPECT_LE(Front() != nullptr ? Front()->Owner()->Bounds().b.y : 0, top);
    });
    Keys({key::ShiftF8});
    Check([&] {
        std::vector<Rect> after;
        for (View* v : App().DesktopView()->Children())
            if (dynamic_cast<EditorWindow*>(v) != nullptr && v->Visible()) after.push_back(v->Bounds());
        EXPECT_EQ(after, before);
    });
    Check([&] {
        for (View* v : App().DesktopView()->Children())
            if (auto* w = dynamic_cast<EditorWindow*>(v)) w->EditorPane->IsModified = false;
    });
    QuitScript();
    Run();
}

// Lines wider than the window: the view follows the editor's sideways scroll, each row from
// the first word the editor shows of its line, and keeps the caret's word in sight.
TEST_F(TamilViewScreen, TheViewFollowsTheEditorScrolledSideways) {
    std::string first, second, third;
    for (int i = 0; i < 40; ++i) first += "kaN" + std::to_string(i) + " ";
    for (int i = 0; i < 40; ++i) second += "vari" + std::to_string(i) + " ";
    // Each k is one column in the editor and two in the view: the words the editor shows
    // take more room than the view has, and the row starts late enough for the caret's word.
    for (int i = 0; i < 60; ++i) third += "k ";
    third += "maram";
    std::ofstream(ExeDir() + "wide.txt", std::ios::binary)
        << first << "\r\n" << second << "\r\n" << third << "\r\n";
    Start({ExeDir() + "wide.txt"});
    Keys({key::Enter, key::ShiftF8, key::Down, key::End});
    // The Tamil of the first word the editor shows (whole or in part) of a line.
    auto firstShown = [&](const std::string& line, const std::string& stem) {
        const int scrolled = Front()->ScrollOffset.x;
        int index = 0;
        for (size_t at = 0; at < line.size(); ++index) {
            const size_t end = line.find(' ', at);
            if (static_cast<int>(end) > scrolled) break;
            at = end + 1;
        }
        return stem + std::to_string(index);
    };
    Check([&] {
        ASSERT_NE(Front(), nullptr);
        ASSERT_GT(Front()->ScrollOffset.x, 0) << "the editor scrolled sideways";
        const std::vector<std::string> rows = ViewRows();
        ASSERT_GE(rows.size(), 2u) << AllRows();
        EXPECT_EQ(rows[0].rfind(firstShown(first, "கண்") + " ", 0), 0u) << AllRows();
        EXPECT_EQ(rows[1].rfind(firstShown(second, "வரி") + " ", 0), 0u) << AllRows();
        EXPECT_THAT(rows[1], HasSubstr("வரி39")) << "the caret's word";
    });
    // From column 1 to the end of the third line: the editor shows some 39 of its k's.
    Keys({key::Down, key::Home, key::End});
    Check([&] {
        ASSERT_LT(Front()->ScrollOffset.x, 60);
        const std::vector<std::string> rows = ViewRows();
        ASSERT_GE(rows.size(), 3u) << AllRows();
        EXPECT_THAT(rows[2], ::testing::EndsWith("க் மரம்")) << AllRows();
        EXPECT_EQ(rows[2].rfind("க் ", 0), 0u) << "words stay whole: " << AllRows();
    });
    // Back at column 1 every row starts with its line's start again.
    Keys({key::Home});
    Check([&] {
        ASSERT_EQ(Front()->ScrollOffset.x, 0);
        const std::vector<std::string> rows = ViewRows();
        EXPECT_EQ(rows[0].rfind("கண்0 கண்1 ", 0), 0u) << AllRows();
        EXPECT_EQ(rows[1].rfind("வரி0 வரி1 ", 0), 0u) << AllRows();
        EXPECT_EQ(rows[2].rfind("க் க் ", 0), 0u) << AllRows();
    });
    QuitScript();
    Run();
}

TEST_F(TamilViewScreen, WithoutAUtf8LocaleTheViewSaysSoInOneLine) {
    setenv("LANG", "C", 1);
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Script().PushText("thamizh");
    Post(cmTamilView);
    Check([&] {
        std::vector<std::string> rows = ViewRows();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_THAT(rows[0], HasSubstr("needs a UTF-8 locale")) << AllRows();
        EXPECT_EQ(rows[1], "");
        Front()->IsModified = false;
    });
    QuitScript();
    Run();
}

TEST_F(TamilViewScreen, TheIsoSchemeReadsItsUtf8Text) {
    setenv("ATREL_SCHEME", "iso", 1);
    std::ofstream(ExeDir() + "iso.txt", std::ios::binary) << "ka\xe1\xb9\x87 tami\xe1\xb8\xbb\n";
    Start({ExeDir() + "iso.txt"});
    Keys({key::Enter});
    Post(cmTamilView);
    Check([&] { EXPECT_EQ(ViewRows().at(0), "கண் தமிழ்") << AllRows(); });
    QuitScript();
    Run();
    unsetenv("ATREL_SCHEME");
}

// The informal model the build made, beside the help file.
std::string BuiltModel() {
    const std::string help = ATREL_HELP_FILE;
    return help.substr(0, help.rfind('/') + 1) + "informal.model";
}

TEST_F(TamilViewScreen, TheInformalSchemeReadsAsPeopleTypeAndOffersItsWords) {
    if (!std::ifstream(BuiltModel())) GTEST_SKIP() << "no informal model built";
    setenv("ATREL_SCHEME", "informal", 1);
    SetInformalModelForTests(BuiltModel());
    SetTamilWordListForTests(nullptr);  // the model's own list
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Script().PushText("vanakkam nanri tamizh");
    Post(cmTamilView);
    Check([&] {
        EXPECT_EQ(ViewRows().at(0), "வணக்கம் நன்றி தமிழ்") << AllRows();
        EXPECT_GE(FindRow("Tamil (informal)"), 0) << ScreenText();
    });
    // The strict reading of tamizh (டமிழ்) is no word: the informal reading comes first,
    // and choosing it puts in its strict spelling.
    Keys({key::ShiftF7});
    Check([&] {
        const int row = FindRow("thamizh");
        ASSERT_GE(row, 0) << ScreenText();
        EXPECT_THAT(Script().RowUtf8(row), HasSubstr("1 தமிழ்"));
    });
    Keys({key::Enter});
    Check([&] {
        ASSERT_NE(Front(), nullptr);
        EXPECT_EQ(Front()->Text(), "vanakkam nanri thamizh");
        Front()->IsModified = false;
    });
    QuitScript();
    Run();
}

TEST_F(TamilViewScreen, AWordChoiceReplacesTheWordAndOneUndoTakesItBack) {
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Script().PushText("inRu vanakkam");
    Keys({key::Left, key::Left});
    Keys({key::ShiftF7});
    Check([&] {
        EXPECT_GE(FindRow("Tamil words"), 0) << ScreenText();
        // The word of the list first, then the strict reading, which is none.
        const int row = FindRow("vaNakkam");
        ASSERT_GE(row, 0) << ScreenText();
        EXPECT_THAT(Script().RowUtf8(row), HasSubstr("1 வணக்கம்"));
        EXPECT_THAT(Row(row + 1), HasSubstr("vanakkam")) << ScreenText();
    });
    Keys({key::Enter});
    Check([&] {
        ASSERT_NE(Front(), nullptr);
        EXPECT_EQ(Front()->Text(), "inRu vaNakkam");
    });
    Keys({key::AltBackspace});
    Check([&] { EXPECT_EQ(Front()->Text(), "inRu vanakkam"); });
    // Esc leaves the text alone; so does the local menu's entry followed by Esc.
    Keys({key::ShiftF7, key::Esc});
    Check([&] { EXPECT_EQ(Front()->Text(), "inRu vanakkam"); });
    Keys({key::Home, key::ShiftF7, key::Down, key::Enter});
    Check([&] { EXPECT_EQ(Front()->Text(), "inRu vanakkam") << "the strict reading is the word"; });
    Keys({key::End, key::Enter});
    Keys({key::ShiftF7});
    Check([&] { EXPECT_GE(FindRow("no romanised word"), 0) << ScreenText(); });
    Keys({key::Enter});
    Check([&] { Front()->IsModified = false; });
    QuitScript();
    Run();
}

TEST_F(TamilViewScreen, ADesktopWithTheViewComesBackWithIt) {
    std::ofstream(ExeDir() + "a.txt", std::ios::binary) << "thamizh\r\n";
    Start({ExeDir() + "a.txt"});
    Keys({key::Enter, key::ShiftF8});
    Keys({key::AltD, 's'});
    QuitScript();
    Run();
    Start();
    Keys({key::Enter});
    Check([&] {
        ASSERT_NE(FindTamilViewWindow(*App().DesktopView()), nullptr) << ScreenText();
        EXPECT_EQ(ViewRows().at(0), "தமிழ்") << AllRows();
    });
    // Closed and saved again, the desktop loads without it.
    Keys({key::ShiftF8, key::AltD, 's'});
    QuitScript();
    Run();
    Start();
    Keys({key::Enter});
    Check([&] {
        EXPECT_EQ(FindTamilViewWindow(*App().DesktopView()), nullptr);
        EXPECT_GE(FindRow("a.txt"), 0) << ScreenText();
    });
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing
