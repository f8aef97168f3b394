#pragma once
// The Tamil word list the round-trip tests read: Debian's aspell-ta dictionary, dumped by
// aspell itself when the tests run (the list is data, not expectations written by hand).

#include <cstdio>
#include <string>
#include <vector>

namespace romanise::testing {

inline std::vector<std::string> TamilWords() {
    std::vector<std::string> words;
    FILE* pipe = popen("aspell --encoding=utf-8 -l ta dump master 2>/dev/null", "r");
    if (pipe == nullptr) return words;
    std::string word;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(c);
        }
    }
    if (!word.empty()) words.push_back(word);
    pclose(pipe);
    return words;
}

// (--encoding: without a UTF-8 locale aspell would dump its own 8-bit code.)
// aspell-ta holds about 14,000 words; far fewer means aspell or the dictionary is missing.
inline constexpr size_t kMinimumWords = 10000;

}  // namespace romanise::testing
