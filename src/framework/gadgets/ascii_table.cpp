// The ASCII chart's grid: painting every character, cursor keys, typed characters and the
// mouse. Invariant: the text cursor always stands on the cell of code_, and every change of
// code_ has been broadcast to the owner before the handler returns.

#include "framework/gadgets/ascii_table.h"

#include <algorithm>

#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/views/group.h"

namespace atrel {

AsciiTable::AsciiTable(const Rect& bounds) : View(bounds) {
    options |= opt::Selectable | opt::FirstClick;
    SetBlockCursor(true);
    SetCursorVisible(true);
    PlaceCursor(0, 0);
}

void AsciiTable::SetCode(uint8_t code) {
    code_ = code;
    // Character 65 stands at column 1 of row 2, since 65 = 2 * 32 + 1.
    PlaceCursor(code % Columns, code / Columns);
    Invalidate();
    // A table not yet added to a group still changes its character and cursor, but has nobody to
    // tell.
    if (Owner() == nullptr) return;
    Event moved = Event::MakeBroadcast(gadget_cmd::AsciiCursorMoved, this);
    moved.infoLong = code;
    // The owner is called directly rather than through a queue, so its handling of the move is
    // over before SetCode returns.
    Owner()->OnEvent(moved);
}

void AsciiTable::MoveTo(int column, int row) {
    // Clamping lets a drag leave the grid: a mouse at column 40, row -1 selects column 31 of row
    // 0, character 31. Staying on the same cell sends no broadcast.
    column = std::clamp(column, 0, Columns - 1);
    row = std::clamp(row, 0, Rows - 1);
    const auto code = static_cast<uint8_t>(row * Columns + column);
    if (code != code_) SetCode(code);
}

void AsciiTable::Paint(Canvas& canvas) {
    const uint8_t normal = Attribute(palette::win::NormalText);
    const uint8_t selected = Attribute(palette::win::SelectedText);
    canvas.Fill(Extent(), ' ', normal);
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never reach 256.
    for (int code = 0; code < Columns * Rows; ++code)
        canvas.Put(code % Columns, code / Columns, static_cast<uint8_t>(code),
                   code == code_ ? selected : normal);
}

bool AsciiTable::HandleKey(uint16_t keyCode) {
    const int column = code_ % Columns;
    const int row = code_ / Columns;
    switch (keyCode) {
        case key::Left:
            // The arrows rely on the cast to wrap modulo 256: Left from 0 gives 255, and Up from 5
            // gives 229, the same column in the bottom row.
            SetCode(static_cast<uint8_t>(code_ - 1));
            return true;
        case key::Right:
            SetCode(static_cast<uint8_t>(code_ + 1));
            return true;
        case key::Up:
            SetCode(static_cast<uint8_t>(code_ - Columns));
            return true;
        case key::Down:
            SetCode(static_cast<uint8_t>(code_ + Columns));
            return true;
        case key::Home:
            MoveTo(0, row);
            return true;
        case key::End:
            MoveTo(Columns - 1, row);
            return true;
        case key::PgUp:
            MoveTo(column, 0);
            return true;
        case key::PgDn:
            MoveTo(column, Rows - 1);
            return true;
        default:
            break;
    }
    // A typed character, not a control key (Enter, Tab, Esc and Backspace stay the window's).
    const auto c = static_cast<uint8_t>(key::CharOf(keyCode));
    // Returning false leaves the event unconsumed for others to handle. Space, 0x20, is the lowest
    // character that can be typed.
    if (c < 0x20) return false;
    SetCode(c);
    return true;
}

void AsciiTable::OnEvent(Event& e) {
    View::OnEvent(e);
    switch (e.what) {
        case evt::MouseDown: {
            Point at = ToLocal(e.mouse.where);
            MoveTo(at.x, at.y);
            // The press itself has already moved the cursor; the loop then follows the mouse until
            // WaitMouse returns false, and only then is the event consumed.
            while (WaitMouse(e, evt::MouseMove | evt::MouseAuto)) {
                at = ToLocal(e.mouse.where);
                MoveTo(at.x, at.y);
            }
            Consume(e);
            break;
        }
        case evt::KeyDown:
            if (HandleKey(e.keyCode)) Consume(e);
            break;
        default:
            break;
    }
}

}  // namespace atrel
