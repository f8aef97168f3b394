// Printing the largest file the editor can hold: 65,520 bytes of Tamil text laid out and
// rendered to a PDF in memory, as p.exe does for Disk File. Peak memory is measured in a
// child process that does one such print alone (its maximum resident set, as a counter).
// Where the romanisation engine is built, the transliteration of a 65,520-byte romanised
// text is measured beside it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "typeset/page_layout.h"
#include "typeset/pdf_output.h"
#include "typeset/text_source.h"
#ifdef ATREL_BENCH_ROMANISE
#include "romanise/romanise.h"
#endif

namespace {

constexpr size_t kFileBytes = 65520;

// Whole lines of text repeated, the last one cut at a character so the size is exact.
std::string FileOf(const std::string& line) {
    std::string text;
    while (text.size() + line.size() <= kFileBytes) text += line;
    size_t cut = kFileBytes - text.size();
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    text += line.substr(0, cut);
    text.append(kFileBytes - text.size(), ' ');
    return text;
}

const std::string& TamilFile() {
    static const std::string text = FileOf(
        "வணக்கம் உலகம் ஸ்ரீ க்ஷ கொ கோ கை, Latin words too. தமிழ் மொழி இனிமையானது.\r\n");
    return text;
}

size_t PrintOnce() {
    const std::string text = atrel::typeset::CleanText(TamilFile());
    const atrel::typeset::PageLayout layout(text, "Bench.tam");
    return atrel::typeset::RenderPdf(layout, atrel::typeset::Ink::Grey).bytes.size();
}

void BM_PrintTamilFileToPdf(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = PrintOnce());
    state.counters["pdf_bytes"] = static_cast<double>(bytes);

    const pid_t child = fork();
    if (child == 0) _exit(PrintOnce() > 0 ? 0 : 1);
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
    }
}
BENCHMARK(BM_PrintTamilFileToPdf)->Unit(benchmark::kMillisecond);

#ifdef ATREL_BENCH_ROMANISE
void BM_TransliterateRomanisedFile(benchmark::State& state) {
    const std::string source =
        FileOf("vaNakkam ulakam sri ksha ko kO kai, {Latin words too}. thamizh mozhi inimaiyaanathu.\r\n");
    for (auto _ : state) {
        benchmark::DoNotOptimize(romanise::ToTamil(source, romanise::Scheme::Default));
    }
}
BENCHMARK(BM_TransliterateRomanisedFile)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
