// The directory tree: one node per path component and per subdirectory, each with the
// connector glyphs drawn before its name. Invariant: nodes_ always starts with the root, and
// the item count equals the number of nodes.

#include "framework/dialogs/directory_tree.h"

#include "framework/dialogs/directory_entries.h"
#include "framework/dialogs/file_names.h"

namespace atrel {

namespace {

// Code page 437 line glyphs.
const std::string LastWithChild = "\xC0\xC4\xC2";  // └─┬
const std::string LastLeaf = "\xC0\xC4\xC4";       // └──
const std::string MiddleLeaf = "\xC3\xC4\xC4";     // ├──

}  // namespace

DirectoryTree::DirectoryTree(const Rect& bounds, ScrollBar* vertical)
    : ListViewer(bounds, 1, nullptr, vertical) {
    // Gives nodes_ its root at once, so ItemText and PathOf have an item to read before the owner
    // shows a directory.
    ShowDirectory("/");
}

// The argument must not refer to a string inside nodes_, such as PathOf returns: the clear would
// destroy it before it is read.
void DirectoryTree::ShowDirectory(const std::string& directory) {
    nodes_.clear();
    nodes_.push_back({"/", "/", 0, ""});
    const std::vector<std::string> children = ReadSubdirectories(directory);
    std::string path = "/";
    size_t start = 1;
    while (start < directory.size()) {
        const size_t slash = directory.find('/', start);
        const std::string name = directory.substr(start, slash - start);
        if (name.empty()) break;
        path += name + "/";
        // For "/home/ann/" (10 bytes) path is "/home/" (6) after the first pass, so home is an
        // ancestor and always has a child; after the second it is 10 long and ann is the shown
        // directory.
        const bool isShown = path.size() >= directory.size();
        const bool hasChild = !isShown || !children.empty();
        nodes_.push_back(
            {path, name, static_cast<int>(nodes_.size()), hasChild ? LastWithChild : LastLeaf});
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    shown_ = static_cast<int>(nodes_.size()) - 1;
    const int level = static_cast<int>(nodes_.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const bool last = i + 1 == children.size();
        nodes_.push_back(
            {directory + children[i] + "/", children[i], level, last ? LastLeaf : MiddleLeaf});
    }
    // Focus goes to the root before the count changes, so a focus left from a longer tree never
    // lies past the new end. nodes_ is already complete, since a focus change can run
    // onFocusChanged, which may call PathOf.
    SetFocusedItem(0);
    SetItemCount(static_cast<int>(nodes_.size()));
    SetFocusedItem(shown_);
}

std::string DirectoryTree::ItemText(int index, int) const {
    const Node& node = nodes_[static_cast<size_t>(index)];
    if (node.level == 0) return ShownName(node.name);
    // Level 1 gets no indent and level 3 four blanks, which puts each connector under the third
    // glyph of its parent's.
    return std::string(static_cast<size_t>(2 * (node.level - 1)), ' ') + node.connector +
           ShownName(node.name);
}

std::string DirectoryTree::SearchText(int index) const {
    return ShownName(nodes_[static_cast<size_t>(index)].name);
}

void DirectoryTree::FocusedItemChanged() {
    // Empty while the constructor lists the root.
    if (onFocusChanged) onFocusChanged();
}

}  // namespace atrel
