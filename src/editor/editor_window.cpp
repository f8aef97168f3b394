// The editor window: its layout, title, size limit, title refresh and close. Invariant: a
// numbered window gives its number back exactly once, when it has really been destroyed by
// its own close; the clipboard's window is never destroyed by a close.

#include "editor/editor_window.h"

#include <algorithm>

#include "editor/file_editor.h"
#include "editor/position_indicator.h"
#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/dialogs/file_names.h"
#include "framework/views/frame.h"
#include "framework/views/scroll_bar.h"
#include "program/commands.h"
#include "program/window_numbering.h"

namespace atrel {

EditorWindow::EditorWindow(const Rect& bounds, std::string_view fileName, uint16_t number)
    : Window(bounds, std::string(), number) {
    options |= opt::Tileable;
    const int width = Size().x;
    const int height = Size().y;

    auto* horizontal = new ScrollBar(Rect(18, height - 1, width - 2, height));
    auto* vertical = new ScrollBar(Rect(width - 1, 1, width, height - 1));
    auto* indicator = new PositionIndicator(Rect(2, height - 1, 16, height));
    // The editor shows them while it is active.
    for (View* companion : {static_cast<View*>(horizontal), static_cast<View*>(vertical),
                            static_cast<View*>(indicator)}) {
        companion->Hide();
        Add(companion);
    }

    EditorPane = new FileEditor(Interior(), horizontal, vertical, indicator, fileName);
    Add(EditorPane);
}

bool EditorWindow::IsClipboardWindow() const {
    return EditorPane != nullptr && static_cast<EditorView*>(EditorPane) == ClipboardLink;
}

std::string EditorWindow::WindowTitle() {
    if (IsClipboardWindow()) {
        DisableCommands(CurrentFileCommands());
        return "Clipboard";
    }
    EnableCommands(CurrentFileCommands());
    std::string title = EditorPane == nullptr || EditorPane->FilePath.empty()
                            ? std::string("Untitled")
                            : ShownName(EditorPane->FilePath);
    if (title.size() > TitleCapacity) title.resize(TitleCapacity);
    return title;
}

std::string EditorWindow::Title(int) {
    return WindowTitle();
}

void EditorWindow::CloseEditorWindow() {
    if (IsClipboardWindow()) {
        Hide();
        return;
    }
    if (Has(state::Modal)) {
        Window::Close();
        return;
    }
    if (!IsValid(cmd::Close)) return;
    const auto number = static_cast<uint16_t>(Number());
    DestroyView(this);
    ReleaseWindowNumber(number);
}

void EditorWindow::Close() {
    CloseEditorWindow();
}

void EditorWindow::OnEvent(Event& e) {
    Window::OnEvent(e);  // a close may have destroyed this window: only `e` is read below
    if (e.what == evt::Broadcast && e.command == cmRefreshTitle) {
        FrameView()->Invalidate();
        Consume(e);
    }
}

void EditorWindow::MinMaxSize(Point& min, Point& max) const {
    Window::MinMaxSize(min, max);
    min.x = std::max(min.x, MinEditorWidth);
}

}  // namespace atrel
