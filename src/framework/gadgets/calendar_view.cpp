// The calendar's month view: Gregorian date arithmetic, the month grid and its navigation.
// Invariant: the month shown is always a real one, year 1 to 9999 and month 1 to 12, so the
// weekday arithmetic below never sees a date it cannot handle.

#include "framework/gadgets/calendar_view.h"

#include <algorithm>
#include <array>

#include "framework/core/clock.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"

namespace atrel {

namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// February stands at its common-year length; DaysInMonth answers 29 for a leap year before it
// reads this table.
constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr char kWeekdayHeading[] = "Su Mo Tu We Th Fr Sa";

constexpr uint8_t kPreviousGlyph = 0x1E;  // ▲
constexpr uint8_t kNextGlyph = 0x1F;      // ▼

// The grid needs at most six rows: a 31-day month starting on Saturday ends in cell 6 + 30 = 36,
// and 36 / 7 = 5 puts it on row 7, the last row of the view.
constexpr int kFirstDayRow = 2;
constexpr int kFirstDayColumn = 1;
constexpr int kCellWidth = 3;

}  // namespace

bool IsLeapYear(int year) {
    // Century years are leap only when divisible by 400: 2000 is one, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    // A month out of range gives 0 days, which also keeps the table index below within bounds.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kMonthDays[static_cast<size_t>(month - 1)];
}

int WeekdayOf(int year, int month, int day) {
    // Sakamoto's method: January and February count with the year before, so that a leap
    // day falls at the end of the year counted.
    static constexpr std::array<int, 12> kMonthOffset = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // 1 January 2023 is counted in 2022: 2022 + 505 - 20 + 5 + 0 + 1 = 2513, and 2513 % 7 = 0, a
    // Sunday.
    if (month < 3) --year;
    return (year + year / 4 - year / 100 + year / 400 +
            kMonthOffset[static_cast<size_t>(month - 1)] + day) %
           7;
}

std::string MonthName(int month) {
    if (month < 1 || month > 12) return {};
    return kMonthNames[static_cast<size_t>(month - 1)];
}

CalendarView::CalendarView(const Rect& bounds) : View(bounds) {
    options |= opt::Selectable | opt::FirstClick;
    const LocalTime now = CurrentClock().Now();
    ShowMonth(now.year, now.month);
}

// Year and month are clamped separately, with no carry between them: month 13 of 2026 shows
// December 2026, not January 2027. Use StepMonths to cross a year end.
void CalendarView::ShowMonth(int year, int month) {
    year_ = std::clamp(year, MinYear, MaxYear);
    month_ = std::clamp(month, 1, 12);
    Invalidate();
}

bool CalendarView::StepMonths(int months) {
    // Counted in months since January of year 0, so a step crosses year ends naturally.
    const int index = year_ * 12 + (month_ - 1) + months;
    const int lowest = MinYear * 12;
    const int highest = MaxYear * 12 + 11;
    // Clamping comes before the division, so target stays positive and / and % split it correctly.
    // December 2026 plus one is 2026 * 12 + 11 + 1 = 24324, which gives year 2027 and remainder 0,
    // January.
    const int target = std::clamp(index, lowest, highest);
    ShowMonth(target / 12, target % 12 + 1);
    // A step too long for the range still moves to its first or last month, but returns false.
    return target == index;
}

void CalendarView::Paint(Canvas& canvas) {
    const uint8_t normal = Attribute(palette::win::NormalText);
    const uint8_t today = Attribute(palette::win::SelectedText);
    canvas.Fill(Extent(), ' ', normal);

    const std::string heading = MonthName(month_) + " " + std::to_string(year_);
    canvas.Text((Width - static_cast<int>(heading.size())) / 2, 0, heading, normal);
    canvas.Put(PreviousArrowX, 0, kPreviousGlyph, normal);
    canvas.Put(NextArrowX, 0, kNextGlyph, normal);
    canvas.Text(kFirstDayColumn, 1, kWeekdayHeading, normal);

    const LocalTime now = CurrentClock().Now();
    const bool thisMonth = now.year == year_ && now.month == month_;
    const int first = WeekdayOf(year_, month_, 1);
    const int days = DaysInMonth(year_, month_);
    for (int day = 1; day <= days; ++day) {
        // Cells count from the Sunday of the first row. December 2026 starts on a Tuesday (first =
        // 2), so the 31st is cell 32: column 1 + 4 * 3 = 13, row 2 + 4 = 6.
        const int cell = first + day - 1;
        const char text[] = {day < 10 ? ' ' : static_cast<char>('0' + day / 10),
                             static_cast<char>('0' + day % 10), '\0'};
        canvas.Text(kFirstDayColumn + cell % 7 * kCellWidth, kFirstDayRow + cell / 7, text,
                    thisMonth && day == now.day ? today : normal);
    }
}

int CalendarView::ArrowAt(Point local) const {
    if (local.y != 0) return 0;
    // The columns on either side of the glyph count as the arrow too, so each target is three
    // cells wide.
    if (local.x >= PreviousArrowX - 1 && local.x <= PreviousArrowX + 1) return -1;
    if (local.x >= NextArrowX - 1 && local.x <= NextArrowX + 1) return 1;
    return 0;
}

void CalendarView::TrackArrow(Event& e, int direction) {
    // The first step is taken before any waiting, so a short click still turns one page.
    StepMonths(direction);
    // Holding the button on the arrow keeps turning the pages.
    while (WaitMouse(e, evt::MouseAuto | evt::MouseMove)) {
        // Mouse moves are waited for but turn no page. Repeating pauses while the pointer is off
        // the arrow where the press began, and sliding onto the other arrow does not reverse it.
        if (e.what == evt::MouseAuto && ArrowAt(ToLocal(e.mouse.where)) == direction)
            StepMonths(direction);
    }
}

void CalendarView::OnEvent(Event& e) {
    View::OnEvent(e);
    switch (e.what) {
        case evt::MouseDown: {
            const int direction = ArrowAt(ToLocal(e.mouse.where));
            if (direction != 0) TrackArrow(e, direction);
            Consume(e);
            break;
        }
        case evt::KeyDown: {
            int step = 0;
            const char c = key::CharOf(e.keyCode);
            if (c == '+' || e.keyCode == key::Down || e.keyCode == key::PgDn) step = 1;
            if (c == '-' || e.keyCode == key::Up || e.keyCode == key::PgUp) step = -1;
            // A key that means no step leaves the switch without being consumed. A step key is
            // consumed even when the end of the range stops it.
            if (step == 0) break;
            StepMonths(step);
            Consume(e);
            break;
        }
        default:
            break;
    }
}

}  // namespace atrel
