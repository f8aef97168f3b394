#pragma once
// The ASCII chart utility window: a gray, unnumbered 34-by-12 window holding the 32-by-8
// character grid (AsciiTable) and, below a blank row, the code line (AsciiReport). It can be
// moved and closed but neither resized nor zoomed, and keeps its place and size when the
// desktop changes size. Its help context stays 0 until the program gives it one.

#include <cstdint>

#include "framework/gadgets/ascii_report.h"
#include "framework/gadgets/ascii_table.h"
#include "framework/views/window.h"

namespace atrel {

class AsciiChartWindow : public Window {
  public:
    // The window's top-left corner in its owner's coordinates.
    explicit AsciiChartWindow(Point origin = {0, 0});
    // An empty window for an object stream to fill.
    explicit AsciiChartWindow(StreamLoad);

    AsciiTable* Table() const { return table_; }
    AsciiReport* Report() const { return report_; }
    // The character under the cursor.
    uint8_t Code() const { return table_->Code(); }

    // The window's part, then the grid and the code line (as subview references).
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

    static constexpr int Width = AsciiTable::Columns + 2;
    static constexpr int Height = AsciiTable::Rows + 4;

  private:
    AsciiTable* table_;
    AsciiReport* report_;
};

}  // namespace atrel
