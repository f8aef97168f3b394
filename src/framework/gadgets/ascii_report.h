#pragma once
// The code line under the ASCII chart's grid: the character under the cursor with its code
// in decimal and hex, "Char: A Decimal:  65 Hex: 41", centred in the view. It follows the
// table through the AsciiCursorMoved broadcast.

#include <cstdint>
#include <string>

#include "framework/views/view.h"

namespace atrel {

// The line for a character: "Char: " + the character + " Decimal: " + three columns + " Hex: "
// + two upper-case digits. The character itself is the raw code page 437 byte.
std::string AsciiReportText(uint8_t code);

class AsciiReport : public View {
  public:
    explicit AsciiReport(const Rect& bounds);

    uint8_t Code() const { return code_; }
    void SetCode(uint8_t code);

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    // The view's part, then the character reported.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

  private:
    // The character reported: the whole stored state of the view.
    uint8_t code_ = 0;
};

}  // namespace atrel
