#pragma once
// Ranking the readings of one word: the free and the word-list decodings pooled, each reading
// scored by its piece-model score, whether the word list has it, its length and how Tamil it
// looks to the word list's letter model. The weights are data, tuned on the lexicon's dev
// split (bench/informal_bench.cpp prints the figures they give).

#include <string_view>
#include <vector>

#include "romanise/informal_decoder.h"

namespace romanise::detail {

struct RankingWeights {
    float known = 0;       // added when the word list has the reading
    float per_unit = 0;    // times the reading's length in units
    float letters = 0;     // times the letter model's log probability of an unlisted reading
    float known_letters = 0;  // the same for a listed one
    float family = 0;      // times log(1 + listed words that start with the reading)
    float aspell = 0;      // added when aspell's list has it too
    float lexicon = 0;     // added when the romanisation lexicon has it
};

struct RankingSettings {
    RankingWeights weights;
    size_t free_beam = 0;
    size_t list_beam = 0;
    // Compute every feature, also those the weights give nothing to (for tuning).
    bool every_feature = false;
};

const RankingSettings& DefaultRanking();

struct RankedReading {
    std::vector<Unit> units;
    float model = 0;    // the piece model's score
    float letters = 0;  // the letter model's score
    uint8_t flags = 0;  // word-list flags (model_file.h)
    float family = 0;   // log(1 + listed words that start with the reading)
    float score = 0;    // the ranking's
};

// The word prepared from what was typed: capitalisation dropped, inner capitals as
// requirements, `_` as cuts. Empty latin when the word has no letter.
DecodeInput PrepareWord(std::string_view typed);

// All readings of the prepared word, best first by `settings` (the weights applied).
std::vector<RankedReading> RankReadings(const InformalModel& model, const DecodeInput& input,
                                        const RankingSettings& settings);
// The score of a reading under other weights (for tuning).
float ScoreOf(const RankedReading& r, const RankingWeights& w);

// The reading every word has when the decoders find none: each consonant letter its usual
// consonant, each vowel letter its vowel.
std::vector<Unit> PlainReading(const DecodeInput& input);

}  // namespace romanise::detail
