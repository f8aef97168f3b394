// Throughput of the romanisation engine on a megabyte of romanised prose (forward, both
// schemes) and on its Tamil (reverse), the work t.exe does for every file it converts.

#include <benchmark/benchmark.h>

#include <string>

#include "romanise/romanise.h"

namespace {

constexpr size_t kTextBytes = 1 << 20;

// Lines of everyday words with the rules, braces and separators the readers know.
const std::string& RomanisedText() {
    static const std::string text = [] {
        const std::string line =
            "n^aan thamizh pEsukiReen. avan endru connaan: \"ingE vaa\", {Atrel} 2024; "
            "panjcam, manjaL, thangkam, kaNdaan, pan^thu, ka_i, sri ksha q\r\n";
        std::string t;
        while (t.size() < kTextBytes) t += line;
        return t;
    }();
    return text;
}

void BM_ForwardDefault(benchmark::State& state) {
    const std::string& text = RomanisedText();
    for (auto _ : state)
        benchmark::DoNotOptimize(romanise::ToTamil(text, romanise::Scheme::Default));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ForwardDefault);

void BM_ForwardIso(benchmark::State& state) {
    static const std::string text = romanise::ToRoman(
        romanise::ToTamil(RomanisedText(), romanise::Scheme::Default), romanise::Scheme::Iso);
    for (auto _ : state) benchmark::DoNotOptimize(romanise::ToTamil(text, romanise::Scheme::Iso));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ForwardIso);

void BM_ReverseDefault(benchmark::State& state) {
    static const std::string tamil = romanise::ToTamil(RomanisedText(), romanise::Scheme::Default);
    for (auto _ : state)
        benchmark::DoNotOptimize(romanise::ToRoman(tamil, romanise::Scheme::Default));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tamil.size()));
}
BENCHMARK(BM_ReverseDefault);

}  // namespace
