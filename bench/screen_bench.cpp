// Measurements of the whole program on the headless driver: start-up to the first complete
// frame, and the bytes the terminal writer sends for a one-item move of a menu highlight and
// for a full redraw of an 80x25 screen. The byte counts are reported as counters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/shell_app.h"
#include "framework/core/keys.h"
#include "framework/terminal/headless_driver.h"
#include "options/options_app.h"
#include "platform/shift_state.h"

namespace atrel {
namespace {

std::string ScratchDirectory() {
    static std::string dir = [] {
        char pattern[] = "/tmp/atrel-bench-XXXXXX";
        std::string made = mkdtemp(pattern) ? pattern : "/tmp";
        return made + "/";
    }();
    return dir;
}

void QuitAfter(HeadlessDriver& driver) {
    driver.PushKey(key::AltX, shift::Alt);
    driver.PushKey(key::Enter);
}

void StartupToFirstFrame(benchmark::State& state) {
    OverrideExeDirectory(ScratchDirectory());
    for (auto _ : state) {
        HeadlessDriver driver;
        auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point firstFrame;
        driver.PushCheckpoint([&] { firstFrame = std::chrono::steady_clock::now(); });
        driver.PushKey(key::Enter);
        QuitAfter(driver);
        {
            ShellApp app(driver, {});
            app.Run();
        }
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
    }
}
BENCHMARK(StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void MenuHighlightMoveBytes(benchmark::State& state) {
    OverrideExeDirectory(ScratchDirectory());
    uint64_t moveBytes = 0;
    uint64_t fullBytes = 0;
    for (auto _ : state) {
        HeadlessDriver driver;
        uint64_t before = 0;
        driver.PushKey(key::Enter);  // the start-up box
        driver.PushKey(key::AltF, shift::Alt);
        driver.PushCheckpoint([&] { before = driver.BytesWritten(); });
        driver.PushKey(key::Down);
        driver.PushCheckpoint([&] { moveBytes = driver.BytesWritten() - before; });
        driver.PushKey(key::Esc);
        driver.PushCheckpoint([&] {
            before = driver.BytesWritten();
            driver.Invalidate();
            Application::Current()->Redraw();
            fullBytes = driver.BytesWritten() - before;
        });
        QuitAfter(driver);
        ShellApp app(driver, {});
        app.Run();
    }
    state.counters["highlight_move_bytes"] = static_cast<double>(moveBytes);
    state.counters["full_redraw_bytes"] = static_cast<double>(fullBytes);
}
BENCHMARK(MenuHighlightMoveBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace atrel
