// The Tamil view's update after a keystroke, in the whole program on the headless driver,
// with a 65,520-byte romanised text in the editor, at 80x25 and 200x60: the view's own part
// (reading the editor's shown lines again and painting its rows) alone, and a whole
// keystroke (the editor, the idle pass, painting and rendering the frame) with the view open
// and, for comparison, closed, also with lines wider than the window typed at their end (the
// editor and the view scrolled sideways). The view's part also in the informal scheme, whose
// reader decodes the word being typed anew at each key. Times are per keystroke.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "app/shell_app.h"
#include "app/tamil_reading.h"
#include "app/tamil_view.h"
#include "editor/editor_view.h"
#include "framework/views/desktop.h"
#include "framework/core/keys.h"
#include "framework/terminal/headless_driver.h"
#include "options/options_app.h"
#include "platform/shift_state.h"
#include "program/commands.h"

namespace atrel {
namespace {

// Lines of some `width` columns (60, or 320 for lines wider than any window).
std::string TextFile(size_t width = 60) {
    static std::string dir = [] {
        char pattern[] = "/tmp/atrel-tamil-bench-XXXXXX";
        return std::string(mkdtemp(pattern) ? pattern : "/tmp");
    }();
    const std::string path = dir + "/text" + std::to_string(width) + ".txt";
    {
        const std::string words[] = {"vaNakkam", "thamizh", "naaTu", "inRu", "kaN",
                                     "paaTam", "n^ooy", "maRRum", "ezhuththu", "ulakam"};
        std::string text;
        for (size_t i = 0; text.size() < 65520;) {
            std::string line;
            while (line.size() < width) line += words[i++ % 10] + " ";
            line += "\r\n";
            text += line;
        }
        text.resize(65520);
        std::ofstream(path, std::ios::binary) << text;
    }
    return path;
}

void KeystrokeWithTheTamilView(benchmark::State& state) {
    setenv("LANG", "C.UTF-8", 1);
    // Wide lines: the caret at a line's end, the editor and the view scrolled sideways.
    const bool wide = state.range(3) != 0;
    const std::string file = TextFile(wide ? 320 : 60);
    OverrideExeDirectory(file.substr(0, file.rfind('/') + 1));
    const Point size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const bool view = state.range(2) != 0;
    constexpr int kKeys = 200;
    for (auto _ : state) {
        HeadlessDriver driver(size);
        std::chrono::steady_clock::time_point start, end;
        driver.PushKey(key::Enter);  // the start-up box
        // Into the middle of the text, where the view shows whole lines.
        for (int i = 0; i < (wide ? 60 : 300); ++i) driver.PushKey(key::Down);
        if (wide) driver.PushKey(key::End);
        if (view) driver.PushKey(key::ShiftF8);
        driver.PushCheckpoint([&] { start = std::chrono::steady_clock::now(); });
        for (int i = 0; i < kKeys; ++i) driver.PushKey(i % 2 == 0 ? key::Backspace : 0x1E61);
        driver.PushCheckpoint([&] { end = std::chrono::steady_clock::now(); });
        driver.PushKey(key::AltX, shift::Alt);
        driver.PushKey('n');  // the text changed: leave it unsaved
        driver.PushKey(key::Enter);
        {
            ShellApp app(driver, {file});
            app.Run();
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kKeys);
    }
}
BENCHMARK(KeystrokeWithTheTamilView)
    ->Args({80, 25, 1, 0})
    ->Args({80, 25, 0, 0})
    ->Args({200, 60, 1, 0})
    ->Args({200, 60, 0, 0})
    ->Args({200, 60, 1, 1})
    ->Args({200, 60, 0, 1})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void TamilViewUpdate(benchmark::State& state) {
    setenv("LANG", "C.UTF-8", 1);
    // The informal scheme with the model the build made (build/informal.model).
    const bool informal = state.range(2) != 0;
    if (informal) {
        setenv("ATREL_SCHEME", "informal", 1);
        SetInformalModelForTests(ATREL_INFORMAL_MODEL);
    } else {
        unsetenv("ATREL_SCHEME");
    }
    const std::string file = TextFile();
    OverrideExeDirectory(file.substr(0, file.rfind('/') + 1));
    const Point size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    HeadlessDriver driver(size);
    driver.PushKey(key::Enter);
    for (int i = 0; i < 300; ++i) driver.PushKey(key::Down);
    driver.PushKey(key::ShiftF8);
    int rows = 0;
    driver.PushCheckpoint([&] {
        Application& app = *Application::Current();
        Desktop& desktop = *dynamic_cast<ShellApp&>(app).DesktopView();
        TamilViewWindow* window = FindTamilViewWindow(desktop);
        auto* editor = const_cast<EditorView*>(EditorToFollow(desktop));
        if (window == nullptr || editor == nullptr) {
            state.SkipWithError("no Tamil view");
            return;
        }
        TamilView* view = window->Pane();
        rows = view->Size().y;
        // The text is full: three letters go, then three others come, so the word at the
        // caret is mostly one the informal reader has not read before.
        static constexpr char kLetters[] = "aeioukgtnmrlpsv";
        unsigned next = 1;
        for (auto _ : state) {
            state.PauseTiming();
            for (int k = 0; k < 3; ++k) editor->RunEditCommand(cmEraseBack, 0);
            for (int k = 0; k < 3; ++k) {
                next = next * 1103515245u + 12345u;
                editor->TypeCharacter(static_cast<uint8_t>(kLetters[(next >> 16) % 15]), false);
            }
            state.ResumeTiming();
            view->Follow(editor);
            Canvas canvas(app.Screen(), view->ToGlobal({0, 0}),
                          Rect(view->ToGlobal({0, 0}), view->ToGlobal(view->Size())), view);
            view->Paint(canvas);
        }
    });
    driver.PushKey(key::AltX, shift::Alt);
    driver.PushKey('n');
    driver.PushKey(key::Enter);
    ShellApp app(driver, {file});
    app.Run();
    state.counters["view_rows"] = rows;
    state.counters["informal_model"] = TamilReading::InformalAvailable() ? 1 : 0;
    unsetenv("ATREL_SCHEME");
}
BENCHMARK(TamilViewUpdate)
    ->Args({80, 25, 0})
    ->Args({200, 60, 0})
    ->Args({80, 25, 1})
    ->Args({200, 60, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace atrel
