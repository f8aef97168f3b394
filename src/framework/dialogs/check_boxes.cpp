// Check boxes: a bit per item in the 16-bit value. Items past the sixteenth have no bit and
// never show as checked.

#include "framework/dialogs/check_boxes.h"

namespace atrel {

CheckBoxes::CheckBoxes(const Rect& bounds, std::vector<std::string> items)
    : Cluster(bounds, std::move(items)) {}

bool CheckBoxes::Marked(int index) const {
    return index >= 0 && index < 16 && (RawValue() >> index & 1u) != 0;
}

void CheckBoxes::PressItem(int index) {
    if (index < 0 || index >= 16 || !ItemEnabled(index)) return;
    SetRawValue(static_cast<uint16_t>(RawValue() ^ (1u << index)));
}

void CheckBoxes::SetValue(const ControlValue& value) {
    if (const auto* bits = std::get_if<uint16_t>(&value)) SetRawValue(*bits);
}

}  // namespace atrel
