#pragma once
// The program's palette: the framework's application palette of the current variant followed
// by eight entries for the help window.

#include <string>
#include <string_view>

namespace atrel {

// `base` is the framework's 127-entry palette of the current variant; the result lives as
// long as the program (one string per variant).
std::string_view ShellPalette(std::string_view base);

// The help window's eight entries for colour screens and for the other two variants.
inline constexpr char kHelpColours[] = "\x37\x3F\x3A\x13\x13\x30\x3E\x1E";
inline constexpr char kHelpMonochrome[] = "\x07\x0F\x07\x70\x70\x07\x0F\x70";

}  // namespace atrel
