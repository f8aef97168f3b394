// The search engine: the scanners, the forward search from the caret with whole words, and
// Find, Replace and Search again asking their questions through the dialog hook.
// Invariant: every search starts at the caret and every replacement leaves the caret after
// it, so a replace-all run passes over the text once and always ends.

#include "editor/editor_search.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_dialog_hook.h"
#include "editor/editor_view.h"
#include "editor/word_char_set.h"
#include "program/commands.h"

namespace atrel {

std::string FindText;
std::string ReplaceText;
uint16_t SearchOptions = soPromptReplace;

void ResetSearchState() {
    FindText.clear();
    ReplaceText.clear();
    SearchOptions = soPromptReplace;
}

namespace {

constexpr uint8_t Fold(uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 0x20) : byte;
}

std::string Cut(std::string_view text) {
    return std::string(text.substr(0, std::min(text.size(), MaxSearchText)));
}

}  // namespace

long ScanExact(const uint8_t* block, size_t n, std::string_view text) {
    size_t length = text.size();
    if (length == 0 || block == nullptr || length > n) return -1;
    auto first = static_cast<uint8_t>(text[0]);
    const uint8_t* last = block + (n - length);  // the last candidate start
    for (const uint8_t* at = block; at <= last;) {
        auto* hit =
            static_cast<const uint8_t*>(std::memchr(at, first, static_cast<size_t>(last - at) + 1));
        if (hit == nullptr) return -1;
        if (std::memcmp(hit + 1, text.data() + 1, length - 1) == 0) return hit - block;
        at = hit + 1;
    }
    return -1;
}

long ScanFolded(const uint8_t* block, size_t n, std::string_view text) {
    size_t length = text.size();
    if (length == 0 || block == nullptr || length > n) return -1;
    uint8_t folded[MaxSearchText];
    std::string longer;  // texts longer than the usual limit (callers outside the dialogs)
    uint8_t* pattern = folded;
    if (length > MaxSearchText) {
        longer.resize(length);
        pattern = reinterpret_cast<uint8_t*>(longer.data());
    }
    for (size_t i = 0; i < length; ++i) pattern[i] = Fold(static_cast<uint8_t>(text[i]));
    // Candidates are filtered by their first byte with bit 0x20 ignored, then compared.
    uint8_t first = pattern[0] | 0x20;
    for (size_t start = 0; start + length <= n; ++start) {
        if ((block[start] | 0x20) != first) continue;
        size_t i = 0;
        while (i < length && Fold(block[start + i]) == pattern[i]) ++i;
        if (i == length) return static_cast<long>(start);
    }
    return -1;
}

bool EditorView::SearchForward(std::string_view text, uint16_t searchOptions) {
    if (text.empty()) return false;
    auto length = static_cast<long>(text.size());
    uint16_t pos = CaretOffset;
    for (;;) {
        // From the caret on, the text lies in one piece after the gap.
        const uint8_t* buffer = TextBuffer();
        if (buffer == nullptr) return false;
        const uint8_t* block = buffer + BufferPlace(pos);
        size_t n = static_cast<size_t>(TextLength - pos);
        long found = (searchOptions & soCaseSensitive) ? ScanExact(block, n, text)
                                                       : ScanFolded(block, n, text);
        if (found < 0) return false;
        long i = pos + found;
        if (searchOptions & soWholeWords) {
            bool before = i > 0 && IsWordChar(CharAt(static_cast<uint16_t>(i - 1)));
            bool after =
                i + length < TextLength && IsWordChar(CharAt(static_cast<uint16_t>(i + length)));
            if (before || after) {
                pos = static_cast<uint16_t>(i + 1);
                continue;
            }
        }
        LockUpdates();
        SetSelection(static_cast<uint16_t>(i), static_cast<uint16_t>(i + length), false);
        TrackCaret(!CaretLineVisible());
        UnlockUpdates();
        return true;
    }
}

void EditorView::FindCommand() {
    FindRequest request{FindText, SearchOptions};
    if (AskDialogHook(reqFindDialog, &request) == cmButtonCancel) return;
    FindText = Cut(request.findText);
    SearchOptions = request.options & ~soReplacing;
    SearchAndReplace();
}

void EditorView::ReplaceCommand() {
    ReplaceRequest request{FindText, ReplaceText, SearchOptions};
    if (AskDialogHook(reqReplaceDialog, &request) == cmButtonCancel) return;
    FindText = Cut(request.findText);
    ReplaceText = Cut(request.replaceText);
    SearchOptions = request.options | soReplacing;
    SearchAndReplace();
}

void EditorView::SearchAndReplace() {
    uint16_t answer;
    do {
        answer = cmButtonCancel;
        if (!SearchForward(FindText, SearchOptions)) {
            // A replace-all run ends silently, even when it found nothing at all.
            bool replacingAll = (SearchOptions & soReplaceAll) && (SearchOptions & soReplacing);
            if (!replacingAll) AskDialogHook(reqNotFound);
        } else if (SearchOptions & soReplacing) {
            answer = cmButtonYes;
            if (SearchOptions & soPromptReplace) {
                Point where = ToGlobal(CursorPoint());
                answer = AskDialogHook(reqConfirmReplace, &where);
            }
            if (answer == cmButtonYes) {
                LockUpdates();
                // A refusal was reported once; the next hits would only repeat it.
                if (!InsertAtCaret(ReplaceText, false)) answer = cmButtonCancel;
                TrackCaret(false);
                UnlockUpdates();
            }
        }
    } while (answer != cmButtonCancel && (SearchOptions & soReplaceAll));
}

}  // namespace atrel
