// The editor's event handler and its command table: keys become commands or typed
// characters, the mouse places the caret, commands run their operation inside one update
// lock, and the scroll bars move the view. Also the enabling of the edit commands.
// Invariant: one event gives at most one application of the pending updates.

#include "editor/editor_view.h"
#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "program/commands.h"

namespace atrel {

// The command table of the editor: one operation per command.
bool EditorView::RunEditCommand(uint16_t command, uint8_t mode) {
    // Height minus one, so a page keeps one line of the old view: with 25 rows it moves 24 lines.
    // ApplyUpdates gives the vertical bar the same page step.
    int page = ViewHeight() - 1;
    uint16_t caret = CaretOffset;
    // clang-format off
    switch (command) {
    case cmCutBlock:         CutToClipboard(); break;
    case cmCopyBlock:        CopyToClipboard(); break;
    case cmPasteBlock:       PasteFromClipboard(); break;
    case cmUndoEdit:         UndoLastEdit(); break;
    case cmClearBlock:       DeleteSelection(); break;
    case cmGoCharLeft:       MoveCaret(PrevCharOffset(caret), mode); break;
    case cmGoCharRight:      MoveCaret(NextCharOffset(caret), mode); break;
    case cmGoWordLeft:       MoveCaret(PrevWordOffset(caret), mode); break;
    case cmGoWordRight:      MoveCaret(NextWordOffset(caret), mode); break;
    case cmGoLineStart:      MoveCaret(LineStartOf(caret), mode); break;
    case cmGoLineEnd:        MoveCaret(LineEndOf(caret), mode); break;
    // The column is kept across the move. Where no further line exists, MoveByLines stops at the
    // end it reached: up from the first line gives offset 0, down from the last gives TextLength.
    case cmGoLineUp:         MoveCaret(MoveByLines(caret, -1), mode); break;
    case cmGoLineDown:       MoveCaret(MoveByLines(caret, 1), mode); break;
    case cmGoPageUp:         MoveCaret(MoveByLines(caret, -page), mode); break;
    case cmGoPageDown:       MoveCaret(MoveByLines(caret, page), mode); break;
    case cmGoTextStart:      MoveCaret(0, mode); break;
    case cmGoTextEnd:        MoveCaret(TextLength, mode); break;
    case cmBreakLine:        BreakLine(); break;
    // The last argument lets an existing selection be deleted instead of the span; the commands
    // passing false delete their span even when there is a selection.
    case cmEraseBack:        DeleteSpan(PrevCharOffset(caret), caret, true); break;
    case cmEraseChar:        DeleteSpan(caret, NextCharOffset(caret), true); break;
    case cmEraseWord:        DeleteSpan(caret, NextWordOffset(caret), false); break;
    case cmEraseToLineStart: DeleteSpan(LineStartOf(caret), caret, false); break;
    case cmEraseToLineEnd:   DeleteSpan(caret, LineEndOf(caret), false); break;
    // The span reaches past the line break. In "ab", CR, LF, "cd" with the caret at 1 it is [0,
    // 4): DeleteSpan removes [1, 4) first, then [0, 1), so both parts share one undo record.
    case cmEraseLine:        DeleteSpan(LineStartOf(caret), NextLineOffset(caret), false); break;
    case cmToggleOverwrite:  ToggleOverwrite(); break;
    case cmBeginBlock:       StartBlockMarking(); break;
    case cmHideBlock:        HideBlock(); break;
    case cmToggleAutoIndent: AutoIndentMode = !AutoIndentMode; break;
    default:                 return false;
    }
    // clang-format on
    return true;
}

// The base class and the key translation go first, because both may change the event that the
// switch then examines.
void EditorView::OnEvent(Event& e) {
    View::OnEvent(e);
    TranslateKey(e);
    bool centre = !CaretLineVisible();
    uint8_t mode = BlockMarking || ShiftHeld() ? extendSelection : 0;

    switch (e.what) {
        case evt::MouseDown:
            TrackMouse(e, mode);
            Consume(e);
            break;
        case evt::MouseWheel:
            if (e.mouse.wheel != 0) {
                // Only the view moves, within ScrollToCell's limits; the caret may end up outside
                // it.
                ScrollToCell(ScrollOffset.x, ScrollOffset.y + e.mouse.wheel * WheelLines);
                Consume(e);
            }
            break;
        case evt::KeyDown: {
            auto ch = static_cast<uint8_t>(e.keyCode & 0xFF);
            // Codes 128 to 255 count as text too; other control codes stay unconsumed.
            if (ch == '\t' || ch >= 32) {
                TypeCharacter(ch, centre);
                Consume(e);
            }
            break;
        }
        case evt::Paste:
            if (e.Text().typed)
                TypeText(e.Text(), centre);
            else
                InsertPaste(KeptApart(e.Text()), centre);
            Consume(e);
            break;
        case evt::Command:
            switch (e.command) {
                case cmFindText:
                    FindCommand();
                    Consume(e);
                    break;
                case cmReplaceText:
                    ReplaceCommand();
                    Consume(e);
                    break;
                case cmRepeatSearch:
                    SearchAndReplace();
                    Consume(e);
                    break;
                default: {
                    // The lock holds back redraws until the caret has been tracked. It must be
                    // released for unknown commands as well, or LockDepth would stay raised and
                    // later updates would only gather.
                    LockUpdates();
                    bool known = RunEditCommand(e.command, mode);
                    if (known) TrackCaret(centre);
                    UnlockUpdates();
                    if (known) Consume(e);
                    break;
                }
            }
            break;
        case evt::Broadcast:
            // Either bar pointer may be null, so without the null test a broadcast carrying no
            // sender would match a missing bar.
            if (e.command == cmd::ScrollBarChanged && e.info != nullptr &&
                (e.info == static_cast<void*>(HorizontalBar) ||
                 e.info == static_cast<void*>(VerticalBar))) {
                FollowScrollBars();
                Consume(e);
            }
            break;
        default:
            break;
    }
}

// An inactive editor disables the command whatever is asked.
void EditorView::SetCommandState(uint16_t command, bool enable) {
    if (enable && Has(state::Active))
        EnableCommand(command);
    else
        DisableCommand(command);
}

void EditorView::UpdateEditCommands() {
    bool selection = SelectionPresent();
    // Either count is enough: plain typing raises only UndoInserted, a forward deletion only
    // UndoDeleted.
    SetCommandState(cmUndoEdit, UndoDeleted != 0 || UndoInserted != 0);
    // The clipboard editor leaves these three as they are, since it cannot copy to or paste from
    // itself.
    if (ClipboardLink != this) {
        SetCommandState(cmCutBlock, selection);
        SetCommandState(cmCopyBlock, selection);
        // Paste inserts the clipboard editor's selection, so without one there is nothing to
        // offer.
        SetCommandState(cmPasteBlock,
                        ClipboardLink != nullptr && ClipboardLink->SelectionPresent());
    }
    SetCommandState(cmClearBlock, selection);
    SetCommandState(cmFindText, true);
    SetCommandState(cmReplaceText, true);
    SetCommandState(cmRepeatSearch, true);
}

}  // namespace atrel
