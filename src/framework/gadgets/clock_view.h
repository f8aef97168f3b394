#pragma once
// The clock on the menu bar: the time of day as hh:mm:ss. Update() is called at idle and
// repaints only when the second shown has changed. NextTickMs() tells the loop when the next
// second is due, so it can wake then instead of polling.

#include <cstdint>
#include <string>

#include "framework/core/clock.h"
#include "framework/views/view.h"

namespace atrel {

std::string FormatClockTime(const LocalTime& time);

class ClockView : public View {
  public:
    explicit ClockView(const Rect& bounds);

    // Reads CurrentClock(); true (and repainted) when the text changed.
    bool Update();
    // The monotonic time (CurrentClock().Milliseconds()) at which the shown second is
    // expected to change. Until the first change has been seen its phase is unknown and the
    // answer is a short poll interval after the last update.
    int64_t NextTickMs() const;
    // Milliseconds from now until NextTickMs(), never negative: what the application's
    // NextTimerMs() can answer while the clock is shown.
    int MsUntilNextTick() const;
    const std::string& Shown() const { return shown_; }

    void Paint(Canvas& canvas) override;
    std::string_view PaletteMap() const override;

    static constexpr int64_t PollMs = 50;

  private:
    std::string shown_;
    int64_t lastUpdate_ = 0;
    int64_t tickAt_ = 0;  // when a change of second was seen (a tick boundary, or just after)
    bool phaseKnown_ = false;
};

}  // namespace atrel
