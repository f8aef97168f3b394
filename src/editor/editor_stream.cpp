// Stored forms of the five editor classes, each writing its base's part first and all
// numbers little-endian. Invariant: a loaded editor keeps every buffer invariant of
// EditorView (no text is adopted that its buffer cannot hold), and its updates stay held
// until it is first exposed, when its sibling references have long been resolved.

#include "editor/editor_stream.h"

#include "editor/editor_dialog_hook.h"
#include "editor/editor_view.h"
#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "editor/memo_editor.h"
#include "editor/position_indicator.h"
#include "framework/streams/object_stream.h"
#include "framework/views/scroll_bar.h"

namespace atrel {

// --- EditorView (70) ---

EditorView::EditorView(StreamLoad, BufferKind kind) : View(Rect()), kind_(kind) {}

void EditorView::Store(ObjectWriter& out) const {
    View::Store(out);
    out.WritePeerRef(*this, HorizontalBar);
    out.WritePeerRef(*this, VerticalBar);
    out.WritePeerRef(*this, IndicatorView);
    out.WriteWord(Capacity);
    out.WriteBool(UndoEnabled);
}

void EditorView::Load(ObjectReader& in) {
    View::Load(in);
    eventMask |= evt::Paste;  // desktops saved before editors took pastes
    in.ReadPeerRef(HorizontalBar);
    in.ReadPeerRef(VerticalBar);
    in.ReadPeerRef(IndicatorView);
    Capacity = in.ReadWord();
    UndoEnabled = in.ReadBool();
    // The view's stored state may carry the block cursor of an editor saved in overwrite
    // mode; the modes are not stored, so the editor comes back inserting and must show it.
    SetBlockCursor(false);
    if (Capacity > MaxBufferSize) {
        in.Reject();
        Capacity = 0;
    }
    if (AllocateBuffer()) {
        BufferValid = true;
    } else {
        BufferValid = false;
        AskDialogHook(reqNoMemory);
        Capacity = 0;
    }
    LockUpdates();  // released when the editor is first exposed
    SetTextLength(0);
}

// --- MemoEditor (71) ---

MemoEditor::MemoEditor(StreamLoad) : EditorView(StreamLoad{}, BufferKind::Fixed) {}

void MemoEditor::Store(ObjectWriter& out) const {
    EditorView::Store(out);
    const std::string text = Text();
    out.WriteWord(TextLength);
    out.Write(text.data(), text.size());
}

void MemoEditor::Load(ObjectReader& in) {
    EditorView::Load(in);
    const uint16_t length = in.ReadWord();
    if (!BufferValid || TextBuffer() == nullptr) {
        in.Skip(length);
        return;
    }
    if (length > Capacity) {
        in.Reject();  // a text larger than the buffer it was stored from
        return;
    }
    in.Read(TextBuffer() + Capacity - length, length);
    SetTextLength(in.Failed() ? 0 : length);
}

// --- FileEditor (72) ---

FileEditor::FileEditor(StreamLoad) : EditorView(StreamLoad{}, BufferKind::Growing) {}

void FileEditor::Store(ObjectWriter& out) const {
    EditorView::Store(out);
    out.WriteString(FilePath);
    out.WriteWord(SelectionStart);
    out.WriteWord(SelectionEnd);
    out.WriteWord(CaretOffset);
}

void FileEditor::Load(ObjectReader& in) {
    EditorView::Load(in);
    // The file decides the buffer's size, as when the editor is built.
    Capacity = 0;
    SetTextLength(0);
    FilePath = in.ReadString();
    // A stream that has broken off names no file worth reading.
    if (BufferValid && !FilePath.empty() && !in.Failed()) BufferValid = LoadFromFile();
    const uint16_t start = in.ReadWord();
    const uint16_t end = in.ReadWord();
    const uint16_t caret = in.ReadWord();
    // The file may have changed since the desktop was saved: an offset past its end drops
    // the stored selection, and one that now falls between the CR and LF of a line break
    // moves before the pair, or typing there would split it.
    if (BufferValid && !in.Failed() && start <= TextLength && end <= TextLength) {
        SetSelection(CharBoundaryAtOrBefore(start), CharBoundaryAtOrBefore(end), caret == start);
        TrackCaret(true);
    }
}

// --- PositionIndicator (73): the view's fields only ---

// --- EditorWindow (74) ---

EditorWindow::EditorWindow(StreamLoad) : Window(StreamLoad{}) {}

void EditorWindow::Store(ObjectWriter& out) const {
    Window::Store(out);
    out.WriteSubviewRef(*this, EditorPane);
}

void EditorWindow::Load(ObjectReader& in) {
    Window::Load(in);
    EditorPane = in.ReadSubviewRef<FileEditor>(*this);
    if (EditorPane == nullptr) in.Reject();
}

// --- registration ---

namespace {

// clang-format off
const StreamRegistration kRegistrations[] = {
    {stream_type::EditorView, typeid(EditorView),
     []() -> View* { return new EditorView(StreamLoad{}, BufferKind::Fixed); }},
    {stream_type::MemoEditor, typeid(MemoEditor),
     []() -> View* { return new MemoEditor(StreamLoad{}); }},
    {stream_type::FileEditor, typeid(FileEditor),
     []() -> View* { return new FileEditor(StreamLoad{}); }},
    {stream_type::PositionIndicator, typeid(PositionIndicator),
     []() -> View* { return new PositionIndicator(Rect()); }},
    {stream_type::EditorWindow, typeid(EditorWindow),
     []() -> View* { return new EditorWindow(StreamLoad{}); }},
};
// clang-format on

}  // namespace

bool RegisterEditorStreamTypes() {
    return RegisterStreamTypes(kRegistrations);
}

}  // namespace atrel
