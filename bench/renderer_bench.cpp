// Time the diff renderer takes per frame with every economy on: a one-line scroll of a
// screenful of text (the move search and all the ways of sending it are tried), a character
// inserted in one line, and a full repaint, at 80x25 and at 200x60.

#include <benchmark/benchmark.h>

#include <string>

#include "framework/terminal/screen_renderer.h"

namespace atrel {
namespace {

void FillText(ScreenBuffer& s, int first) {
    for (int y = 0; y < s.Height(); ++y) {
        std::string line = "line " + std::to_string(first + y) + " with some words on it ";
        for (int x = 0; x < s.Width(); ++x) {
            char ch = x < static_cast<int>(line.size()) * 2
                          ? line[static_cast<size_t>(x) % line.size()]
                          : ' ';
            s.At(x, y) = Cell{static_cast<uint8_t>(ch), 0x1E};
        }
    }
}

ScreenRenderer MakeRenderer(Point size) {
    RenderOptions o;
    o.EnableEconomies();
    ScreenRenderer r;
    r.SetOptions(o);
    r.SetTerminalSize(size);
    return r;
}

void RenderLineScroll(benchmark::State& state) {
    Point size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    ScreenRenderer r = MakeRenderer(size);
    ScreenBuffer s(size.x, size.y);
    std::string out;
    int first = 0;
    FillText(s, first);
    r.Render(s, out);
    size_t bytes = 0;
    for (auto _ : state) {
        FillText(s, ++first);
        out.clear();
        r.Render(s, out);
        bytes = out.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(RenderLineScroll)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);

void RenderInsertedCharacter(benchmark::State& state) {
    Point size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    ScreenRenderer r = MakeRenderer(size);
    ScreenBuffer s(size.x, size.y);
    FillText(s, 0);
    std::string out;
    r.Render(s, out);
    int y = size.y / 2;
    for (auto _ : state) {
        for (int x = size.x - 1; x > 10; --x) s.At(x, y) = s.At(x - 1, y);
        s.At(10, y) = Cell{'x', 0x1E};
        out.clear();
        r.Render(s, out);
    }
}
BENCHMARK(RenderInsertedCharacter)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);

void RenderFullRepaint(benchmark::State& state) {
    Point size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    ScreenRenderer r = MakeRenderer(size);
    ScreenBuffer s(size.x, size.y);
    FillText(s, 0);
    std::string out;
    for (auto _ : state) {
        r.Invalidate();
        out.clear();
        r.Render(s, out);
    }
}
BENCHMARK(RenderFullRepaint)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace atrel
