// Stored forms of the utility windows and their views. Each window names its own views by
// subview reference, so a loaded window reaches them as a built one does. Invariant: a
// loaded window always has its views and a loaded calculator a state its engine could have
// reached; otherwise the stream fails and the window is never shown.

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "framework/gadgets/ascii_chart_window.h"
#include "framework/gadgets/calculator_window.h"
#include "framework/gadgets/calendar_window.h"
#include "framework/streams/object_stream.h"

namespace atrel {

// --- calendar ---

CalendarWindow::CalendarWindow(StreamLoad) : Window(StreamLoad{}), calendar_(nullptr) {}

void CalendarWindow::Store(ObjectWriter& out) const {
    Window::Store(out);
    out.WriteSubviewRef(*this, calendar_);
}

// The window's own part is read first, in the order Store wrote it, because the reference names
// one of the subviews that part restores.
void CalendarWindow::Load(ObjectReader& in) {
    Window::Load(in);
    calendar_ = in.ReadSubviewRef<CalendarView>(*this);
    // Year() and Month() go through calendar_ without a null check, so a window without its view
    // must not be accepted.
    if (calendar_ == nullptr) in.Reject();
}

void CalendarView::Store(ObjectWriter& out) const {
    View::Store(out);
    out.WriteInt(year_);
    out.WriteInt(month_);
}

void CalendarView::Load(ObjectReader& in) {
    View::Load(in);
    // Both values are read into locals because the order in which call arguments are evaluated is
    // not fixed. ShowMonth then clamps them, so a stored month 13 loads as December instead of
    // failing the stream.
    const int year = in.ReadInt();
    const int month = in.ReadInt();
    ShowMonth(year, month);
}

// --- ASCII chart ---

AsciiChartWindow::AsciiChartWindow(StreamLoad)
    : Window(StreamLoad{}), table_(nullptr), report_(nullptr) {}

void AsciiChartWindow::Store(ObjectWriter& out) const {
    Window::Store(out);
    out.WriteSubviewRef(*this, table_);
    out.WriteSubviewRef(*this, report_);
}

// The two references are read in the order they were written, table then report, and a missing one
// of either rejects the stream.
void AsciiChartWindow::Load(ObjectReader& in) {
    Window::Load(in);
    table_ = in.ReadSubviewRef<AsciiTable>(*this);
    report_ = in.ReadSubviewRef<AsciiReport>(*this);
    if (table_ == nullptr || report_ == nullptr) in.Reject();
}

void AsciiTable::Store(ObjectWriter& out) const {
    View::Store(out);
    out.WriteByte(code_);
}

// The byte is taken as it comes, with no range check.
void AsciiTable::Load(ObjectReader& in) {
    View::Load(in);
    code_ = in.ReadByte();
}

void AsciiReport::Store(ObjectWriter& out) const {
    View::Store(out);
    out.WriteByte(code_);
}

void AsciiReport::Load(ObjectReader& in) {
    View::Load(in);
    code_ = in.ReadByte();
}

// --- calculator ---

CalculatorWindow::CalculatorWindow(StreamLoad) : Dialog(StreamLoad{}), display_(nullptr) {}

void CalculatorWindow::Store(ObjectWriter& out) const {
    Dialog::Store(out);
    out.WriteSubviewRef(*this, display_);
}

void CalculatorWindow::Load(ObjectReader& in) {
    Dialog::Load(in);
    display_ = in.ReadSubviewRef<CalculatorDisplay>(*this);
    if (display_ == nullptr) in.Reject();
}

namespace {

// Accepts text that strtod reads to its very end: "12.5" passes, "12x" stops at the x and fails.
// Empty text needs its own test, since there strtod would stop at the start, which is also the
// end.
bool IsNumberText(const std::string& text) {
    if (text.empty() || text.size() > static_cast<size_t>(CalculatorEngine::DisplayWidth))
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

void CalculatorDisplay::Store(ObjectWriter& out) const {
    View::Store(out);
    out.WriteString(engine_.display);
    uint64_t bits = 0;
    // The operand is stored as its bit pattern rather than as text, so it comes back without
    // rounding.
    std::memcpy(&bits, &engine_.operand, sizeof bits);
    // The lowest byte goes first, picked by shifting, so the stored order does not depend on the
    // machine's own byte order.
    for (int i = 0; i < 8; ++i) out.WriteByte(static_cast<uint8_t>(bits >> (8 * i)));
    out.WriteByte(static_cast<uint8_t>(engine_.pending));
    out.WriteByte(static_cast<uint8_t>(engine_.entry));
}

void CalculatorDisplay::Load(ObjectReader& in) {
    View::Load(in);
    // Everything is read into a local engine and copied to engine_ only after the checks, so a
    // rejected stream leaves the display's engine as it was.
    CalculatorEngine engine;
    engine.display = in.ReadString();
    uint64_t bits = 0;
    // The widening cast must come before the shift: shifts go up to 56 bits, more than a promoted
    // byte could take.
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(in.ReadByte()) << (8 * i);
    std::memcpy(&engine.operand, &bits, sizeof bits);
    engine.pending = static_cast<char>(in.ReadByte());
    // Kept as a plain number until its range is checked; only then is it cast to Entry.
    const uint8_t entry = in.ReadByte();
    const bool pendingKnown = engine.pending == 0 || engine.pending == '+' ||
                              engine.pending == '-' || engine.pending == '*' ||
                              engine.pending == '/';
    const bool error = entry == static_cast<uint8_t>(CalculatorEngine::Entry::Error);
    // Error has to remain the last Entry value for this range test to hold. The display must match
    // the entry: exactly ErrorText in the error state, a number in the others.
    if (entry > static_cast<uint8_t>(CalculatorEngine::Entry::Error) || !pendingKnown ||
        !std::isfinite(engine.operand) ||
        (error ? engine.display != CalculatorEngine::ErrorText : !IsNumberText(engine.display))) {
        in.Reject();
        return;
    }
    engine.entry = static_cast<CalculatorEngine::Entry>(entry);
    engine_ = engine;
}

}  // namespace atrel
