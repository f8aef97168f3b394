#pragma once
// File names between the file system, which holds them as UTF-8 bytes, and the screen and the
// dialogs, which hold code page 437. A name is shown with the code page 437 letter for each
// of its characters where the code page has one, and with a stand-in where it has none (or
// where the bytes are not UTF-8); a shown name is turned back into the file system's bytes
// exactly, the stand-ins included: the names shown in this run are remembered, and a name
// shown in an earlier run (a history entry) is found again in its directory.

#include <string>
#include <string_view>

namespace atrel {

// The code page 437 byte shown for a character the code page lacks: an inverted question
// mark, since '?' itself is a wild card in the file dialogs.
inline constexpr char NameStandIn = '\xA8';

// The shown form of a file-system name or path (every byte of it, '/' kept). Components that
// needed a stand-in are remembered, so that RealPath gives them back.
std::string ShownName(std::string_view name);

// The file-system bytes of a shown name or path: each code page 437 letter as its UTF-8; a
// component holding a stand-in as the name last shown so, else as the one name in its
// directory (`base` for a relative path) that is shown so, else with the stand-in as a
// letter. An ASCII name comes back as it is.
std::string RealPath(std::string_view shown, std::string_view base = {});

// The first character of UTF-8 `text` (line breaks and other control characters aside) that
// code page 437 cannot hold, as "U+0101"; empty when it holds them all.
std::string LetterOutsideCodePage(std::string_view text);

}  // namespace atrel
