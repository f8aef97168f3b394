// The file list: directory entries as list items. Invariant: the item count always equals
// the number of entries held, so every index the list viewer hands out names an entry.

#include "framework/dialogs/file_list.h"

#include "framework/dialogs/file_names.h"

namespace atrel {

FileList::FileList(const Rect& bounds, ScrollBar* horizontal)
    : ListViewer(bounds, ColumnCount, horizontal, nullptr) {}

void FileList::SetEntries(std::vector<FileEntry> entries) {
    entries_ = std::move(entries);
    SetFocusedItem(0);
    SetItemCount(static_cast<int>(entries_.size()));
}

const FileEntry* FileList::FocusedEntry() const {
    if (entries_.empty()) return nullptr;
    return &entries_[static_cast<size_t>(FocusedItem())];
}

std::string FileList::ItemText(int index, int) const {
    const FileEntry& entry = entries_[static_cast<size_t>(index)];
    return ShownName(entry.directory ? entry.name + "/" : entry.name);
}

void FileList::FocusedItemChanged() {
    if (onFocusChanged) onFocusChanged();
}

}  // namespace atrel
