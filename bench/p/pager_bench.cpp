// How soon p.exe's viewer has something to show for a large file: the text pager's first
// screen of a 30 MB transliterated file (cleaning, wrapping to 80 columns, the frame), and
// the page layout the image viewer and the printer need, with the longest time between two
// of its progress reports (the viewer shows progress from half a second on).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "programs/p/text_pager.h"
#include "typeset/page_layout.h"
#include "typeset/text_source.h"

namespace {

const std::string& BigFile() {
    static const std::string text = [] {
        const std::string line =
            "வணக்கம் உலகம் ஸ்ரீ க்ஷ கொ கோ கை Latin words too. தமிழ் மொழி இனிமையானது.\r\n";
        std::string s;
        s.reserve(size_t{30} << 20);
        while (s.size() + line.size() <= size_t{30} << 20) s += line;
        return s;
    }();
    return text;
}

void BM_PagerFirstScreen30MB(benchmark::State& state) {
    std::setlocale(LC_ALL, "C.UTF-8");
    size_t lines = 0;
    for (auto _ : state) {
        const std::string text = atrel::typeset::CleanText(BigFile());
        const std::vector<std::string> wrapped = atrel::p::WrapForTerminal(text, 80);
        lines = wrapped.size();
        benchmark::DoNotOptimize(atrel::p::PagerFrame(wrapped, 0, 25, 80, "status"));
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_PagerFirstScreen30MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PageLayout30MB(benchmark::State& state) {
    const std::string text = atrel::typeset::CleanText(BigFile());
    double longestGap = 0;
    int pages = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        const auto progress = [&](size_t, size_t) {
            const Clock::time_point now = Clock::now();
            longestGap = std::max(longestGap, std::chrono::duration<double>(now - last).count());
            last = now;
            return true;
        };
        const atrel::typeset::PageLayout layout(text, "Big.tam", {}, progress);
        pages = layout.PageCount();
    }
    state.counters["pages"] = pages;
    state.counters["longest_progress_gap_ms"] = longestGap * 1000;
}
BENCHMARK(BM_PageLayout30MB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
