#pragma once
// What a bracketed paste puts into the program: the terminal sends UTF-8, the program holds
// code page 437 with CR LF line breaks.

#include <string>
#include <string_view>

namespace atrel {

// The pasted UTF-8 text as code page 437 bytes: every line break (CR, LF, CR LF) as CR LF,
// tabs kept, other control characters dropped. Tamil script, which code page 437 cannot
// hold, becomes its romanised spelling (the whole paste is read back through the default
// scheme, so transliterating the result gives the pasted Tamil again); any other character
// without a code page 437 byte, or a byte that is not UTF-8, becomes '?' so that nothing
// vanishes unseen.
std::string PastedText(std::string_view utf8);

}  // namespace atrel
