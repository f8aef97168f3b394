#pragma once
// Check boxes: each item is on or off; the value has bit i set while item i is checked (the
// first 16 items take part in the value). Space, the hot letter or a click toggles an item.

#include "framework/dialogs/cluster.h"

namespace atrel {

class CheckBoxes : public Cluster {
  public:
    CheckBoxes(const Rect& bounds, std::vector<std::string> items);

    bool Marked(int index) const override;
    void PressItem(int index) override;
    std::string_view MarkerFrame() const override { return " [ ] "; }
    char MarkChar() const override { return 'X'; }

    ControlValue Value() const override { return RawValue(); }
    void SetValue(const ControlValue& value) override;
};

}  // namespace atrel
