// The program's palettes: one editable string per variant, built from the framework's
// palette and the help window's entries. A variant is told by the base palette's identity.
// Invariant: every palette handed out has exactly the length of its built-in form, so an
// entry number valid once stays valid.

#include "app/shell_palette.h"

#include <array>
#include <map>

#include "framework/dialogs/colour_selection.h"

namespace atrel {

namespace {

constexpr std::array<palette::Variant, 3> kVariants = {
    palette::Variant::Colour, palette::Variant::BlackWhite, palette::Variant::Mono};

std::string WithHelpEntries(std::string_view base, bool colour) {
    std::string full(base);
    full.append(colour ? kHelpColours : kHelpMonochrome, 8);
    return full;
}

std::array<std::string, 3>& Editable() {
    static std::array<std::string, 3> palettes = {BuiltInShellPalette(kVariants[0]),
                                                  BuiltInShellPalette(kVariants[1]),
                                                  BuiltInShellPalette(kVariants[2])};
    return palettes;
}

}  // namespace

std::string BuiltInShellPalette(palette::Variant variant) {
    return WithHelpEntries(palette::Standard(variant), variant == palette::Variant::Colour);
}

std::string& EditableShellPalette(palette::Variant variant) {
    for (size_t i = 0; i < kVariants.size(); ++i)
        if (kVariants[i] == variant) return Editable()[i];
    return Editable()[0];
}

std::string& ShellPaletteForMode(uint16_t screenMode) {
    return EditableShellPalette(palette::VariantForMode(screenMode));
}

std::string_view ShellPalette(std::string_view base) {
    for (palette::Variant variant : kVariants)
        if (base.data() == palette::Standard(variant).data()) return EditableShellPalette(variant);
    static std::map<std::string, std::string> others;
    auto it = others.find(std::string(base));
    if (it == others.end())
        it =
            others
                .emplace(std::string(base),
                         WithHelpEntries(base, base == palette::Standard(palette::Variant::Colour)))
                .first;
    return it->second;
}

void ResetColourState() {
    for (palette::Variant variant : kVariants)
        EditableShellPalette(variant) = BuiltInShellPalette(variant);
    SetLastColourSelection(std::nullopt);
}

}  // namespace atrel
