#pragma once
// The practice words shipped with the tutorial: everyday Tamil words with their meanings,
// each graded by the lesson that teaches the last thing needed to type it.

#include <span>
#include <string_view>

namespace atrel::learn {

struct Word {
    std::string_view tamil;
    std::string_view meaning;
    int lesson;  // 3 to 6: the lesson after which the word can be typed
};

// Ordered by lesson, then as a learner should meet them.
std::span<const Word> Words();

}  // namespace atrel::learn
