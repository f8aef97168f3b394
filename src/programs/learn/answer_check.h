#pragma once
// Checking what the learner typed against the Tamil asked for: the typed keys go through the
// transliterator, and the answer is right when they give exactly that Tamil. A wrong answer
// is explained by the first typed step that parts from the word, letter by letter.

#include <string>
#include <string_view>
#include <vector>

#include "romanise/romanise.h"

namespace atrel::learn {

struct AnswerCheck {
    std::string target;  // the Tamil asked for
    std::string typed;   // what was typed, blanks around it removed
    std::string given;   // what the typed keys give
    std::string exact;   // the exact spelling of the target
    bool right = false;
    std::vector<romanise::Step> steps;  // the typed keys step by step

    // For a wrong answer: the first typed step that does not spell the next letters of the
    // word (empty when the typed keys stopped too early), and the keys of the exact spelling
    // for that stretch of the word (empty when the typed keys go on past its end).
    std::string gaveKeys, gaveTamil;
    std::string meantKeys, meantTamil;
};

AnswerCheck CheckAnswer(std::string_view target, std::string_view typed);

// True when there is something to check (not only blanks).
bool HasAnswer(std::string_view typed);

}  // namespace atrel::learn
