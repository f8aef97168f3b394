#pragma once
// The file dialog's list: the entries of one directory in two columns with a horizontal
// scroll bar, directories shown with a final '/'. Every change of the focused entry is
// reported through onFocusChanged, so the dialog can follow it in its name line and its
// information pane.

#include <functional>
#include <string>
#include <vector>

#include "framework/dialogs/directory_entries.h"
#include "framework/views/list_viewer.h"

namespace atrel {

class FileList : public ListViewer {
  public:
    static constexpr int ColumnCount = 2;

    FileList(const Rect& bounds, ScrollBar* horizontal);

    // Replaces the entries; the first one gets the focus.
    void SetEntries(std::vector<FileEntry> entries);
    const std::vector<FileEntry>& Entries() const { return entries_; }
    // The focused entry, or nullptr when the list is empty.
    const FileEntry* FocusedEntry() const;

    std::string ItemText(int index, int width) const override;

    std::function<void()> onFocusChanged;

  protected:
    void FocusedItemChanged() override;

  private:
    std::vector<FileEntry> entries_;
};

}  // namespace atrel
