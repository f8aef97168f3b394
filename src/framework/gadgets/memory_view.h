#pragma once
// The free-memory display on the status line: the buffer memory still available, in bytes,
// right-aligned in the view (9 columns in the application). Update() is called at idle and
// repaints only when the figure has changed.

#include <cstddef>
#include <string>

#include "framework/views/view.h"

namespace atrel {

// The figure as shown in `width` columns: bytes while they fit, else kilobytes ("K") or
// megabytes ("M"), right-aligned.
std::string FormatFreeMemory(size_t bytes, int width);

class MemoryView : public View {
  public:
    explicit MemoryView(const Rect& bounds);

    // Reads memory::BufferAvailable(); true (and repainted) when the figure changed.
    bool Update();
    size_t Shown() const { return shown_; }

    void Paint(Canvas& canvas) override;
    std::string_view PaletteMap() const override;

  private:
    size_t shown_ = 0;
};

}  // namespace atrel
