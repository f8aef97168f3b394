#pragma once
// Lays a help topic out for a given width: wrapping paragraphs break at blanks (a word wider
// than the width is cut), the others stay one line each. A line is a run of the topic's text,
// so a cross-reference keeps its offsets whatever the width and simply shows on every line
// its text falls on.

#include <cstddef>
#include <vector>

#include "framework/help/help_topic.h"

namespace atrel {

struct HelpLine {
    size_t start = 0;  // offset into the topic's text
    size_t length = 0;
    friend bool operator==(const HelpLine&, const HelpLine&) = default;
};

struct HelpLayout {
    std::vector<HelpLine> lines;
    int widest = 0;  // the longest line, for sideways scrolling

    // The line a text offset lies on (a blank dropped at a break counts to the line before).
    int LineOf(size_t offset) const;
};

// `width` below 1 counts as 1.
HelpLayout LayOutHelpTopic(const HelpTopic& topic, int width);

}  // namespace atrel
