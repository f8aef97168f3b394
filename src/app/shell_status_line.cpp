// The status line with the program's definitions; its hint comes from the hint table.

#include "app/shell_status_line.h"

#include "app/hints.h"
#include "app/status_definitions.h"

namespace atrel {

ShellStatusLine::ShellStatusLine(const Rect& bounds)
    : StatusLine(bounds, ShellStatusDefinitions()) {}

std::string ShellStatusLine::Hint(uint16_t context) {
    return HintForContext(context);
}

}  // namespace atrel
