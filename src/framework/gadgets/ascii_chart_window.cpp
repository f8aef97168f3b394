// The ASCII chart window: frame, colours and flags around the grid and its code line.
// Invariant: the report shows the table's character from the start, since the table only
// announces moves.

#include "framework/gadgets/ascii_chart_window.h"

namespace atrel {

AsciiChartWindow::AsciiChartWindow(Point origin)
    : Window(Rect(origin, origin + Point{Width, Height}), "ASCII Chart", 0) {
    colours = WindowColours::Gray;
    flags = wf::Move | wf::Close;
    growMode = 0;
    report_ = new AsciiReport(Rect(1, Height - 2, Width - 1, Height - 1));
    Add(report_);
    table_ = new AsciiTable(Rect(1, 1, Width - 1, 1 + AsciiTable::Rows));
    Add(table_);
    report_->SetCode(table_->Code());
}

}  // namespace atrel
