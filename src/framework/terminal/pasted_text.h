#pragma once
// What a bracketed paste puts into the program: the terminal sends UTF-8, the program holds
// code page 437 with CR LF line breaks.

#include <string>
#include <string_view>

namespace atrel {

// The pasted UTF-8 text as code page 437 bytes: every line break (CR, LF, CR LF) as CR LF,
// tabs kept, other control characters dropped. A character without a code page 437 byte, or
// a byte that is not UTF-8, becomes '?' so that nothing vanishes unseen. What a program
// makes of other scripts first is its own affair (its converter runs before this).
std::string PastedText(std::string_view utf8);

}  // namespace atrel
