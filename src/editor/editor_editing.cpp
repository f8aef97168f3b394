// Every change of the text: ReplaceSelection and the operations built on it (typing, line
// breaks, deletions, pastes, undo, the clipboard). The undo record lives at the end of the gap:
// a forward deletion leaves its bytes there, a backward one copies there what was not typed
// in the same record, so one record spans a run of edits at one place.
// Invariant: a refused insertion changes no text; a deletion never needs room.

#include <algorithm>
#include <cstring>

#include "editor/editor_dialog_hook.h"
#include "editor/editor_view.h"

namespace atrel {

namespace {
constexpr uint8_t CrLf[] = {13, 10};
}  // namespace

bool EditorView::ReplaceSelection(const TextSource& source, uint16_t offset, uint16_t length,
                                  bool allowUndo, bool selectInserted) {
    BlockMarking = false;
    uint16_t selLen = SelectionEnd - SelectionStart;
    if (selLen == 0 && length == 0) return true;

    bool caretAtStart = CaretOffset == SelectionStart;
    uint16_t saveLen = 0;
    if (allowUndo) {
        if (caretAtStart)
            saveLen = selLen;  // forward deletion: the bytes stay where they are
        else
            saveLen = selLen > UndoInserted ? selLen - UndoInserted : 0;  // typed ones go
    }

    uint32_t used = static_cast<uint32_t>(TextLength) + UndoDeleted;
    uint32_t needed = used - selLen + saveLen + length;
    auto fits = [this](uint32_t n) {
        return n <= MaxBufferSize && (n <= Capacity || SetCapacity(n));
    };
    if (needed > used && !fits(needed)) {
        // When only the undo bytes are in the way (an overwrite in a full file), the edit
        // matters more than being able to take it back: the record goes, and this edit
        // keeps none.
        const uint32_t textOnly = static_cast<uint32_t>(TextLength) - selLen + length;
        if (!allowUndo || (saveLen == 0 && UndoDeleted == 0) || !fits(textOnly)) {
            AskDialogHook(reqNoMemory);
            CollapseSelection();
            return false;
        }
        allowUndo = false;
        saveLen = 0;
        UndoDeleted = UndoInserted = 0;
    }

    uint8_t* buffer = TextBuffer();
    uint16_t selLines = LineBreaksBetween(SelectionStart, SelectionEnd);
    if (!caretAtStart) {
        if (allowUndo) {
            if (saveLen != 0) {
                uint8_t* keep = buffer + CaretOffset + GapLength - UndoDeleted - saveLen;
                std::memmove(keep, buffer + SelectionStart, saveLen);
            }
            UndoInserted = static_cast<uint16_t>(UndoInserted - (selLen - saveLen));
        }
        CaretOffset = SelectionStart;
        CaretPosition.y -= selLines;
    }
    if (ScrollOffset.y > CaretPosition.y)
        ScrollOffset.y = std::max(ScrollOffset.y - selLines, CaretPosition.y);

    // The source's address is read only now, after this buffer has grown.
    if (length != 0) std::memmove(buffer + CaretOffset, source.Address() + offset, length);
    uint16_t lines = CountLineBreaks(buffer + CaretOffset, length);
    CaretOffset = static_cast<uint16_t>(CaretOffset + length);
    TextLength = static_cast<uint16_t>(TextLength + length - selLen);
    GapLength = static_cast<uint16_t>(Capacity - TextLength);
    CaretPosition.y += lines;
    AnchorLine = CaretPosition.y;
    AnchorOffset = LineStartOf(CaretOffset);
    CaretPosition.x = ColumnOf(AnchorOffset, CaretOffset);

    if (!selectInserted) SelectionStart = CaretOffset;
    SelectionEnd = CaretOffset;
    if (allowUndo) {
        UndoDeleted = static_cast<uint16_t>(UndoDeleted + saveLen);
        UndoInserted = static_cast<uint16_t>(UndoInserted + length);
    }
    TextExtent.y += lines - selLines;
    ScrollOffset.y = std::max(0, std::min(ScrollOffset.y, TextExtent.y - ViewHeight()));
    if (ClipboardLink != this) IsModified = true;
    SetCapacity(static_cast<uint32_t>(TextLength) + UndoDeleted);
    RequestRedraw(selLines == 0 && lines == 0 ? redrawLine : redrawAll);
    return true;
}

// The selection of a refused insertion is emptied where the caret stands.
void EditorView::CollapseSelection() {
    if (!SelectionPresent()) return;
    SelectionStart = SelectionEnd = CaretOffset;
    RequestRedraw(redrawAll);
}

bool EditorView::InsertAtCaret(const uint8_t* bytes, uint16_t length, bool selectInserted) {
    return ReplaceSelection(TextSource(bytes), 0, length, UndoEnabled, selectInserted);
}

bool EditorView::InsertAtCaret(std::string_view bytes, bool selectInserted) {
    auto length = static_cast<uint16_t>(std::min<size_t>(bytes.size(), MaxBufferSize));
    return InsertAtCaret(reinterpret_cast<const uint8_t*>(bytes.data()), length, selectInserted);
}

bool EditorView::DeleteSelection() {
    return InsertAtCaret(nullptr, 0, false);
}

// Two deletions around the caret, neither of which moves it, so that a run of deletions
// and insertions stays one undo record: first the part after the caret, then the part
// before it.
void EditorView::DeleteSpan(uint16_t start, uint16_t end, bool selectionFirst) {
    if (selectionFirst && SelectionPresent()) {
        DeleteSelection();
        return;
    }
    SetSelection(CaretOffset, std::max(end, CaretOffset), true);
    DeleteSelection();
    SetSelection(std::min(start, CaretOffset), CaretOffset, false);
    DeleteSelection();
}

void EditorView::BreakLine() {
    std::string indent;
    for (uint16_t p = LineStartOf(CaretOffset); p < CaretOffset; ++p) {
        uint8_t byte = CharAt(p);
        if (byte != ' ' && byte != '\t') break;
        indent.push_back(static_cast<char>(byte));
    }
    if (!InsertAtCaret(CrLf, 2, false)) return;
    if (AutoIndentMode && !indent.empty()) InsertAtCaret(indent, false);
}

void EditorView::TypeCharacter(uint8_t ch, bool centre) {
    LockUpdates();
    // Overwriting selects the character at the caret (a CR LF pair never: the line's end
    // is not overwritten, so typing there lengthens the line).
    if (OverwriteMode && !SelectionPresent() && LineEndOf(CaretOffset) != CaretOffset)
        SelectionEnd = NextCharOffset(CaretOffset);
    InsertAtCaret(&ch, 1, false);
    TrackCaret(centre);
    UnlockUpdates();
}

void EditorView::InsertPaste(std::string_view text, bool centre) {
    LockUpdates();
    if (text.size() > MaxBufferSize) {
        // Beyond what any buffer holds: refused before a byte is looked at.
        AskDialogHook(reqNoMemory);
        CollapseSelection();
    } else {
        // Whatever was typed before stays put when the paste is undone.
        UndoDeleted = UndoInserted = 0;
        SetCapacity(TextLength);
        InsertAtCaret(reinterpret_cast<const uint8_t*>(text.data()),
                      static_cast<uint16_t>(text.size()), false);
    }
    TrackCaret(centre);
    UnlockUpdates();
}

void EditorView::RestoreAfterCaret(std::string_view bytes) {
    const auto n = static_cast<uint16_t>(std::min<size_t>(bytes.size(), MaxBufferSize));
    if (n == 0) return;
    const uint8_t* buffer = TextBuffer();
    if (UndoEnabled && UndoDeleted >= n &&
        std::memcmp(buffer + CaretOffset + GapLength - n, bytes.data(), n) == 0) {
        // The record's last bytes lie directly before the text after the caret: giving them
        // back only narrows the gap.
        GapLength = static_cast<uint16_t>(GapLength - n);
        TextLength = static_cast<uint16_t>(TextLength + n);
        UndoDeleted = static_cast<uint16_t>(UndoDeleted - n);
        const uint16_t lines = LineBreaksBetween(CaretOffset, static_cast<uint16_t>(CaretOffset + n));
        TextExtent.y += lines;
        if (ClipboardLink != this) IsModified = true;
        RequestRedraw(lines == 0 ? redrawLine : redrawAll);
        return;
    }
    const uint16_t caret = CaretOffset;
    if (InsertAtCaret(bytes.substr(0, n), false)) SetSelection(caret, caret, false);
}

void EditorView::UndoLastEdit() {
    if (UndoDeleted == 0 && UndoInserted == 0) return;
    SelectionStart = static_cast<uint16_t>(CaretOffset - std::min(UndoInserted, CaretOffset));
    SelectionEnd = CaretOffset;
    uint16_t n = UndoDeleted;
    UndoDeleted = UndoInserted = 0;
    // The kept bytes lie at the end of the gap; putting them back needs no room, so this
    // buffer does not move before they are read.
    auto place = static_cast<uint16_t>(CaretOffset + GapLength - n);
    ReplaceSelection(TextSource(*this), place, n, false, true);
}

void EditorView::ToggleOverwrite() {
    OverwriteMode = !OverwriteMode;
    SetBlockCursor(OverwriteMode);
}

// --- the clipboard ---

bool EditorView::InsertFromEditor(EditorView& other) {
    uint16_t length = other.SelectionEnd - other.SelectionStart;
    return ReplaceSelection(TextSource(other), other.BufferPlace(other.SelectionStart), length,
                            UndoEnabled, this == ClipboardLink);
}

bool EditorView::CopyToClipboard() {
    if (ClipboardLink == nullptr || ClipboardLink == this) return false;
    EditorView& clipboard = *ClipboardLink;
    const uint16_t keptStart = clipboard.SelectionStart, keptEnd = clipboard.SelectionEnd;
    bool copied = clipboard.InsertFromEditor(*this);
    if (!copied && (clipboard.SelectionStart != keptStart || clipboard.SelectionEnd != keptEnd)) {
        // A refused insertion empties the receiver's selection, but a copy that did not fit
        // must leave the clipboard as it was: its selection is the earlier copy, which Paste
        // still offers. The refusal moved no caret, so the caret is again at one end.
        clipboard.SelectionStart = keptStart;
        clipboard.SelectionEnd = keptEnd;
        clipboard.RequestRedraw(redrawAll);
    }
    BlockMarking = false;
    RequestRedraw(redrawCaret);
    return copied;
}

void EditorView::CutToClipboard() {
    if (CopyToClipboard()) DeleteSelection();
}

void EditorView::PasteFromClipboard() {
    if (ClipboardLink == nullptr || ClipboardLink == this) return;
    InsertFromEditor(*ClipboardLink);
}

}  // namespace atrel
