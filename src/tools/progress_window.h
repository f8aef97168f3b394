#pragma once
// The window that stands on the desktop while the transliterator or the printer runs: a
// cyan, centred, unnumbered window titled "Atrel " and the tool's title, with the caption,
// the file's name and "Please Wait...". It can be moved and closed, not resized or zoomed.

#include <string>

namespace atrel {

class Window;

// Puts the window on the desktop through the validating insertion and returns it; nullptr
// when memory is low (the tool then runs without it).
Window* ShowProgressWindow(const std::string& title, const std::string& caption,
                           const std::string& fileName);

}  // namespace atrel
