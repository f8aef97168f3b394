#pragma once
// The viewer's terminal session: raw mode and the alternate screen, the graphics probe,
// then pages as images (kitty or sixel) or the text pager, until Esc or q. The terminal is
// put back on every way out: a normal end, an error, a termination signal or a crash.

#include <string>

#include "typeset/page_layout.h"

namespace atrel::p {

// Returns the exit code: 0 when the user left, 8 when the terminal can show neither images
// nor UTF-8 text (the message is then the caller's), 128 + n after termination signal n.
int RunViewer(const typeset::PageLayout& layout, const std::string& text, const std::string& title);

}  // namespace atrel::p
