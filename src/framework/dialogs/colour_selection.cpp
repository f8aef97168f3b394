// The remembered colour selection and its stored form. Invariant: a remembered selection
// always has a group index below its item count or no items at all, so a dialog built from
// it never starts outside its lists.

#include "framework/dialogs/colour_selection.h"

namespace atrel {

namespace {
std::optional<ColourSelection>& Remembered() {
    static std::optional<ColourSelection> selection;
    return selection;
}
}  // namespace

const std::optional<ColourSelection>& LastColourSelection() {
    return Remembered();
}

void SetLastColourSelection(std::optional<ColourSelection> selection) {
    if (selection && !selection->items.empty() && selection->group >= selection->items.size())
        selection->group = 0;
    Remembered() = std::move(selection);
}

std::string StoredColourSelection(const std::optional<ColourSelection>& selection) {
    if (!selection) return {};
    std::string bytes;
    bytes.push_back(static_cast<char>(selection->group));
    bytes.push_back(static_cast<char>(selection->items.size()));
    for (uint8_t item : selection->items) bytes.push_back(static_cast<char>(item));
    return bytes;
}

std::optional<ColourSelection> ParseColourSelection(std::string_view bytes, bool& valid) {
    valid = true;
    if (bytes.empty()) return std::nullopt;
    valid = false;
    if (bytes.size() < 2) return std::nullopt;
    const auto group = static_cast<uint8_t>(bytes[0]);
    const auto count = static_cast<uint8_t>(bytes[1]);
    if (bytes.size() != size_t{count} + 2 || (count > 0 && group >= count)) return std::nullopt;
    ColourSelection selection;
    selection.group = group;
    for (size_t i = 2; i < bytes.size(); ++i)
        selection.items.push_back(static_cast<uint8_t>(bytes[i]));
    valid = true;
    return selection;
}

}  // namespace atrel
