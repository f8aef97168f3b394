#pragma once
// The file dialog's information pane, two rows in the information pane colour. The first
// shows the directory listed and the wildcard ("/home/ann/*.txt"), its start replaced by
// "..." when it does not fit; the second shows the focused entry: its name, then at the
// right its size (or "<DIR>" for a directory) and its date and time of modification
// ("Mar  5, 2024  14:07", local time).

#include <optional>
#include <string>

#include "framework/dialogs/directory_entries.h"
#include "framework/views/view.h"

namespace atrel {

class FileInfoPane : public View {
  public:
    explicit FileInfoPane(const Rect& bounds);

    void SetDirectory(std::string directoryAndMask);
    // The entry shown on the second row; nullptr shows none.
    void SetEntry(const FileEntry* entry);

    // The two rows as drawn, each Size().x cells wide.
    std::string FirstRow() const;
    std::string SecondRow() const;

    void Paint(Canvas& canvas) override;
    std::string_view PaletteMap() const override;

    // "Mar  5, 2024  14:07" in local time.
    static std::string DateText(std::time_t when);

  private:
    std::string directory_;
    std::optional<FileEntry> entry_;
};

}  // namespace atrel
