#pragma once
// The pop-up a history button opens over its input line: a framed window, one column wider
// than the line on each side and reaching below it, listing the entries of one history list
// (most recent first) with a scroll bar on its right edge. It runs modally inside the
// dialog: Enter or a double click takes the focused entry (ends with cmd::Ok), Esc, the
// close icon or a click outside ends it with cmd::Cancel.
//
// Palette: eight window entries mapped onto the dialog's input and history entries (frame
// and text in the input colours, the bar in the history bar colours).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/views/list_viewer.h"
#include "framework/views/window.h"

namespace atrel {

class HistoryList : public ListViewer {
  public:
    HistoryList(const Rect& bounds, ScrollBar* vertical, std::vector<std::string> entries);

    const std::string& EntryText(int index) const { return entries_[static_cast<size_t>(index)]; }

    std::string ItemText(int index, int width) const override;
    // Normal and focused text in the window's normal and selected text colours.
    std::string_view PaletteMap() const override;

  private:
    std::vector<std::string> entries_;
};

class HistoryWindow : public Window {
  public:
    // Lists `list` as the shared store holds it now. The entry equal to `current` (the
    // line's text) is skipped for the first focus when it is the most recent one, so Down
    // then Enter brings back the text used before.
    HistoryWindow(const Rect& bounds, uint8_t list, std::string_view current);

    HistoryList* List() const { return list_; }
    // The focused entry; empty when the list is.
    std::string Chosen() const;

    void OnEvent(Event& e) override;
    void SetStateFlag(uint16_t flag, bool on) override;
    std::string_view PaletteMap() const override;

  private:
    HistoryList* list_ = nullptr;
};

}  // namespace atrel
