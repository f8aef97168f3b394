// Radio buttons: the value is the chosen index and the cursor starts on it. Only an enabled
// item can be chosen, so a group whose items are all disabled keeps its stored value.

#include "framework/dialogs/radio_buttons.h"

namespace atrel {

RadioButtons::RadioButtons(const Rect& bounds, std::vector<std::string> items)
    : Cluster(bounds, std::move(items)) {}

void RadioButtons::PressItem(int index) {
    if (!ItemEnabled(index)) return;
    SetRawValue(static_cast<uint16_t>(index));
}

void RadioButtons::SetValue(const ControlValue& value) {
    const auto* index = std::get_if<uint16_t>(&value);
    if (index == nullptr) return;
    SetRawValue(*index);
    SetCursor(*index);
}

}  // namespace atrel
