#pragma once
// The character grid of the ASCII chart: all 256 code page 437 characters, 32 to a row in 8
// rows, character c at column c % 32 of row c / 32. One character is under the cursor,
// drawn in the window's selected-text colour with the text cursor on it.
//
// The arrows move the cursor one cell (wrapping round the grid), Home and End to the ends of
// its row, PgUp and PgDn to the top and bottom rows; a typed character jumps to itself; a
// click or a drag puts the cursor under the mouse. Every move is broadcast to the owner as
// AsciiCursorMoved (info = the table, infoLong = the character), which the report line
// follows.

#include <cstdint>

#include "framework/views/view.h"

namespace atrel {

namespace gadget_cmd {
// Broadcast inside the chart window when the table's cursor has moved.
inline constexpr uint16_t AsciiCursorMoved = 0xED00;
}  // namespace gadget_cmd

class AsciiTable : public View {
  public:
    explicit AsciiTable(const Rect& bounds);

    uint8_t Code() const { return code_; }
    // Moves the cursor to `code` and tells the owner.
    void SetCode(uint8_t code);

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    // The view's part, then the character under the cursor.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

    static constexpr int Columns = 32;
    static constexpr int Rows = 8;

  private:
    void MoveTo(int column, int row);
    bool HandleKey(uint16_t keyCode);

    // The character under the cursor: the whole stored state of the view.
    uint8_t code_ = 0;
};

}  // namespace atrel
