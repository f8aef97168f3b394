#pragma once
// File masks matched the DOS way: name and mask split at their last dot and match part by
// part, case-insensitively, so "*.*" matches every file (with or without an extension) and
// "*.tam" matches "A.TAM". '*' matches any run of bytes within its part; '?' matches one
// byte, or nothing at the end of the part.

#include <string_view>

namespace atrel {

bool MatchesMask(std::string_view fileName, std::string_view mask);

// True when the text holds a wild card ('*' or '?').
bool HasWildCards(std::string_view text);

}  // namespace atrel
