// Preparing a typed word for the decoders and ranking what they read. The strict keys a
// capital inside a word stands for are a table; the ranking is a weighted sum of a few
// features per reading, and the two decodings' readings are pooled before it, one per
// distinct Tamil spelling (its best piece-model score kept).

#include "romanise/informal_ranking.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace romanise::detail {
namespace {

// The default scheme's capital keys, as strict letters inside an informal word.
struct StrictKey {
    char key;
    Requirement::Kind kind;
    char32_t letter;
};
constexpr StrictKey kStrictKeys[] = {
    {'N', Requirement::Consonant, U'ண'}, {'L', Requirement::Consonant, U'ள'},
    {'R', Requirement::Consonant, U'ற'}, {'T', Requirement::Consonant, U'ட'},
    {'D', Requirement::Consonant, U'ட'}, {'S', Requirement::Consonant, U'ஸ'},
    {'A', Requirement::Vowel, U'ஆ'},     {'I', Requirement::Vowel, U'ஈ'},
    {'U', Requirement::Vowel, U'ஊ'},     {'E', Requirement::Vowel, U'ஏ'},
    {'O', Requirement::Vowel, U'ஓ'},     {'H', Requirement::Aytham, U'ஃ'},
};

Requirement StrictRequirement(char key) {
    for (const StrictKey& k : kStrictKeys) {
        if (k.key != key) continue;
        Requirement r;
        r.kind = k.kind;
        const int index = k.kind == Requirement::Consonant ? ConsonantIndex(k.letter)
                          : k.kind == Requirement::Vowel   ? VowelIndex(k.letter)
                                                           : 0;
        r.index = static_cast<uint8_t>(index);
        return r;
    }
    return {};
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

float LetterScore(const InformalModel& model, const std::vector<Unit>& units) {
    const NgramTable& letters = model.UnitModel();
    uint16_t context[3] = {0, 0, 0};
    int known = 1;  // the word's start
    float sum = 0;
    const auto step = [&](uint16_t w) {
        sum += letters.Score(context + (3 - known), known, w);
        context[0] = context[1];
        context[1] = context[2];
        context[2] = w;
        known = std::min(known + 1, 3);
    };
    for (const Unit u : units) step(u);
    step(0);
    return sum;
}

}  // namespace

const RankingSettings& DefaultRanking() {
    static const RankingSettings settings{
        {.known = 9.0F, .per_unit = 0.5F, .letters = 0.3F, .known_letters = 0.0F, .family = 0.0F,
         .aspell = 0.25F, .lexicon = 0.0F},
        // A narrow free beam: its extra readings are mostly unlisted near-misses that crowd
        // the listed words out of the first five (dev: top-5 93.1% at 2, 90.8% at 4, top-1
        // alike), and it takes a fifth less time.
        /*free_beam=*/2,
        /*list_beam=*/12,
    };
    return settings;
}

DecodeInput PrepareWord(std::string_view typed) {
    DecodeInput input;
    size_t uppers = 0;
    size_t letters = 0;
    for (const char c : typed) {
        if (IsUpper(c) || IsLower(c)) ++letters;
        if (IsUpper(c)) ++uppers;
    }
    // A word in capitals throughout is emphasis or a heading, not a string of strict keys.
    const bool shouted = letters >= 2 && uppers == letters;
    bool cut_next = false;
    for (const char c : typed) {
        if (c == '_') {
            cut_next = !input.latin.empty();
            continue;
        }
        if (!IsUpper(c) && !IsLower(c)) continue;
        const bool first = input.latin.empty();
        input.latin += IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
        input.requirements.push_back(IsUpper(c) && !first && !shouted ? StrictRequirement(c)
                                                                      : Requirement{});
        input.cut.push_back(cut_next);
        cut_next = false;
    }
    return input;
}

float ScoreOf(const RankedReading& r, const RankingWeights& w) {
    float score = r.model + w.per_unit * static_cast<float>(r.units.size()) + w.family * r.family;
    if (r.flags & kWordEnds) {
        score += w.known + w.known_letters * r.letters;
        if (r.flags & kFromAspell) score += w.aspell;
        if (r.flags & kFromLexicon) score += w.lexicon;
    } else {
        score += w.letters * r.letters;
    }
    return score;
}

std::vector<RankedReading> RankReadings(const InformalModel& model, const DecodeInput& input,
                                        const RankingSettings& settings) {
    std::map<std::vector<Unit>, float> pooled;
    for (const bool in_list : {false, true}) {
        const size_t beam = in_list ? settings.list_beam : settings.free_beam;
        for (Reading& r : Decode(model, input, in_list, beam)) {
            auto [it, added] = pooled.emplace(std::move(r.units), r.score);
            if (!added) it->second = std::max(it->second, r.score);
        }
    }
    std::vector<RankedReading> ranked;
    ranked.reserve(pooled.size());
    for (const auto& [units, model_score] : pooled) {
        RankedReading r;
        r.units = units;
        r.model = model_score;
        r.flags = model.WordFlags(units.data(), units.size());
        const RankingWeights& w = settings.weights;
        const bool known = (r.flags & kWordEnds) != 0;
        if (settings.every_feature || (known ? w.known_letters : w.letters) != 0)
            r.letters = LetterScore(model, units);
        if (settings.every_feature || w.family != 0) {
            const uint32_t family = model.WordsStartingWith(units.data(), units.size());
            r.family = std::log1p(static_cast<float>(family));
        }
        r.score = ScoreOf(r, settings.weights);
        ranked.push_back(std::move(r));
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedReading& a, const RankedReading& b) { return a.score > b.score; });
    return ranked;
}

std::vector<Unit> PlainReading(const DecodeInput& input) {
    std::vector<Unit> units;
    const std::string& latin = input.latin;
    for (size_t i = 0; i < latin.size(); ++i) {
        const char32_t letter = UsualLetter(latin[i]);
        if (const int c = ConsonantIndex(letter); c >= 0) {
            const int v = i + 1 < latin.size() ? VowelIndex(UsualLetter(latin[i + 1])) : -1;
            if (v >= 0) {
                units.push_back(static_cast<Unit>(kFirstBare + c));
                units.push_back(static_cast<Unit>(kInherentA + v));
                ++i;
            } else {
                units.push_back(static_cast<Unit>(kFirstDead + c));
            }
        } else if (const int v = VowelIndex(letter); v >= 0) {
            units.push_back(static_cast<Unit>(kFirstVowel + v));
        }
    }
    return units;
}

}  // namespace romanise::detail
