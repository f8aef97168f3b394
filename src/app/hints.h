#pragma once
// The hint table of the status line.

#include <cstdint>
#include <string>

namespace atrel {

// The hint for a help context, or the empty string.
std::string HintForContext(uint16_t helpContext);

}  // namespace atrel
