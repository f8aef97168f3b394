#pragma once
// The change-directory dialog's tree: the path from the root down to one directory, each
// level indented two columns further, then that directory's subdirectories one level
// deeper. For /home/ann with the subdirectories docs and src:
//
//   /
//   └─┬home
//     └─┬ann
//       ├──docs
//       └──src
//
// The directory itself has the focus after ShowDirectory. Every change of the focused item
// is reported through onFocusChanged.

#include <functional>
#include <string>
#include <vector>

#include "framework/views/list_viewer.h"

namespace atrel {

class DirectoryTree : public ListViewer {
  public:
    DirectoryTree(const Rect& bounds, ScrollBar* vertical);

    // `directory` is a full path ending with '/'.
    void ShowDirectory(const std::string& directory);
    // The full path (ending with '/') of an item.
    const std::string& PathOf(int index) const { return nodes_[static_cast<size_t>(index)].path; }
    // The item of the directory shown.
    int ShownItem() const { return shown_; }

    std::string ItemText(int index, int width) const override;
    // The name alone, so a typed letter finds a directory by its first letter.
    std::string SearchText(int index) const override;

    std::function<void()> onFocusChanged;

  protected:
    void FocusedItemChanged() override;

  private:
    struct Node {
        std::string path;
        std::string name;
        int level = 0;
        std::string connector;  // the glyphs before the name
    };
    std::vector<Node> nodes_;
    int shown_ = 0;
};

}  // namespace atrel
