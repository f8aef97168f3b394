// Typed text without a key code. Invariant: typed Tamil is held as the strict romanised
// spelling of the whole run of Tamil typed so far (with a separator where a key beside it
// would join it), so transliterating the text gives exactly the Tamil typed, and it is typed
// as its letters would be (overwrite mode, the undo record); any other such text goes in as
// its code page 437 bytes ('?' where it has none), as a paste does.

#include <algorithm>
#include <cctype>

#include "editor/editor_view.h"
#include "framework/terminal/pasted_text.h"
#include "romanise/romanise.h"

namespace atrel {

namespace {

bool HoldsTamil(std::string_view utf8) {
    for (size_t i = 0; i + 1 < utf8.size(); ++i)
        if (static_cast<unsigned char>(utf8[i]) == 0xE0 &&
            (static_cast<unsigned char>(utf8[i + 1]) == 0xAE ||
             static_cast<unsigned char>(utf8[i + 1]) == 0xAF))
            return true;
    return false;
}

// A byte of a key of the default scheme: what a spelling beside it could join with.
bool IsKeyByte(uint8_t b) {
    return std::isalpha(b) || b == '^' || b == '_';
}

// Whether the first (or last) character of the UTF-8 is Tamil.
bool StartsWithTamil(std::string_view utf8) {
    return utf8.size() >= 3 && static_cast<unsigned char>(utf8[0]) == 0xE0 &&
           (static_cast<unsigned char>(utf8[1]) == 0xAE || static_cast<unsigned char>(utf8[1]) == 0xAF);
}
bool EndsWithTamil(std::string_view utf8) {
    return utf8.size() >= 3 && StartsWithTamil(utf8.substr(utf8.size() - 3));
}

}  // namespace

std::string EditorView::KeptApart(const TextInput& text) const {
    std::string bytes = text.bytes;
    if (bytes.empty()) return bytes;
    const uint16_t start = SelectionStart, end = SelectionEnd;
    if (StartsWithTamil(text.utf8) && start > 0 && IsKeyByte(CharAt(static_cast<uint16_t>(start - 1))) &&
        CharAt(static_cast<uint16_t>(start - 1)) != '_' && IsKeyByte(static_cast<uint8_t>(bytes.front())))
        bytes.insert(0, 1, '_');
    if (EndsWithTamil(text.utf8) && end < TextLength && IsKeyByte(CharAt(end)) &&
        CharAt(end) != '_' && IsKeyByte(static_cast<uint8_t>(bytes.back())))
        bytes.push_back('_');
    return bytes;
}

void EditorView::TypeText(const TextInput& text, bool centre) {
    if (!HoldsTamil(text.utf8)) {
        typedTamil_.clear();
        InsertPaste(text.bytes, centre);
        return;
    }
    const bool continues = !typedTamil_.empty() && !SelectionPresent() &&
                           CaretOffset == typedEnd_ && TextLength == typedLength_ &&
                           typedStart_ <= typedEnd_ &&
                           TextBetween(typedStart_, typedEnd_) == typedSpelling_;
    LockUpdates();
    if (continues) {
        typedTamil_ += text.utf8;
        // The caret is at the spelling's end already: selecting back to its start moves
        // nothing, so the undo record of the typing goes on.
        SetSelection(typedStart_, typedEnd_, false);
    } else {
        typedTamil_ = text.utf8;
    }
    const std::string letters = PastedText(romanise::ToRoman(typedTamil_, romanise::Scheme::Default));
    if (!continues) {
        typedOver_.clear();
        typedOverwrites_ = OverwriteMode && !SelectionPresent();
    }
    const uint16_t start = SelectionStart, end = SelectionEnd;
    // In overwrite mode the spelling's letters take the place of as many characters after
    // its start as typed letters would (never the line's end): a letter more types over one
    // more, a letter fewer (a pulli taking a vowel away) gives the last one back. A
    // separator is put in, not typed over; a selection of one's own is replaced, as by a
    // typed letter.
    uint16_t over = end;
    std::string giveBack;
    if (OverwriteMode && typedOverwrites_) {
        const uint16_t lineEnd = LineEndOf(end);
        for (size_t n = typedOver_.size(); n < letters.size() && over < lineEnd; ++n)
            over = NextCharOffset(over);
        if (letters.size() < typedOver_.size()) {
            giveBack = typedOver_.substr(letters.size());
            typedOver_.resize(letters.size());
        }
    }
    // Keys on either side would join the spelling's first or last key (k then அ is not கா):
    // a separator keeps them apart, so the text reads as the Tamil typed.
    const uint8_t next = !giveBack.empty() ? static_cast<uint8_t>(giveBack.front()) : CharAt(over);
    const bool before = start > 0 && IsKeyByte(CharAt(static_cast<uint16_t>(start - 1))) &&
                        CharAt(static_cast<uint16_t>(start - 1)) != '_';
    const bool after = (over < TextLength || !giveBack.empty()) && IsKeyByte(next) && next != '_';
    std::string spelling = letters;
    if (before) spelling.insert(0, 1, '_');
    if (after) spelling.push_back('_');
    // Typed, not pasted: the spelling joins the undo record of the typing around it, so Undo
    // takes back a typed Tamil word as it takes back typed letters.
    if (!InsertAtCaret(spelling, false)) {
        typedTamil_.clear();  // refused: nothing of it went in
    } else {
        typedStart_ = start;
        typedEnd_ = CaretOffset;
        typedSpelling_ = std::move(spelling);
        if (over > end) {
            // What it typed over: a forward deletion at the caret, kept in the same record.
            const auto count = static_cast<uint16_t>(over - end);
            typedOver_ += TextBetween(CaretOffset, static_cast<uint16_t>(CaretOffset + count));
            SetSelection(CaretOffset, static_cast<uint16_t>(CaretOffset + count), true);
            DeleteSelection();
        }
        RestoreAfterCaret(giveBack);
        typedEnd_ = CaretOffset;
        typedLength_ = TextLength;
    }
    TrackCaret(centre);
    UnlockUpdates();
}

}  // namespace atrel
