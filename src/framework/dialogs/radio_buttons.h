#pragma once
// Radio buttons: exactly one item is chosen; the value is its index. Moving the cursor with
// the arrows chooses the item it lands on; Space, the hot letter or a click chooses too.
// A stored value that names no item (or a disabled one) is shown and passed back unchanged.

#include "framework/dialogs/cluster.h"

namespace atrel {

class RadioButtons : public Cluster {
  public:
    RadioButtons(const Rect& bounds, std::vector<std::string> items);

    bool Marked(int index) const override { return RawValue() == index; }
    void PressItem(int index) override;
    void CursorMoved(int index) override { PressItem(index); }
    std::string_view MarkerFrame() const override { return " ( ) "; }
    char MarkChar() const override { return '\x07'; }  // the bullet

    ControlValue Value() const override { return RawValue(); }
    void SetValue(const ControlValue& value) override;
};

}  // namespace atrel
