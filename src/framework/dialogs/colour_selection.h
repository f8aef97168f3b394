#pragma once
// What the colour dialog last showed: the group, and for every group the item last shown in
// it. The framework keeps one such selection for the whole run; a colour dialog starts from
// it and leaves its own behind when it closes, whatever button closed it. Before the first
// colour dialog there is none.
//
// Stored form (the desktop file's colour-selection section, without its length byte): the
// group byte, the group count G, then G item bytes, so G + 2 bytes in all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atrel {

struct ColourSelection {
    uint8_t group = 0;
    std::vector<uint8_t> items;  // one per group
    friend bool operator==(const ColourSelection&, const ColourSelection&) = default;
};

const std::optional<ColourSelection>& LastColourSelection();
// Replaces the remembered selection (std::nullopt: as if no colour dialog had run).
void SetLastColourSelection(std::optional<ColourSelection> selection);

// The stored form of a selection; empty for none.
std::string StoredColourSelection(const std::optional<ColourSelection>& selection);
// Reads a stored form: empty gives none; bytes whose count is not G + 2 (or whose group
// lies beyond G) are no selection at all, and std::nullopt comes back with `valid` false.
std::optional<ColourSelection> ParseColourSelection(std::string_view bytes, bool& valid);

}  // namespace atrel
