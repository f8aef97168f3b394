#pragma once
// The help compiler: turns a help source text into a help document (and the help file's
// bytes). The source is UTF-8 text made of lines:
//
//   ; a comment                  a line whose first character is ';' is ignored
//   .context NAME NUMBER         gives a help context number a name (decimal, or hex as 0x..)
//   .topic NAME [CONTEXT ...]    starts a topic; its contexts are numbers or defined names,
//                                and a topic without any is reached by cross-reference only
//   .title TEXT                  the current topic's title (the topic's name by default)
//   .index                       marks the current topic as the index of the file
//
// Every other line belongs to the current topic's text:
//   - lines that start with a letter, digit or sign flow together into one paragraph, which
//     the help window wraps to its width;
//   - a line that starts with a blank stands as it is (tables, key lists); tabs become blanks
//     up to the next multiple of eight;
//   - an empty line ends the paragraph and shows as an empty line; empty lines at the start
//     and the end of a topic are dropped.
// In any text line, [[Target]] is a cross-reference to the topic named Target, shown as that
// topic's title, and [[Target|words]] one shown as the words. A backslash takes the next
// character literally (\[ for a bracket, \\ for a backslash, \. for a line starting with a
// full stop). Text is converted to code page 437; a character without a place there is an
// error.

#include <string>
#include <string_view>
#include <vector>

#include "framework/help/help_topic.h"

namespace atrel {

struct HelpCompileResult {
    HelpDocument document;
    // "line N: what is wrong", in source order; the document is only good when empty.
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

HelpCompileResult CompileHelpSource(std::string_view source);

// Compiles and encodes; on failure `errors` holds the reasons and the result is empty.
std::string BuildHelpFile(std::string_view source, std::vector<std::string>& errors);

}  // namespace atrel
