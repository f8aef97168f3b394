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

// `text` with the ASCII capitals and the capitals of the ISO letters (Ā, Ṭ, Ś...) as their
// small letters, every other byte as it stands. Each pair is encoded in as many bytes, so the
// result has the same length and every offset means the same character in both.
std::string SmallLetters(std::string_view text);

}  // namespace romanise::detail
