// Typed text without a key code. Invariant: typed Tamil is held as the strict romanised
// spelling of the whole run of Tamil typed so far (with a separator where a key beside it
// would join it), so transliterating the text gives exactly the Tamil typed; any other such
// text goes in as its code page 437 bytes ('?' where it has none), as a paste does.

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
    if (continues) {
        typedTamil_ += text.utf8;
        SetSelection(typedStart_, typedEnd_, false);
    } else {
        typedTamil_ = text.utf8;
    }
    const uint16_t start = SelectionStart, end = SelectionEnd;
    // Keys on either side would join the spelling's first or last key (k then அ is not கா):
    // a separator keeps them apart, so the text reads as the Tamil typed.
    const bool before = start > 0 && IsKeyByte(CharAt(static_cast<uint16_t>(start - 1))) &&
                        CharAt(static_cast<uint16_t>(start - 1)) != '_';
    const bool after = end < TextLength && IsKeyByte(CharAt(end)) && CharAt(end) != '_';
    std::string spelling = PastedText(romanise::ToRoman(typedTamil_, romanise::Scheme::Default));
    if (before) spelling.insert(0, 1, '_');
    if (after) spelling.push_back('_');
    const uint16_t length = TextLength;
    InsertPaste(spelling, centre);
    if (TextLength != static_cast<uint16_t>(length - (end - start) + spelling.size())) {
        typedTamil_.clear();  // refused: nothing of it went in
        return;
    }
    typedStart_ = start;
    typedEnd_ = CaretOffset;
    typedLength_ = TextLength;
    typedSpelling_ = std::move(spelling);
}

}  // namespace atrel
