#pragma once
// When a long piece of work (laying out a large file, writing its PDF) says how far it has
// come: nothing for the first half second, so a quick job shows no flicker, then at most
// ten times a second, so the reports cost next to nothing.

#include <cstddef>
#include <cstdint>
#include <string>

namespace atrel::p {

inline constexpr int64_t kProgressDelayMs = 500;
inline constexpr int64_t kProgressIntervalMs = 100;

class ProgressPace {
  public:
    explicit ProgressPace(int64_t startMs) : start_(startMs) {}
    // True when a report is due at `nowMs`; it then counts as made.
    bool Due(int64_t nowMs);
    // True once any report was due.
    bool Shown() const { return shown_; }

  private:
    int64_t start_;
    int64_t last_ = 0;
    bool shown_ = false;
};

// "42%" of `total`; a total of 0 is done.
std::string Percent(size_t done, size_t total);

}  // namespace atrel::p
