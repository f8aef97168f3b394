// The editor's life: construction, the buffer of either kind and its capacity, adopting a
// new text, the state changes it follows and its answer to the validity question.
// Invariant: Capacity never exceeds the size of the buffer actually held, and after every
// SetCapacity the text after the caret and the undo bytes before it end the buffer.

#include "editor/editor_view.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_dialog_hook.h"
#include "editor/position_display.h"
#include "framework/core/commands.h"
#include "framework/views/scroll_bar.h"
#include "platform/shift_state.h"

namespace atrel {

EditorView* ClipboardLink = nullptr;

const uint8_t* TextSource::Address() const {
    return editor_ != nullptr ? editor_->TextBuffer() : bytes_;
}

EditorView::EditorView(const Rect& bounds, ScrollBar* horizontalBar, ScrollBar* verticalBar,
                       PositionDisplay* indicator, uint16_t capacity, BufferKind kind)
    : View(bounds),
      HorizontalBar(horizontalBar),
      VerticalBar(verticalBar),
      IndicatorView(indicator),
      kind_(kind) {
    growMode = grow::HiX | grow::HiY;
    options |= opt::Selectable;
    eventMask = evt::MouseDown | evt::MouseWheel | evt::KeyDown | evt::Paste | evt::Command |
                evt::Broadcast;
    SetCursorVisible(true);
    Capacity = capacity;
    UndoEnabled = true;
    // The constructor runs the buffer operations of its own kind: a derived class's
    // overrides are not reachable yet.
    if (AllocateOwnBuffer()) {
        BufferValid = true;
    } else {
        AskDialogHook(reqNoMemory);
        Capacity = 0;
    }
    SetTextLength(0);
}

EditorView::~EditorView() {
    ReleaseOwnBuffer();
    if (ClipboardLink == this) ClipboardLink = nullptr;
}

// --- the buffer ---

uint8_t* EditorView::TextBuffer() {
    if (kind_ == BufferKind::Growing) return block_.Data();
    return fixed_.empty() ? nullptr : fixed_.data();
}

const uint8_t* EditorView::TextBuffer() const {
    if (kind_ == BufferKind::Growing) return block_.Data();
    return fixed_.empty() ? nullptr : fixed_.data();
}

bool EditorView::AllocateBuffer() {
    return AllocateOwnBuffer();
}
void EditorView::ReleaseBuffer() {
    ReleaseOwnBuffer();
}
bool EditorView::SetCapacity(uint32_t n) {
    return SetOwnCapacity(n);
}

bool EditorView::AllocateOwnBuffer() {
    ReleaseOwnBuffer();
    if (kind_ == BufferKind::Growing) {
        if (!block_.Allocate(BufferGrain)) return false;
        // Capacity may not promise more than the block holds.
        Capacity = std::min(Capacity, BufferGrain);
        return true;
    }
    size_t bytes = Capacity;
    // The safe allocation: refused when it would reach into the safety reserve.
    if (memory::GeneralInUse() + bytes + memory::SafetyReserve > memory::GeneralBudget())
        return false;
    if (!memory::ChargeGeneral(bytes)) return false;
    charged_ = bytes;
    fixed_.assign(bytes, 0);
    return true;
}

void EditorView::ReleaseOwnBuffer() {
    if (kind_ == BufferKind::Growing) {
        block_.Free();
        return;
    }
    memory::RefundGeneral(charged_);
    charged_ = 0;
    std::vector<uint8_t>().swap(fixed_);
}

uint16_t EditorView::RoundedCapacity(uint32_t n) {
    if (n == 0) return BufferGrain;
    if (n > 0xF000) return MaxBufferSize;
    return static_cast<uint16_t>((n + BufferGrain - 1) / BufferGrain * BufferGrain);
}

bool EditorView::SetOwnCapacity(uint32_t n) {
    if (kind_ == BufferKind::Fixed) return n <= Capacity;
    if (n > MaxBufferSize) return false;
    uint16_t target = RoundedCapacity(n);
    if (target == Capacity) return true;
    if (target > Capacity && !block_.Resize(target)) return false;

    // The tail: the text after the caret with the undo bytes before it.
    size_t tail = static_cast<size_t>(TextLength - CaretOffset) + UndoDeleted;
    uint8_t* buffer = block_.Data();
    if (tail != 0) std::memmove(buffer + target - tail, buffer + Capacity - tail, tail);
    // Shrinking keeps the first bytes, which now hold everything; a refusal only leaves
    // the block larger than it needs to be.
    if (target < Capacity) block_.Resize(target);
    Capacity = target;
    GapLength = static_cast<uint16_t>(Capacity - TextLength);
    return true;
}

void EditorView::SetTextLength(uint16_t n) {
    n = std::min(n, Capacity);
    TextLength = n;
    GapLength = static_cast<uint16_t>(Capacity - n);
    SelectionStart = SelectionEnd = CaretOffset = 0;
    CaretPosition = {0, 0};
    ScrollOffset = {0, 0};
    const uint8_t* buffer = TextBuffer();
    int breaks = buffer != nullptr ? CountLineBreaks(buffer + Capacity - n, n) : 0;
    TextExtent = {MaxLineWidth, breaks + 1};
    AnchorLine = 0;
    AnchorOffset = 0;
    UndoDeleted = UndoInserted = 0;
    IsModified = false;
    BlockMarking = false;
    PrefixTable = 0;
    RequestRedraw(redrawAll);
}

// --- the view ---

std::string_view EditorView::PaletteMap() const {
    return "\x06\x07";
}

void EditorView::SetBounds(const Rect& bounds) {
    View::SetBounds(bounds);
    ScrollOffset.x = std::clamp(ScrollOffset.x, 0, std::max(0, HorizontalExtent() - ViewWidth()));
    ScrollOffset.y = std::clamp(ScrollOffset.y, 0, std::max(0, TextExtent.y - ViewHeight()));
    RequestRedraw(redrawAll);
}

void EditorView::SetStateFlag(uint16_t flag, bool on) {
    bool changed = Has(flag) != on;
    View::SetStateFlag(flag, on);
    if (!changed) return;
    if (flag == state::Active) {
        View* companions[] = {HorizontalBar, VerticalBar, IndicatorView};
        for (View* v : companions) {
            if (v == nullptr) continue;
            if (on)
                v->Show();
            else
                v->Hide();
        }
        UpdateEditCommands();
    } else if (flag == state::Exposed && on) {
        // Balances the lock an editor read back from a stream is made with.
        UnlockUpdates();
    }
}

// An editor without a buffer must not be inserted; closing it is always allowed.
bool EditorView::IsValid(uint16_t command) {
    return command == cmd::Valid ? BufferValid : true;
}

bool EditorView::ShiftHeld() {
    return (shift::ReadWord() & (shift::LeftShift | shift::RightShift)) != 0;
}

}  // namespace atrel
