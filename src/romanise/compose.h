#pragma once
// Canonical composition (NFC) for the letters the ISO scheme uses and for the Tamil vowel
// signs written in two parts, so that a letter typed as base plus combining mark matches
// its precomposed key.

#include <string>
#include <string_view>

namespace romanise::detail {

// `text` with every pair of the composition table replaced by its precomposed letter.
// Returns the text unchanged (a copy) when it holds no combining mark of the table.
std::string ComposeLetters(std::string_view text);

}  // namespace romanise::detail
