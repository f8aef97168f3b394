// The beam decoder. Hypotheses are grouped by how many letters they have read; at each letter
// the best `beam` of them (alike ones merged) are extended by every piece spelled by the next
// 1-3 letters. A hypothesis is only ever well-formed Tamil so far: a sign follows a bare
// consonant and nothing else, and a bare consonant is always followed by its sign.

#include "romanise/informal_decoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace romanise::detail {
namespace {

// A hypothesis this far (in log probability) behind the best at its letter is dropped. The
// word list's search keeps more: its best prefixes often lead to no listed word, and the one
// that does may have started far behind.
constexpr float kScoreWindow = 10.0F;
constexpr float kListScoreWindow = 20.0F;

struct Hyp {
    float score = 0;
    uint16_t older = 0;  // the last two pieces (0: the word's start)
    uint16_t last = 0;
    uint32_t node = 0;   // in the word list, or kNoNode when free
    uint8_t length = 0;
    std::array<Unit, kMaxWordUnits> units{};
};

uint64_t Fingerprint(const Hyp& h) {
    uint64_t f = 1469598103934665603ULL ^ (uint64_t{h.older} << 16 | h.last);
    for (uint8_t i = 0; i < h.length; ++i) f = (f ^ h.units[i]) * 1099511628211ULL;
    return f;
}

bool Meets(const Requirement& r, const PieceInfo& p) {
    for (uint8_t i = 0; i < p.unit_count; ++i) {
        const Unit u = p.units[i];
        switch (r.kind) {
            case Requirement::None:
                return true;
            case Requirement::Consonant:
                if ((IsBare(u) || IsDead(u)) && ConsonantOf(u) == r.index) return true;
                break;
            case Requirement::Vowel:
                if ((IsSign(u) || IsVowel(u)) && VowelOf(u) == r.index) return true;
                break;
            case Requirement::Aytham:
                if (u == kAytham) return true;
                break;
        }
    }
    return r.kind == Requirement::None;
}

// Keeps the best `beam` of `hyps`, one of each alike group. Only the front is sorted: a
// letter may be reached by thousands of hypotheses, of which a few dozen are kept.
void Prune(std::vector<Hyp>& hyps, size_t beam) {
    const auto better = [](const Hyp& a, const Hyp& b) { return a.score > b.score; };
    std::vector<uint64_t> seen;
    seen.reserve(beam);
    size_t kept = 0;
    size_t sorted = 0;  // hyps[0, sorted) are the best, in order
    for (size_t i = 0; i < hyps.size() && kept < beam; ++i) {
        if (i == sorted) {
            // Sort the next stretch: twice what is still wanted (alike ones are skipped).
            const size_t stretch = std::min(hyps.size(), i + 2 * (beam - kept) + 4);
            std::partial_sort(hyps.begin() + static_cast<std::ptrdiff_t>(i),
                              hyps.begin() + static_cast<std::ptrdiff_t>(stretch), hyps.end(),
                              better);
            sorted = stretch;
        }
        const uint64_t f = Fingerprint(hyps[i]);
        if (std::find(seen.begin(), seen.end(), f) != seen.end()) continue;
        seen.push_back(f);
        if (kept != i) hyps[kept] = hyps[i];
        ++kept;
    }
    hyps.resize(kept);
}

}  // namespace

std::vector<Reading> Decode(const InformalModel& model, const DecodeInput& input, bool in_list,
                            size_t beam) {
    const std::string& latin = input.latin;
    const size_t n = latin.size();
    std::vector<std::vector<Hyp>> at(n + 1);
    std::vector<float> best_at(n + 1, -1e30F);
    Hyp start;
    start.node = in_list ? 0 : kNoNode;
    at[0].push_back(start);
    const NgramTable& pieces = model.PieceModel();
    const float window = in_list ? kListScoreWindow : kScoreWindow;
    for (size_t pos = 0; pos < n; ++pos) {
        Prune(at[pos], beam);
        for (const Hyp& h : at[pos]) {
            const uint16_t history[2] = {h.older, h.last};
            const NgramTable::Context context = pieces.Prepare(history, 2);
            const bool needs_sign = h.length > 0 && IsBare(h.units[h.length - 1]);
            // A silent letter sounds with the letters before it: not at the start, not twice.
            const bool silent_allowed = h.last != 0 && model.Piece(h.last).unit_count > 0;
            for (size_t len = 1; len <= 3 && pos + len <= n; ++len) {
                if (len > 1 && input.cut[pos + len - 1]) break;
                for (const uint16_t id :
                     model.PiecesSpelled(&latin[pos], static_cast<int>(len))) {
                    const PieceInfo& p = model.Piece(id);
                    if (h.length + p.unit_count > kMaxWordUnits) continue;
                    if (p.unit_count > 0) {
                        const Unit first = p.units[0];
                        if (needs_sign != IsSign(first)) continue;
                    } else if (!silent_allowed) {
                        continue;
                    }
                    bool meets = true;
                    for (size_t k = pos; k < pos + len && meets; ++k) {
                        meets = Meets(input.requirements[k], p);
                    }
                    if (!meets) continue;
                    uint32_t node = h.node;
                    for (uint8_t u = 0; u < p.unit_count && in_list; ++u)
                        node = model.Child(node, p.units[u]);
                    if (in_list && node == kNoNode) continue;
                    const float score = h.score + pieces.Score(context, id);
                    // Far behind the best that reached the same letter: never in the beam.
                    float& best = best_at[pos + len];
                    if (score < best - window) continue;
                    best = std::max(best, score);
                    Hyp& next = at[pos + len].emplace_back(h);
                    for (uint8_t u = 0; u < p.unit_count; ++u) next.units[next.length++] = p.units[u];
                    next.node = node;
                    next.score = score;
                    next.older = h.last;
                    next.last = id;
                }
            }
        }
        at[pos].clear();
    }
    std::vector<Reading> readings;
    std::unordered_map<uint64_t, size_t> seen;  // a reading's units -> its place in readings
    std::vector<Hyp>& ends = at[n];
    for (Hyp& h : ends) {
        const uint16_t context[2] = {h.older, h.last};
        h.score += pieces.Score(context, 2, 0);
    }
    std::sort(ends.begin(), ends.end(), [](const Hyp& a, const Hyp& b) { return a.score > b.score; });
    for (const Hyp& h : ends) {
        if (h.length == 0 || IsBare(h.units[h.length - 1])) continue;
        if (in_list && !(model.WordFlags(h.node) & kWordEnds)) continue;
        Hyp plain = h;
        plain.older = plain.last = 0;
        const auto [it, added] = seen.emplace(Fingerprint(plain), readings.size());
        if (!added) {
            // Another cut of the letters into the same Tamil: the reading's probability is
            // the sum over its cuts.
            float& score = readings[it->second].score;
            score = std::max(score, h.score) + std::log1p(std::exp(-std::fabs(score - h.score)));
            continue;
        }
        readings.push_back({std::vector<Unit>(h.units.begin(), h.units.begin() + h.length), h.score});
    }
    std::stable_sort(readings.begin(), readings.end(),
                     [](const Reading& a, const Reading& b) { return a.score > b.score; });
    if (readings.size() > beam) readings.resize(beam);
    return readings;
}

}  // namespace romanise::detail
