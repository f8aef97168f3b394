#pragma once
// Beam decoding of one romanised word into Tamil units under the informal model: free (any
// Tamil the pieces can spell) or held to the word list (every prefix a prefix of a listed
// word). Both give the hypotheses that spell the whole word, scored by the piece model.

#include <cstdint>
#include <string>
#include <vector>

#include "romanise/informal_model.h"

namespace romanise::detail {

// What the typed letters of a word ask for beyond their sound: a capital inside a word is the
// strict key of one letter, which the piece spelling it must contain.
struct Requirement {
    enum Kind : uint8_t { None, Consonant, Vowel, Aytham } kind = None;
    uint8_t index = 0;  // the consonant's or vowel's index (tamil_units.h)
};

// A word prepared for decoding: lower-case letters; `requirements[i]` for letter i; `cut[i]`
// when no piece may span letters i - 1 and i (a `_` stood between them).
struct DecodeInput {
    std::string latin;
    std::vector<Requirement> requirements;
    std::vector<bool> cut;
};

struct Reading {
    std::vector<Unit> units;
    float score = 0;  // log probability under the piece model, the word's end included
};

inline constexpr size_t kMaxWordUnits = 60;

// The best readings (at most `beam` kept at each letter), best first, no two alike.
std::vector<Reading> Decode(const InformalModel& model, const DecodeInput& input, bool in_list,
                            size_t beam);

}  // namespace romanise::detail
