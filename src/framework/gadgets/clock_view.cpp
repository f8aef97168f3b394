// The clock view and its tick prediction. The wall clock gives whole seconds only, so the
// phase of the second is learnt from the monotonic time at which a change was seen; later
// ticks are predicted 1000 ms apart from it, and a predicted tick that brings no change
// (the wall clock was set) drops back to polling until the next change is seen.

#include "framework/gadgets/clock_view.h"

#include <algorithm>
#include <cstdio>

#include "framework/core/palette.h"

namespace atrel {

std::string FormatClockTime(const LocalTime& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour % 100, time.minute % 100,
                  time.second % 100);
    return text;
}

ClockView::ClockView(const Rect& bounds) : View(bounds) {
    eventMask = 0;
    growMode = grow::LoX | grow::HiX;
    shown_ = FormatClockTime(CurrentClock().Now());
    lastUpdate_ = CurrentClock().Milliseconds();
}

bool ClockView::Update() {
    Clock& clock = CurrentClock();
    const int64_t now = clock.Milliseconds();
    std::string text = FormatClockTime(clock.Now());
    const bool changed = text != shown_;
    if (changed) {
        if (!shown_.empty()) {
            if (phaseKnown_ && now >= tickAt_ + 1000) {
                tickAt_ += (now - tickAt_) / 1000 * 1000;  // keep the learnt phase
            } else {
                tickAt_ = now;
                phaseKnown_ = true;
            }
        }
        shown_ = std::move(text);
        Invalidate();
    } else if (phaseKnown_ && now >= tickAt_ + 1000) {
        phaseKnown_ = false;
    }
    lastUpdate_ = now;
    return changed;
}

int64_t ClockView::NextTickMs() const {
    if (!phaseKnown_) return lastUpdate_ + PollMs;
    return tickAt_ + ((lastUpdate_ - tickAt_) / 1000 + 1) * 1000;
}

int ClockView::MsUntilNextTick() const {
    int64_t wait = NextTickMs() - CurrentClock().Milliseconds();
    return static_cast<int>(std::clamp<int64_t>(wait, 0, 1000));
}

void ClockView::Paint(Canvas& canvas) {
    uint8_t attr = Attribute(1);
    canvas.Fill(Extent(), ' ', attr);
    canvas.Text(0, 0, shown_, attr);
}

std::string_view ClockView::PaletteMap() const {
    static constexpr char map[] = {palette::app::MenuNormal};
    return {map, sizeof map};
}

}  // namespace atrel
