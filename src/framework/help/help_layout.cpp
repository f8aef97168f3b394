// Word wrapping of help topics. Invariant: the lines cover the text in order, each line
// lies inside its paragraph, and every wrapped line fits the width.

#include "framework/help/help_layout.h"

#include <algorithm>

namespace atrel {

namespace {

void Add(HelpLayout& layout, size_t start, size_t length) {
    layout.lines.push_back(HelpLine{start, length});
    layout.widest = std::max(layout.widest, static_cast<int>(length));
}

void Wrap(HelpLayout& layout, const std::string& text, size_t base, size_t width) {
    const size_t n = text.size();
    size_t pos = 0;
    while (n - pos > width) {
        // The last blank that still lets the line end within the width.
        size_t cut = pos + width;
        while (cut > pos && text[cut] != ' ') --cut;
        size_t end = cut;
        while (end > pos && text[end - 1] == ' ') --end;
        size_t next = cut;
        if (end == pos) {  // no blank to break at: the word is cut
            end = pos + width;
            next = end;
        }
        while (next < n && text[next] == ' ') ++next;
        Add(layout, base + pos, end - pos);
        pos = next;
    }
    if (pos < n) Add(layout, base + pos, n - pos);
}

}  // namespace

HelpLayout LayOutHelpTopic(const HelpTopic& topic, int width) {
    const size_t w = static_cast<size_t>(std::max(width, 1));
    HelpLayout layout;
    size_t base = 0;
    for (const HelpParagraph& p : topic.paragraphs) {
        if (p.text.empty() || !p.wraps)
            Add(layout, base, p.text.size());
        else
            Wrap(layout, p.text, base, w);
        base += p.text.size();
    }
    return layout;
}

int HelpLayout::LineOf(size_t offset) const {
    auto it = std::upper_bound(lines.begin(), lines.end(), offset,
                               [](size_t o, const HelpLine& line) { return o < line.start; });
    if (it == lines.begin()) return 0;
    return static_cast<int>(it - lines.begin()) - 1;
}

}  // namespace atrel
