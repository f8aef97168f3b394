#pragma once
// A list of items shown in one or more columns, with an optional horizontal and vertical
// scroll bar (siblings in the same group). Items run down the first column, then down the
// next; the list scrolls by single rows in one column and by whole columns in several. One
// item is focused: it is drawn in the focused colour while the list has the focus and in
// the selected colour otherwise. Columns are width / columns cells wide (the last takes the
// rest); each shows its text from its second cell, and every column but the last ends in a
// divider line.
//
// The user: Up and Down move by one item, Left and Right by one column (several columns
// only), PgUp and PgDn by a page, Home and End (or Ctrl+PgUp and Ctrl+PgDn) to the first and
// last item; a character jumps to the next item whose SearchText starts with it (any case);
// a click focuses the item under the mouse, dragging follows it (scrolling at the edges),
// the wheel scrolls; a double click chooses the item, which broadcasts
// cmd::ListItemSelected (info = the list) to the owner. Enter is left to the owner (in a
// dialog it presses the default button).
//
// Both scroll bars carry the focused item as their value (range 0 .. count-1); moving a bar
// focuses the item it names.
//
// Palette: 1 normal, 2 focused, 3 selected, 4 divider; by default they map to the dialog
// entries list normal, list focused, list selected and list divider.

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/views/view.h"

namespace atrel {

class ScrollBar;

class ListViewer : public View {
  public:
    // Either bar may be nullptr; they must outlive the list or be nullptr.
    ListViewer(const Rect& bounds, int columns, ScrollBar* horizontal, ScrollBar* vertical);

    int ItemCount() const { return count_; }
    // Changes the number of items; the focus stays where it was, clamped, and comes into view.
    void SetItemCount(int count);
    int FocusedItem() const { return focused_; }
    // Focuses an item (clamped) and scrolls it into view; the bars follow.
    void SetFocusedItem(int index);
    int TopItem() const { return top_; }
    int Columns() const { return columns_; }
    int Rows() const { return std::max(1, Size().y); }
    int PageSize() const { return Rows() * columns_; }
    // The item shown at a local position, or -1.
    int ItemAt(Point local) const;

    // The text of an item for a column `width` cells wide (it is cut to that width anyway).
    virtual std::string ItemText(int index, int width) const = 0;
    // The text a typed character is matched against; the item's text by default.
    virtual std::string SearchText(int index) const;
    // The user chose an item (double click): broadcasts cmd::ListItemSelected to the owner.
    virtual void ChooseItem(int index);

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    void SetBounds(const Rect& bounds) override;
    std::string_view PaletteMap() const override;

  protected:
    // Runs after every change of the focused item (by the user or by code).
    virtual void FocusedItemChanged() {}

  private:
    bool HandleKey(uint16_t keyCode);
    void HandleMouse(Event& e);
    bool JumpToCharacter(char c);
    void ScrollIntoView();
    void UpdateBars();
    int ColumnWidth() const;

    int columns_;
    ScrollBar* horizontal_;
    ScrollBar* vertical_;
    int count_ = 0;
    int focused_ = 0;
    int top_ = 0;
};

}  // namespace atrel
