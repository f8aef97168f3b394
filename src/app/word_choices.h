#pragma once
// Word choices: the romanised word at the focused editor's caret, a small list of Tamil
// spellings for it, and the chosen one's strict spelling in its place (one undo step). Esc
// leaves the text as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "app/tamil_reading.h"

namespace atrel {

class Desktop;
class EditorView;

// The word at or just before `offset`: letters, ^ and _ (the keys of the schemes), as
// text offsets [start, end); start == end when there is none.
struct WordSpan {
    uint16_t start = 0;
    uint16_t end = 0;
};
WordSpan WordAt(const EditorView& editor, uint16_t offset);

// Shows the list for the word at the caret of the focused editor (or of the editor the Tamil
// view follows, when the view has the focus) and puts the choice in.
void OfferWordChoices(Desktop& desktop);

// Puts `tamil`'s strict spelling in place of `span`, as one undo step; false when refused.
bool ReplaceWithChoice(EditorView& editor, WordSpan span, const std::string& tamil);

}  // namespace atrel
