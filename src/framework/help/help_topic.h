#pragma once
// A help topic as the help window shows it: a title, paragraphs of code page 437 text and the
// cross-references inside them. The text of a topic is the concatenation of its paragraphs'
// texts; a cross-reference names a run of that text by offset and length and leads to
// another topic of the same file by its topic number.

#include <cstdint>
#include <string>
#include <vector>

namespace atrel {

struct HelpParagraph {
    // A wrapping paragraph flows to the window's width; one that does not is shown as it
    // stands (tables, key lists) and scrolls sideways when it is wider than the window.
    bool wraps = true;
    std::string text;  // one line, no line breaks
    friend bool operator==(const HelpParagraph&, const HelpParagraph&) = default;
};

struct HelpCrossRef {
    uint16_t offset = 0;  // into the topic's text
    uint16_t length = 0;
    uint16_t target = 0;  // topic number
    friend bool operator==(const HelpCrossRef&, const HelpCrossRef&) = default;
};

struct HelpTopic {
    std::string title;
    std::vector<HelpParagraph> paragraphs;
    // In text order, none overlapping another.
    std::vector<HelpCrossRef> crossRefs;

    // The paragraphs' texts one after another: the text the cross-references point into.
    std::string Text() const;
    friend bool operator==(const HelpTopic&, const HelpTopic&) = default;
};

// A whole help file in memory: what the compiler produces and the writer stores.
struct HelpDocument {
    std::vector<HelpTopic> topics;
    // Help context -> topic number. Several contexts may share a topic.
    std::vector<std::pair<uint16_t, uint16_t>> contexts;
    // The topic that lists the others, or NoTopic.
    uint16_t indexTopic = 0xFFFF;

    static constexpr uint16_t NoTopic = 0xFFFF;
};

}  // namespace atrel
