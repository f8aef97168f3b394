#pragma once
// The transliterated file as the layout takes it: valid UTF-8 with bare LF line ends.

#include <string>
#include <string_view>

namespace atrel::typeset {

// CR LF and lone CR become LF; bytes that are not well-formed UTF-8 (and NUL) become U+FFFD,
// one for each bad byte, so a damaged file still shows everything else it holds. Other
// control characters except tab, and the C1 controls, become U+FFFD too: fonts have no glyphs for
// them and Pango would draw hex boxes of varying width.
std::string CleanText(std::string_view bytes);

}  // namespace atrel::typeset
