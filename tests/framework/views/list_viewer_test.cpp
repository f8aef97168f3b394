/*
 * Checks a list viewer's painting, key handling, scroll bars and mouse handling, using a small
 * list of words placed in a dialog. Items fill the columns from top to bottom, so with three rows
 * item 4 stands in the second column's second row. Painting, key and bar tests call the views
 * directly, with no application running. The mouse test instead queues a script of input and
 * checks, which runs only once the dialog is run modally.
 */
#include "framework/views/list_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/clock.h"
#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/dialogs/control_picture.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_test_app.h"
#include "framework/views/scroll_bar.h"

namespace atrel {
namespace {

using dlgtest::Gray;
using dlgtest::HasRows;
using dlgtest::Hex;
using dlgtest::PaintAlone;
using dlgtest::Runs;
using namespace palette::dlg;

// A list over a fixed vector of words. The count is set in the constructor's body, because words_
// does not exist yet while the base class is being built.
class WordList : public ListViewer {
  public:
    WordList(const Rect& bounds, int columns, std::vector<std::string> words,
             ScrollBar* horizontal = nullptr, ScrollBar* vertical = nullptr)
        : ListViewer(bounds, columns, horizontal, vertical), words_(std::move(words)) {
        SetItemCount(static_cast<int>(words_.size()));
    }
    // Gives the whole word and ignores the second argument; the viewer cuts it to the column. The
    // index is not checked, so the item count must not exceed the number of words.
    std::string ItemText(int index, int) const override {
        return words_[static_cast<size_t>(index)];
    }
    int changes = 0;

  protected:
    void FocusedItemChanged() override { ++changes; }

  private:
    std::vector<std::string> words_;
};

// Eight words overflow two columns of three rows, which forces scrolling, and exactly fill two
// columns of four.
const std::vector<std::string> kGreek = {"alpha",   "beta", "gamma", "delta",
                                         "epsilon", "zeta", "eta",   "theta"};

// A list inside a dialog for its colours; the dialog has the focus, so the list has too.
struct ListFixture {
    Dialog dialog{Rect(0, 0, 40, 12), ""};
    WordList* list;
    ListFixture(const Rect& bounds, int columns, std::vector<std::string> words,
                ScrollBar* horizontal = nullptr, ScrollBar* vertical = nullptr) {
        if (horizontal != nullptr) dialog.Add(horizontal);
        if (vertical != nullptr) dialog.Add(vertical);
        list = new WordList(bounds, columns, std::move(words), horizontal, vertical);
        dialog.Add(list);
        dialog.SetStateFlag(state::Focused, true);
    }
    // Hands the key straight to the list, so the dialog cannot act on it first. A key that was
    // taken comes back cleared to Nothing.
    bool Press(uint16_t code) {
        Event e = Event::MakeKey(code);
        list->OnEvent(e);
        return e.what == evt::Nothing;
    }
};

TEST(ListViewerPicture, ColumnsWithDividerAndTheFocusedItem) {
    ListFixture f(Rect(1, 1, 21, 4), 2, kGreek);
    // Item 4 is painted from cell 10 on, just right of the divider at cell 9.
    f.list->SetFocusedItem(4);
    ScreenBuffer shown = PaintAlone(*f.list);
    EXPECT_TRUE(HasRows(shown, {
                                   " alpha   \xB3 delta    ",
                                   " beta    \xB3 epsilon  ",
                                   " gamma   \xB3 zeta     ",
                               }));
    const std::string normal = Hex(Gray(ListNormal));
    const std::string divider = Hex(Gray(ListDivider));
    EXPECT_EQ(Runs(shown, 0), normal + "@0 " + divider + "@9 " + normal + "@10");
    EXPECT_EQ(Runs(shown, 1), normal + "@0 " + divider + "@9 " + Hex(Gray(ListFocused)) + "@10");

    // Without the focus the focused item shows in the selected colour.
    f.dialog.SetStateFlag(state::Focused, false);
    EXPECT_EQ(Runs(PaintAlone(*f.list), 1, 10), Hex(Gray(ListSelected)) + "@10");

    // Whole columns scroll; texts are cut at the divider.
    f.list->SetFocusedItem(7);
    // Item 7 belongs to the third column. The view moves on by one column of three, so items 3 to
    // 7 show.
    EXPECT_EQ(f.list->TopItem(), 3);
    // Each column is 10 cells wide; the leading blank and the divider leave 8 for the text, so the
    // last four of the 12 letters are cut.
    ListFixture cut(Rect(1, 1, 21, 3), 2, {"abcdefghijkl", "b", "c"});
    EXPECT_TRUE(HasRows(PaintAlone(*cut.list), {
                                                   " abcdefgh\xB3 c        ",
                                                   " b       \xB3          ",
                                               }));
}

// The view scrolls only as far as the focus needs. PgDn from item 0 lands on 4 in one column of
// four rows and the top becomes 1; with two columns of three rows it lands on 6 and the top moves
// by a whole column to 3. Moves past the end stop at the last item.
TEST(ListViewerKeys, MoveTheFocusAndScroll) {
    struct Case {
        int columns;
        int start;
        uint16_t key;
        int focused;
        int top;
        // False for keys the list leaves to others: Enter, and Left and Right when there is a
        // single column.
        bool taken = true;
    };
    // One column of 4 rows and 10 items; two columns of 3 rows and 11 items.
    const Case cases[] = {
        {1, 0, key::Down, 1, 0},         {1, 3, key::Down, 4, 1},
        {1, 0, key::Up, 0, 0},           {1, 0, key::PgDn, 4, 1},
        {1, 9, key::PgUp, 5, 5},         {1, 5, key::Home, 0, 0},
        {1, 0, key::End, 9, 6},          {1, 0, key::CtrlPgDn, 9, 6},
        {1, 9, key::CtrlPgUp, 0, 0},     {1, 9, key::Down, 9, 6},
        {1, 2, key::Left, 2, 0, false},  {1, 2, key::Right, 2, 0, false},
        {1, 2, key::Enter, 2, 0, false}, {2, 1, key::Right, 4, 0},
        {2, 4, key::Right, 7, 3},        {2, 7, key::Left, 4, 3},
        {2, 4, key::Left, 1, 0},         {2, 0, key::PgDn, 6, 3},
        {2, 0, key::End, 10, 6},         {2, 10, key::Right, 10, 6},
        {2, 10, key::Home, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.columns << " columns from " << c.start << ", key " << std::hex << c.key);
        std::vector<std::string> words;
        // Eleven items in columns of three leave the last column one short, with items 9 and 10.
        for (int i = 0; i < (c.columns == 1 ? 10 : 11); ++i)
            words.push_back("w" + std::to_string(i));
        ListFixture f(Rect(0, 0, 20, c.columns == 1 ? 4 : 3), c.columns, words);
        // This also scrolls, so it fixes the top the key starts from: item 9 in four rows begins
        // with top 6.
        f.list->SetFocusedItem(c.start);
        EXPECT_EQ(f.Press(c.key), c.taken);
        EXPECT_EQ(f.list->FocusedItem(), c.focused);
        EXPECT_EQ(f.list->TopItem(), c.top);
    }
}

TEST(ListViewerKeys, LettersJumpToTheNextItemStartingWithThem) {
    ListFixture f(Rect(0, 0, 20, 5), 1, {"apple", "Banana", "cherry", "avocado", "blue"});
    // The search starts after the focused item, wraps round and ignores case. From apple, b finds
    // Banana, then blue, then Banana again. No word starts with z: the key is still taken, but the
    // focus stays.
    const std::pair<uint16_t, int> steps[] = {{'b', 1}, {'b', 4}, {'B', 1}, {'a', 3},
                                              {'A', 0}, {'z', 0}, {'c', 2}};
    for (const auto& [typed, want] : steps) {
        EXPECT_TRUE(f.Press(typed)) << char(typed);
        EXPECT_EQ(f.list->FocusedItem(), want) << char(typed);
    }
    // Ctrl and Alt combinations are not letters.
    EXPECT_FALSE(f.Press(key::CtrlB));
    EXPECT_FALSE(f.Press(key::AltB));
    EXPECT_EQ(f.list->FocusedItem(), 2);
}

TEST(ListViewerBars, BarsFollowTheFocusAndMoveIt) {
    auto* vertical = new ScrollBar(Rect(21, 1, 22, 5));
    auto* horizontal = new ScrollBar(Rect(1, 5, 21, 6));
    std::vector<std::string> words(10, "x");
    ListFixture f(Rect(1, 1, 21, 5), 2, words, horizontal, vertical);
    // Both bars hold the focused item's index, with 9 as the maximum for ten items. The horizontal
    // bar's arrow step is one column of 4 rows and its page step both columns, 8.
    f.list->SetFocusedItem(5);
    EXPECT_EQ(vertical->Value(), 5);
    EXPECT_EQ(vertical->Maximum(), 9);
    EXPECT_EQ(horizontal->Value(), 5);
    EXPECT_EQ(horizontal->PageStep(), 8);
    EXPECT_EQ(horizontal->ArrowStep(), 4);

    // The user moves a bar: the list focuses the item it names.
    horizontal->SetValue(9);
    // The broadcast names the bar that moved and goes in at the dialog, which passes it to the
    // list. Item 9 is in the third column, so the top becomes 4, and the other bar follows.
    Event moved = Event::MakeBroadcast(cmd::ScrollBarChanged, horizontal);
    f.dialog.OnEvent(moved);
    EXPECT_EQ(f.list->FocusedItem(), 9);
    EXPECT_EQ(f.list->TopItem(), 4);
    EXPECT_EQ(vertical->Value(), 9);

    // A shorter list clamps the focus.
    f.list->SetItemCount(3);
    EXPECT_EQ(f.list->FocusedItem(), 2);
    EXPECT_EQ(horizontal->Maximum(), 2);
    f.list->SetItemCount(0);
    // An empty list keeps 0 as its focused item although no such item exists, so the count has to
    // be checked before the index is used.
    EXPECT_EQ(f.list->FocusedItem(), 0);
    EXPECT_EQ(f.list->ItemAt({1, 0}), -1);
}

// A dialog that records the list choices broadcast to it.
class ChoiceDialog : public Dialog {
  public:
    using Dialog::Dialog;
    void OnEvent(Event& e) override {
        // Recorded before the base class sees the event, which it may change. The cast relies on
        // this broadcast carrying the list itself as its info.
        if (e.what == evt::Broadcast && e.command == cmd::ListItemSelected)
            chosen.push_back(static_cast<ListViewer*>(e.info)->FocusedItem());
        Dialog::OnEvent(e);
    }
    std::vector<int> chosen;
};

class ListViewerMouse : public dlgtest::DialogAppTest {
  protected:
    ListViewerMouse() { InstallClock(&clock); }
    // The installed clock is shared state and points at a member, so it is taken out before that
    // member is destroyed.
    ~ListViewerMouse() override { InstallClock(nullptr); }
    FakeClock clock;
};

TEST_F(ListViewerMouse, ClickFocusesDragFollowsDoubleClickChoosesWheelScrolls) {
    // The dialog stands at the desktop's top left, screen row 1; the list at screen (2,3),
    // two columns of 10 cells and 4 rows.
    auto* dialog = new ChoiceDialog(Rect(0, 0, 30, 10), "");
    auto* list = new WordList(Rect(2, 2, 22, 6), 2, kGreek);
    dialog->Add(list);
    // Moves the fake clock on, so that the next click is not paired with the one before as a
    // double click.
    auto later = [&] { clock.Advance(1000); };
    // Screen positions less (2,3) give the list's cells: (3,5) is row 2 of the first column, item
    // 2. The drag starts on item 4 at (13,3), passes item 5 at (14,4) and ends on item 1 at (4,4).
    driver.Click({3, 5})
        .Checkpoint([&] {
            EXPECT_EQ(list->FocusedItem(), 2);
            EXPECT_TRUE(list->Focused());
        })
        .Checkpoint(later)
        .Buttons({13, 3}, 1)
        .Move({14, 4}, 1)
        .Move({4, 4}, 1)
        .Buttons({4, 4}, 0)
        .Checkpoint([&] {
            EXPECT_EQ(list->FocusedItem(), 1);
            EXPECT_TRUE(dialog->chosen.empty());
        })
        .Checkpoint(later)
        .Click({13, 6})
        .Click({13, 6})  // at once: a double click on "theta"
        .Checkpoint([&] { EXPECT_EQ(dialog->chosen, std::vector<int>{7}); })
        .Checkpoint(later)
        .Click({25, 5})  // beside the list: nothing
        .Checkpoint([&] { EXPECT_EQ(list->FocusedItem(), 7); })
        .Checkpoint([&] { list->SetFocusedItem(0); });
    // One wheel step takes the focus from item 0 to item 4, as far as a column is high.
    driver.PushMouse(InputEvent::Kind::MouseWheel, 5, 4, 1);
    driver.Checkpoint([&] { EXPECT_EQ(list->FocusedItem(), 4); }).Key(key::Esc);
    EXPECT_EQ(app.RunModalView(dialog), cmd::Cancel);
    // Confirms that the script ran to its end; checks still queued would otherwise be skipped
    // unnoticed.
    EXPECT_TRUE(driver.Done());
    DestroyView(dialog);
}

}  // namespace
}  // namespace atrel
