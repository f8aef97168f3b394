#pragma once
// Time as the framework sees it: a monotonic millisecond count for timers (double clicks,
// mouse repeat, Esc timeout) and the local wall-clock time for the clock view and calendar.
// Tests install a FakeClock and advance it by hand.

#include <cstdint>

namespace atrel {

struct LocalTime {
    int year = 0, month = 0, day = 0;  // month 1-12
    int hour = 0, minute = 0, second = 0;
    int weekday = 0;  // 0 = Sunday
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t Milliseconds() = 0;
    virtual LocalTime Now() = 0;
};

class SystemClock : public Clock {
  public:
    int64_t Milliseconds() override;
    LocalTime Now() override;
};

class FakeClock : public Clock {
  public:
    int64_t Milliseconds() override { return ms_; }
    LocalTime Now() override;
    void Advance(int64_t ms) { ms_ += ms; }
    void SetWallTime(LocalTime t) { base_ = t; }

  private:
    int64_t ms_ = 1'000'000;
    LocalTime base_{2026, 12, 22, 9, 30, 0, 2};
};

// The clock the framework uses; a SystemClock unless a test installed another.
Clock& CurrentClock();
void InstallClock(Clock* clock);  // nullptr restores the system clock

}  // namespace atrel
