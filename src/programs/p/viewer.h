#pragma once
// The viewer's terminal session: raw mode and the alternate screen, the graphics probe,
// then pages as images (kitty or sixel, laid out from the text once the probe asks for them)
// or the text pager (which wraps the text itself and needs no page layout), until Esc or q. The
// terminal is put back on every way out: a normal end, an error, a termination signal or a crash.

#include <string>

namespace atrel::p {

// Returns the exit code: 0 when the user left, 8 when the terminal can show neither images
// nor UTF-8 text (the message is then the caller's), 128 + n after termination signal n.
// `text` is the cleaned text (CleanText), `title` the file's name.
int RunViewer(const std::string& text, const std::string& title);

}  // namespace atrel::p
