// The ASCII chart's code line. Invariant: it shows the last character the table announced
// (or was given directly), whatever character that is, the control characters included.

#include "framework/gadgets/ascii_report.h"

#include <cstdio>

#include "framework/core/palette.h"
#include "framework/gadgets/ascii_table.h"

namespace atrel {

std::string AsciiReportText(uint8_t code) {
    char tail[32];
    std::snprintf(tail, sizeof tail, " Decimal: %3d Hex: %02X", code, code);
    std::string text = "Char: ";
    text += static_cast<char>(code);
    return text + tail;
}

AsciiReport::AsciiReport(const Rect& bounds) : View(bounds) {
    eventMask = evt::Broadcast;
}

void AsciiReport::SetCode(uint8_t code) {
    code_ = code;
    Invalidate();
}

void AsciiReport::Paint(Canvas& canvas) {
    const uint8_t normal = Attribute(palette::win::NormalText);
    canvas.Fill(Extent(), ' ', normal);
    const std::string text = AsciiReportText(code_);
    const int x = (Size().x - static_cast<int>(text.size())) / 2;
    canvas.Text(x, 0, text, normal);
}

void AsciiReport::OnEvent(Event& e) {
    View::OnEvent(e);
    if (e.what == evt::Broadcast && e.command == gadget_cmd::AsciiCursorMoved)
        SetCode(static_cast<uint8_t>(e.infoLong));
}

}  // namespace atrel
