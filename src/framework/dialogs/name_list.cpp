// The name list. Invariant: the item count always equals the number of names held, so every
// index the list viewer hands out names an entry.

#include "framework/dialogs/name_list.h"

namespace atrel {

NameList::NameList(const Rect& bounds, ScrollBar* vertical)
    : ListViewer(bounds, 1, nullptr, vertical) {}

void NameList::SetNames(std::vector<std::string> names, int focus) {
    // The list changes quietly and reports once at the end, so no report ever names an entry
    // of a list half replaced.
    auto report = std::move(onFocusChanged);
    onFocusChanged = nullptr;
    names_ = std::move(names);
    SetFocusedItem(0);
    SetItemCount(static_cast<int>(names_.size()));
    SetFocusedItem(focus);
    onFocusChanged = std::move(report);
    FocusedItemChanged();
}

std::string NameList::ItemText(int index, int) const {
    if (index < 0 || index >= static_cast<int>(names_.size())) return {};
    return names_[static_cast<size_t>(index)];
}

void NameList::FocusedItemChanged() {
    if (onFocusChanged) onFocusChanged();
}

}  // namespace atrel
