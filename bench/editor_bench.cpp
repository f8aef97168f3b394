// Measurements of the editor view on a text of 65,000 bytes: typing after a far caret move,
// typing and drawing in the middle of a single 65,000-byte line, runs of Backspace, a full redraw of the last screen, a replace-all of a frequent word, and
// loading the text into a fresh editor. The editor stands alone, without an application.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "editor/editor_dialog_hook.h"
#include "editor/editor_search.h"
#include "editor/editor_view.h"
#include "framework/core/keys.h"
#include "framework/core/screen_buffer.h"
#include "program/commands.h"

namespace atrel {
namespace {

constexpr size_t TextSize = 65000;

// Lines of prose-like words, CR LF ended, cut to exactly TextSize bytes.
const std::string& SampleText() {
    static const std::string text = [] {
        static const char* words[] = {"the",  "quick", "brown", "fox", "jumps", "over", "the",
                                      "lazy", "dog",   "and",   "the", "tamil", "text", "editor"};
        std::string t;
        size_t column = 0;
        for (size_t i = 0; t.size() < TextSize; ++i) {
            std::string w = words[(i * 7 + i / 13) % (sizeof words / sizeof *words)];
            if (column + w.size() > 70) {
                t += "\r\n";
                column = 0;
            } else if (column != 0) {
                t += ' ';
                ++column;
            }
            t += w;
            column += w.size();
        }
        t.resize(TextSize);
        return t;
    }();
    return text;
}

std::unique_ptr<EditorView> NewEditor() {
    return std::make_unique<EditorView>(Rect(0, 0, 80, 23), nullptr, nullptr, nullptr, 0,
                                        BufferKind::Growing);
}

void Load(EditorView& editor, const std::string& text) {
    auto n = static_cast<uint16_t>(text.size());
    editor.SetCapacity(n);
    std::memcpy(editor.TextBuffer() + editor.Capacity - n, text.data(), n);
    editor.SetTextLength(n);
}

void Key(EditorView& editor, uint16_t code) {
    Event e = Event::MakeKey(code);
    editor.OnEvent(e);
}

// Every keystroke first moves the caret from one end of the text to the other, so the gap
// travels the whole text each time.
void TypingAfterAFarMove(benchmark::State& state) {
    auto editor = NewEditor();
    Load(*editor, SampleText());
    bool atEnd = false;
    for (auto _ : state) {
        if (editor->TextLength > MaxBufferSize - 64) {
            state.PauseTiming();
            Load(*editor, SampleText());
            state.ResumeTiming();
        }
        uint16_t target = atEnd ? 0 : editor->TextLength;
        atEnd = !atEnd;
        editor->SetSelection(target, target, true);
        Key(*editor, 'x');
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TypingAfterAFarMove)->Unit(benchmark::kMicrosecond);

// Typing in the middle of one line of 65,000 bytes and drawing the view, which scrolls
// along the line: the worst case for following the caret past column 256.
void TypingAndDrawingInALongLine(benchmark::State& state) {
    auto editor = NewEditor();
    const std::string line(TextSize, 'w');
    Load(*editor, line);
    ScreenBuffer screen(80, 23);
    for (auto _ : state) {
        if (editor->TextLength > MaxBufferSize - 64) {
            state.PauseTiming();
            Load(*editor, line);
            state.ResumeTiming();
        }
        if (editor->CaretOffset == 0) editor->SetSelection(TextSize / 2, TextSize / 2, true);
        Key(*editor, 'x');
        Canvas canvas(screen, {0, 0}, screen.Extent(), editor.get());
        editor->Paint(canvas);
        benchmark::DoNotOptimize(screen.At(0, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TypingAndDrawingInALongLine)->Unit(benchmark::kMicrosecond);

// A run of 64 Backspaces in the middle of the text, as keys through the event handler.
void BackspaceRun(benchmark::State& state) {
    auto editor = NewEditor();
    Load(*editor, SampleText());
    for (auto _ : state) {
        if (editor->TextLength < 64 + 1000) {
            state.PauseTiming();
            Load(*editor, SampleText());
            state.ResumeTiming();
        }
        uint16_t middle = editor->TextLength / 2;
        editor->SetSelection(middle, middle, true);
        for (int i = 0; i < 64; ++i) Key(*editor, key::Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BackspaceRun)->Unit(benchmark::kMicrosecond);

// The last screen drawn with the anchor at the top of the text, the worst case: the draw
// walks every line down to the first visible one.
void FullRedrawOfTheLastScreen(benchmark::State& state) {
    auto editor = NewEditor();
    Load(*editor, SampleText());
    editor->ScrollToCell(0, editor->TextExtent.y);
    ScreenBuffer screen(80, 23);
    for (auto _ : state) {
        editor->AnchorLine = 0;
        editor->AnchorOffset = 0;
        Canvas canvas(screen, {0, 0}, screen.Extent(), editor.get());
        editor->Paint(canvas);
        benchmark::DoNotOptimize(screen.At(0, 0));
    }
}
BENCHMARK(FullRedrawOfTheLastScreen)->Unit(benchmark::kMicrosecond);

// The same with the anchor already on the top line, as after the first draw.
void RedrawFromTheAnchor(benchmark::State& state) {
    auto editor = NewEditor();
    Load(*editor, SampleText());
    editor->ScrollToCell(0, editor->TextExtent.y);
    ScreenBuffer screen(80, 23);
    for (auto _ : state) {
        Canvas canvas(screen, {0, 0}, screen.Extent(), editor.get());
        editor->Paint(canvas);
        benchmark::DoNotOptimize(screen.At(0, 0));
    }
}
BENCHMARK(RedrawFromTheAnchor)->Unit(benchmark::kMicrosecond);

// Replace all of "the" (about one word in five) by "a", without prompting, through the
// Replace command and a dialog hook that answers for the user.
void ReplaceAllOfAFrequentWord(benchmark::State& state) {
    auto editor = NewEditor();
    EditorDialogHook = [](EditorRequest request, void* data) -> uint16_t {
        if (request != reqReplaceDialog) return cmButtonCancel;
        auto* r = static_cast<ReplaceRequest*>(data);
        r->findText = "the";
        r->replaceText = "a";
        r->options = soReplaceAll | soWholeWords;
        return cmButtonOk;
    };
    int64_t replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Load(*editor, SampleText());
        state.ResumeTiming();
        Event e = Event::MakeCommand(cmReplaceText);
        editor->OnEvent(e);
        replaced += (TextSize - editor->TextLength) / 2;
    }
    EditorDialogHook = DefaultDialogHook;
    ResetSearchState();
    state.counters["replacements"] =
        benchmark::Counter(static_cast<double>(replaced), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ReplaceAllOfAFrequentWord)->Unit(benchmark::kMillisecond);

// A new editor takes the text: the buffer grows to its size, the bytes are copied to its
// end and the lines counted.
void LoadingTheText(benchmark::State& state) {
    for (auto _ : state) {
        auto editor = NewEditor();
        Load(*editor, SampleText());
        benchmark::DoNotOptimize(editor->TextExtent.y);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TextSize));
}
BENCHMARK(LoadingTheText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace atrel
