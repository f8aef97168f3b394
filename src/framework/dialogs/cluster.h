#pragma once
// The common base of check boxes and radio buttons: a list of items laid out in columns
// (column by column, as many rows per column as the view is high), a cursor on one item,
// per-item enabling, and a 16-bit value whose meaning the derived class defines.
//
// Keys while focused: Up and Down move through the items in order, Left and Right across the
// columns, both wrapping and skipping disabled items; Space presses the item under the
// cursor; an item's hot letter (alone while focused, or with Alt from anywhere in the dialog)
// moves the cursor there and presses it. A click presses the item it is released on.
// A cluster with no enabled item cannot take the focus, yet still shows and passes its value.
//
// Help: with a base context other than 0 the cluster reports base + cursor item.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs/data_control.h"
#include "framework/views/view.h"

namespace atrel {

class Cluster : public View, public DataControl {
  public:
    Cluster(const Rect& bounds, std::vector<std::string> items);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    const std::string& ItemText(int index) const { return items_[static_cast<size_t>(index)]; }
    int Cursor() const { return cursor_; }
    void SetCursor(int index);

    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);
    void SetAllEnabled(bool enabled);

    uint16_t RawValue() const { return value_; }

    // --- layout (local coordinates) ---
    // The column where item `index` starts; items of a column share it.
    int ItemColumn(int index) const;
    // The item at a local point, or -1.
    int ItemAt(Point local) const;

    // --- what derived classes define ---
    virtual bool Marked(int index) const = 0;
    virtual void PressItem(int index) = 0;
    // Called after the cursor moved by a key; radio buttons select the item.
    virtual void CursorMoved(int index) { (void)index; }
    // The five cells drawn before an item's text, such as " [ ] "; the mark goes at 2.
    virtual std::string_view MarkerFrame() const = 0;
    virtual char MarkChar() const = 0;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    void SetStateFlag(uint16_t flag, bool on) override;
    uint16_t CurrentHelpContext() const override;
    std::string_view PaletteMap() const override;

    static constexpr int MarkerWidth = 5;  // blank, bracket, mark, bracket, blank

  protected:
    void SetRawValue(uint16_t value);
    int Rows() const;

  private:
    void MoveCursor(int to);
    // The next enabled item from `from` in `order` (wrapping); `from` itself if none.
    int Step(const std::vector<int>& order, int from, int delta) const;
    std::vector<int> RowMajorOrder() const;
    void UpdateSelectable();
    void PlaceCursorOnItem();

    std::vector<std::string> items_;
    std::vector<bool> enabled_;
    uint16_t value_ = 0;
    int cursor_ = 0;
};

}  // namespace atrel
