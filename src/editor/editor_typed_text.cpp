// Typed text without a key code. Invariant: typed Tamil is held as the strict romanised
// spelling of the whole run of Tamil typed so far, so transliterating the text gives exactly
// the Tamil typed; any other such text goes in as its code page 437 bytes ('?' where it has
// none), as a paste does.

#include <algorithm>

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

}  // namespace

void EditorView::TypeText(const TextInput& text, bool centre) {
    if (!HoldsTamil(text.utf8)) {
        typedTamil_.clear();
        InsertPaste(text.bytes, centre);
        return;
    }
    const bool continues = !typedTamil_.empty() && !SelectionPresent() &&
                           CaretOffset == typedEnd_ && TextLength == typedLength_ &&
                           typedStart_ <= typedEnd_ &&
                           TextBetween(typedStart_, typedEnd_) ==
                               PastedText(romanise::ToRoman(typedTamil_, romanise::Scheme::Default));
    if (continues) {
        typedTamil_ += text.utf8;
        SetSelection(typedStart_, typedEnd_, false);
    } else {
        typedTamil_ = text.utf8;
        typedStart_ = SelectionStart;
    }
    const std::string spelling =
        PastedText(romanise::ToRoman(typedTamil_, romanise::Scheme::Default));
    const uint16_t before = TextLength;
    const uint16_t replaced = SelectionEnd - SelectionStart;
    InsertPaste(spelling, centre);
    if (TextLength != static_cast<uint16_t>(before - replaced + spelling.size())) {
        typedTamil_.clear();  // refused: nothing of it went in
        return;
    }
    typedEnd_ = CaretOffset;
    typedLength_ = TextLength;
}

}  // namespace atrel
