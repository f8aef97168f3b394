#pragma once
// The program's palette: the framework's application palette of a variant followed by eight
// entries for the help window, 135 entries in all. Each variant's palette is editable in
// place: the colour dialog (command 1008) and the desktop file change its entries, and every
// view shows the change from its next paint.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/palette.h"

namespace atrel {

inline constexpr int ShellPaletteSize = palette::StandardSize + 8;

// The palette shown for the framework's `base` palette of one variant: that variant's
// editable palette. A base that is none of the framework's three gets one of its own.
std::string_view ShellPalette(std::string_view base);

// The built-in entries of a variant.
std::string BuiltInShellPalette(palette::Variant variant);
// The editable palette of a variant, or of the variant a screen mode word selects.
std::string& EditableShellPalette(palette::Variant variant);
std::string& ShellPaletteForMode(uint16_t screenMode);

// Every variant's palette back to its built-in entries, and no remembered colour-dialog
// selection: a new run of the program starts so.
void ResetColourState();

// The help window's eight entries for colour screens and for the other two variants.
inline constexpr char kHelpColours[] = "\x37\x3F\x3A\x13\x13\x30\x3E\x1E";
inline constexpr char kHelpMonochrome[] = "\x07\x0F\x07\x70\x70\x07\x0F\x70";

}  // namespace atrel
