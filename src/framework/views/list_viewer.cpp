// The list viewer: focus, scrolling by rows or columns, drawing in columns with dividers,
// and the keys, clicks, drags and wheel that move the focus. Invariant: 0 <= focused_ <
// count_ (0 when empty), the focused item lies within the shown page, and the scroll bars
// carry focused_ whenever the list has changed.

#include "framework/views/list_viewer.h"

#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"

namespace atrel {

namespace {

// These values are 1-based positions in the map that PaletteMap returns, so the two have to be
// changed together.
constexpr uint8_t NormalEntry = 1;
constexpr uint8_t FocusedEntry = 2;
constexpr uint8_t SelectedEntry = 3;
constexpr uint8_t DividerEntry = 4;
constexpr uint8_t DividerGlyph = 0xB3;  // │

// Folds ASCII letters only: 'e' (101) becomes 'E' (69), and any other byte comes back unchanged.
char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// At least one column is kept, because ColumnWidth divides by the count. Bars that are given must
// already be constructed, since UpdateBars writes to them here.
ListViewer::ListViewer(const Rect& bounds, int columns, ScrollBar* horizontal, ScrollBar* vertical)
    : View(bounds), columns_(std::max(1, columns)), horizontal_(horizontal), vertical_(vertical) {
    options |= opt::Selectable | opt::FirstClick;
    UpdateBars();
}

// --- focus and scrolling ---

void ListViewer::SetItemCount(int count) {
    count_ = std::max(0, count);
    // An empty list gives the range 0..0, so the focus rests at 0 even though no item has that
    // index.
    focused_ = std::clamp(focused_, 0, std::max(0, count_ - 1));
    // A shorter list pulls the top back so that no rows stay blank needlessly: with 10 rows and 12
    // items left, top_ is at most 2.
    if (columns_ == 1) top_ = std::min(top_, std::max(0, count_ - Rows()));
    ScrollIntoView();
    UpdateBars();
    Invalidate();
    // Runs even when the index stays the same, because a different item may now stand at it.
    FocusedItemChanged();
}

void ListViewer::SetFocusedItem(int index) {
    const int before = focused_;
    // Callers may pass an index out of range and rely on this clamp, as the key and wheel code
    // does. The focus is stored before the bars are updated, so a bar notice arriving meanwhile is
    // compared with the new value.
    focused_ = std::clamp(index, 0, std::max(0, count_ - 1));
    ScrollIntoView();
    UpdateBars();
    Invalidate();
    if (focused_ != before) FocusedItemChanged();
}

void ListViewer::ScrollIntoView() {
    const int rows = Rows();
    if (columns_ == 1) {
        if (focused_ < top_) top_ = focused_;
        // Scrolls just far enough to put the item on the last row: with 5 rows, focusing item 7
        // from top 0 gives top 3.
        if (focused_ >= top_ + rows) top_ = focused_ - rows + 1;
    } else {
        // Whole columns scroll, so the top item always starts a column.
        const int column = focused_ - focused_ % rows;
        if (focused_ < top_) top_ = column;
        // Makes the item's column the last one shown: with 5 rows, 3 columns and top 0, item 17 is
        // in the column starting at 15, so the top becomes 5 and the page shows 5 to 19.
        if (focused_ >= top_ + PageSize()) top_ = column - rows * (columns_ - 1);
        top_ -= top_ % rows;
    }
    top_ = std::max(0, top_);
    const int shown = focused_ - top_;
    // The cursor goes to the first text cell of the item: 7 items past the top, with 5 rows and
    // columns 20 wide, is cell 21 of row 2.
    PlaceCursor(shown / rows * ColumnWidth() + 1, shown % rows);
}

void ListViewer::UpdateBars() {
    // An empty list gets the range 0..0, never a maximum of -1.
    const int last = std::max(0, count_ - 1);
    if (vertical_ != nullptr) vertical_->SetParams(focused_, 0, last, PageSize(), 1);
    if (horizontal_ != nullptr) horizontal_->SetParams(focused_, 0, last, PageSize(), Rows());
}

void ListViewer::SetBounds(const Rect& bounds) {
    View::SetBounds(bounds);
    // The row count and column width follow from the size, so the top, the cursor and the bars'
    // page steps are worked out again.
    ScrollIntoView();
    UpdateBars();
}

int ListViewer::ColumnWidth() const {
    // At least 1, so ItemAt can divide by it even when the view has fewer cells than columns.
    return std::max(1, Size().x / columns_);
}

int ListViewer::ItemAt(Point local) const {
    if (!Extent().Contains(local)) return -1;
    // The last column also takes the cells left over by the division: at width 80 with 3 columns
    // of 26, cell 79 gives 3 and is cut to column 2.
    const int column = std::min(columns_ - 1, local.x / ColumnWidth());
    const int item = top_ + column * Rows() + local.y;
    return item < count_ ? item : -1;
}

std::string ListViewer::SearchText(int index) const {
    return ItemText(index, Size().x);
}

void ListViewer::ChooseItem(int index) {
    if (Owner() == nullptr || index < 0 || index >= count_) return;
    Event chosen = Event::MakeBroadcast(cmd::ListItemSelected, this);
    // The owner is called directly, not through the event queue, so its handlers have finished
    // when this returns.
    Owner()->OnEvent(chosen);
}

// --- drawing ---

void ListViewer::Paint(Canvas& canvas) {
    const uint8_t normal = Attribute(NormalEntry);
    const uint8_t focusedAttr = Attribute(Focused() ? FocusedEntry : SelectedEntry);
    const uint8_t divider = Attribute(DividerEntry);
    const int width = Size().x;
    const int rows = Rows();
    const int columnWidth = ColumnWidth();
    canvas.Fill(Extent(), ' ', normal);
    for (int column = 0; column < columns_; ++column) {
        const int x = column * columnWidth;
        const bool last = column == columns_ - 1;
        const int cellEnd = last ? width : x + columnWidth - 1;  // the divider follows
        for (int row = 0; row < rows; ++row) {
            const int item = top_ + column * rows + row;
            if (item < count_) {
                const bool isFocused = item == focused_;
                const uint8_t attr = isFocused ? focusedAttr : normal;
                // One cell is taken off for the blank before the text. At width 80 with 3 columns,
                // the first cell area ends at 25 and leaves 24 for text.
                const int textWidth = std::max(0, cellEnd - x - 1);
                std::string text = ItemText(item, textWidth);
                if (static_cast<int>(text.size()) > textWidth)
                    text.resize(static_cast<size_t>(textWidth));
                canvas.Fill(Rect(x, row, cellEnd, row + 1), ' ', attr);
                canvas.Text(x + 1, row, text, attr);
            }
            // Outside the item test, so the divider runs the full height even beside rows without
            // an item.
            if (!last) canvas.Put(cellEnd, row, DividerGlyph, divider);
        }
    }
}

std::string_view ListViewer::PaletteMap() const {
    using namespace palette;
    static constexpr char map[] = {dlg::ListNormal, dlg::ListFocused, dlg::ListSelected,
                                   dlg::ListDivider};
    // The length is passed explicitly because the array has no terminator; being static, it
    // outlives the returned view.
    return {map, sizeof map};
}

// --- the user ---

bool ListViewer::JumpToCharacter(char c) {
    // Starts after the focused item and comes back to it last, so repeating a letter cycles
    // through its matches. An empty list skips the loop and with it the remainder by zero.
    for (int k = 1; k <= count_; ++k) {
        const int item = (focused_ + k) % count_;
        const std::string text = SearchText(item);
        if (!text.empty() && FoldCase(text[0]) == FoldCase(c)) {
            SetFocusedItem(item);
            return true;
        }
    }
    return false;
}

bool ListViewer::HandleKey(uint16_t keyCode) {
    const int rows = Rows();
    switch (keyCode) {
        case key::Up:
            SetFocusedItem(focused_ - 1);
            return true;
        case key::Down:
            SetFocusedItem(focused_ + 1);
            return true;
        case key::Left:
        case key::Right:
            // Unhandled in a single column, so OnEvent leaves the key unconsumed.
            if (columns_ == 1) return false;
            SetFocusedItem(focused_ + (keyCode == key::Left ? -rows : rows));
            return true;
        case key::PgUp:
            SetFocusedItem(focused_ - PageSize());
            return true;
        case key::PgDn:
            SetFocusedItem(focused_ + PageSize());
            return true;
        case key::Home:
        case key::CtrlPgUp:
            SetFocusedItem(0);
            return true;
        case key::CtrlPgDn:
        case key::End:
            SetFocusedItem(count_ - 1);
            return true;
        default:
            break;
    }
    // Unsigned, so that characters above 0x7F do not turn negative and fail the test against the
    // blank.
    const auto c = static_cast<uint8_t>(key::CharOf(keyCode));
    if (c <= ' ' || c == 0x7F) return false;
    JumpToCharacter(static_cast<char>(c));
    // A printable character counts as handled even when no item matches it.
    return true;
}

void ListViewer::HandleMouse(Event& e) {
    const int clicked = ItemAt(ToLocal(e.mouse.where));
    // The focus moves before ChooseItem runs, so whoever receives the broadcast already finds the
    // clicked item in FocusedItem.
    if (clicked >= 0) SetFocusedItem(clicked);
    if (e.mouse.doubleClick) {
        if (clicked >= 0) ChooseItem(clicked);
        return;
    }
    const int rows = Rows();
    while (WaitMouse(e, evt::MouseMove | evt::MouseAuto)) {
        Point p = ToLocal(e.mouse.where);
        // Outside the list the focus steps on at each repeat, so the list scrolls.
        int step = 0;
        if (columns_ == 1) {
            step = p.y < 0 ? -1 : p.y >= rows ? 1 : 0;
        } else {
            step = p.x < 0 ? -rows : p.x >= Size().x ? rows : 0;
        }
        if (step != 0) {
            // Only repeat events step; plain moves outside are ignored, so shaking the mouse does
            // not speed up the scrolling.
            if (e.what == evt::MouseAuto) SetFocusedItem(focused_ + step);
            continue;
        }
        // Leaving the list across its other axis does not scroll: the point is pulled back to the
        // nearest cell, and the drag goes on selecting there.
        p.x = std::clamp(p.x, 0, Size().x - 1);
        p.y = std::clamp(p.y, 0, rows - 1);
        const int item = ItemAt(p);
        if (item >= 0) SetFocusedItem(item);
    }
}

void ListViewer::OnEvent(Event& e) {
    View::OnEvent(e);
    switch (e.what) {
        case evt::MouseDown:
            HandleMouse(e);
            Consume(e);
            break;
        case evt::MouseWheel:
            if (e.mouse.wheel != 0) {
                const int lines = columns_ == 1 ? WheelLines : Rows();
                // Only the sign of the wheel value counts. With several columns of 10 rows, a
                // negative value moves the focus back 10 items, which is one column.
                SetFocusedItem(focused_ + (e.mouse.wheel < 0 ? -lines : lines));
                Consume(e);
            }
            break;
        case evt::KeyDown:
            if (Focused() && HandleKey(e.keyCode)) Consume(e);
            break;
        case evt::Broadcast:
            if (e.command == cmd::ScrollBarChanged && e.info != nullptr &&
                (e.info == horizontal_ || e.info == vertical_)) {
                // The cast holds because info was just matched against the list's own bars. The
                // broadcast is not consumed.
                SetFocusedItem(static_cast<ScrollBar*>(e.info)->Value());
            }
            break;
        default:
            break;
    }
}

}  // namespace atrel
