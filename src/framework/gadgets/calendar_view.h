#pragma once
// The inside of the calendar window: one month of the Gregorian calendar, 22 columns by 8
// rows.
//
//   row 0   " ▲   December 2026  ▼ "   arrows at columns 1 and 20, month and year centred
//   row 1   " Su Mo Tu We Th Fr Sa "
//   rows 2-7  the days, each right-aligned in the two columns above its weekday
//
// Today (read from CurrentClock() at every paint) is drawn in the window's selected-text
// colour, which the colour dialog calls "Current day". Keys: + or Down or PgDn show the next
// month, - or Up or PgUp the previous one; a click on an arrow steps once and repeats while
// the button is held there. Years stay within 1 to 9999.

#include <string>

#include "framework/views/view.h"

namespace atrel {

bool IsLeapYear(int year);
// Days in `month` (1-12) of `year`.
int DaysInMonth(int year, int month);
// 0 = Sunday ... 6 = Saturday, for a date of the Gregorian calendar (year 1 or later).
int WeekdayOf(int year, int month, int day);
// "January" ... "December".
std::string MonthName(int month);

class CalendarView : public View {
  public:
    // Shows the month that CurrentClock() says it is now.
    explicit CalendarView(const Rect& bounds);

    int Year() const { return year_; }
    int Month() const { return month_; }
    // Shows another month; a year or month out of range is brought inside it.
    void ShowMonth(int year, int month);
    // Moves by `months` (negative: backwards); false when the range end stopped it.
    bool StepMonths(int months);

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    // The view's part, then the year and the month shown.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

    static constexpr int Width = 22;
    static constexpr int Height = 8;
    static constexpr int MinYear = 1;
    static constexpr int MaxYear = 9999;
    // Columns of the arrow glyphs on row 0 (previous month, next month).
    static constexpr int PreviousArrowX = 1;
    static constexpr int NextArrowX = 20;

  private:
    // -1 over the previous-month arrow, +1 over the next-month arrow, 0 elsewhere.
    int ArrowAt(Point local) const;
    void TrackArrow(Event& e, int direction);

    // The month shown: the whole stored state of the view.
    int year_ = 0;
    int month_ = 0;
};

}  // namespace atrel
