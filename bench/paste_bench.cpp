// Measurements of a bracketed paste from the terminal's bytes to the editor: decoding a
// paste of 60 KB and of 200 KB, inserting the 60 KB one into an empty editor, and refusing
// the 200 KB one (one message, no text changed).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "editor/editor_dialog_hook.h"
#include "editor/editor_view.h"
#include "framework/core/event.h"
#include "framework/terminal/input_decoder.h"

namespace atrel {
namespace {

// Indented lines ending with LF, as a terminal pastes them, `size` bytes in all.
std::string PastedLines(size_t size) {
    std::string text;
    while (text.size() < size) text += "    an indented line of some forty bytes\n";
    text.resize(size);
    return text;
}

std::string Decoded(const std::string& lines) {
    InputDecoder decoder;
    decoder.Feed("\x1b[200~" + lines + "\x1b[201~", 0);
    InputEvent item;
    std::string text;
    while (decoder.Next(item))
        if (item.kind == InputEvent::Kind::Paste) text = std::move(item.text);
    return text;
}

void BM_DecodePaste(benchmark::State& state) {
    const std::string lines = PastedLines(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Decoded(lines));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DecodePaste)->Arg(60 * 1024)->Arg(200 * 1024);

void BM_PasteIntoEditor(benchmark::State& state) {
    EditorDialogHook = [](EditorRequest, void*) -> uint16_t { return 10; };
    std::string text = Decoded(PastedLines(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<EditorView>(Rect(0, 0, 80, 23), nullptr, nullptr, nullptr, 0,
                                                   BufferKind::Growing);
        editor->AutoIndentMode = true;
        state.ResumeTiming();
        Event e;
        e.what = evt::Paste;
        e.info = &text;
        editor->OnEvent(e);
        benchmark::DoNotOptimize(editor->TextLength);
    }
    EditorDialogHook = DefaultDialogHook;
}
// 60 KB (held as about 61.5 KB) is inserted; 200 KB is refused.
BENCHMARK(BM_PasteIntoEditor)->Arg(60 * 1024)->Arg(200 * 1024);

}  // namespace
}  // namespace atrel
