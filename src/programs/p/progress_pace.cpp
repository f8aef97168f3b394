// The pace of progress reports. Invariant: no report before kProgressDelayMs from the start,
// none closer than kProgressIntervalMs to the one before, and the percentage never passes 100.

#include "programs/p/progress_pace.h"

#include <algorithm>

namespace atrel::p {

bool ProgressPace::Due(int64_t nowMs) {
    if (nowMs - start_ < kProgressDelayMs) return false;
    if (shown_ && nowMs - last_ < kProgressIntervalMs) return false;
    shown_ = true;
    last_ = nowMs;
    return true;
}

std::string Percent(size_t done, size_t total) {
    const size_t percent = total == 0 ? 100 : std::min<size_t>(100, done * 100 / total);
    return std::to_string(percent) + "%";
}

}  // namespace atrel::p
