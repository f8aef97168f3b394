#pragma once
// EditorWindow: the window around one FileEditor, with a horizontal scroll bar and the
// position indicator on its bottom frame line and a vertical scroll bar on its right one
// (all three hidden until the editor is active). It titles itself after its file, switches
// the tool commands that act on the focused file, and keeps the window numbering up to date
// when it really closes. The clipboard is such a window too: closing it only hides it.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/views/window.h"

namespace atrel {

class FileEditor;
class PositionIndicator;
class ScrollBar;

class EditorWindow : public Window {
  public:
    // An empty file name makes an untitled window; `number` 0 shows no number.
    EditorWindow(const Rect& bounds, std::string_view fileName, uint16_t number);
    // An empty window for an object stream to fill.
    explicit EditorWindow(StreamLoad);

    FileEditor* EditorPane = nullptr;

    // "Clipboard" for the clipboard's window, which disables CurrentFileCommands; else the
    // file's path or "Untitled", which enables them. At most TitleCapacity bytes.
    std::string WindowTitle();
    // The clipboard's window only hides. Any other asks its editor whether it may close and
    // then destroys itself and gives its number back: the caller must not touch it after.
    void CloseEditorWindow();

    // --- the window ---
    std::string Title(int maxWidth) override;
    void Close() override;
    void OnEvent(Event& e) override;
    void MinMaxSize(Point& min, Point& max) const override;
    // The window's part, then EditorPane as a subview reference.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

    static constexpr int MinEditorWidth = 23;
    static constexpr size_t TitleCapacity = 80;

  private:
    bool IsClipboardWindow() const;
};

}  // namespace atrel
