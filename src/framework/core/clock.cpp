// System and fake clocks. The fake clock's wall time advances with its millisecond count so
// that the clock view ticks in tests exactly as the test advances time.

#include "framework/core/clock.h"

#include <chrono>
#include <ctime>

namespace atrel {

int64_t SystemClock::Milliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalTime SystemClock::Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

LocalTime FakeClock::Now() {
    std::tm tm{};
    tm.tm_year = base_.year - 1900;
    tm.tm_mon = base_.month - 1;
    tm.tm_mday = base_.day;
    tm.tm_hour = base_.hour;
    tm.tm_min = base_.minute;
    tm.tm_sec = base_.second + static_cast<int>((ms_ - 1'000'000) / 1000);
    tm.tm_isdst = -1;
    std::time_t t = timegm(&tm);
    std::tm out{};
    gmtime_r(&t, &out);
    return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour,
            out.tm_min,         out.tm_sec,     out.tm_wday};
}

namespace {
SystemClock systemClock;
Clock* installed = nullptr;
}  // namespace

Clock& CurrentClock() {
    return installed ? *installed : systemClock;
}
void InstallClock(Clock* clock) {
    installed = clock;
}

}  // namespace atrel
