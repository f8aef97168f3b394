// The beam decoder. Hypotheses are grouped by how many letters they have read; at each letter
// the best `beam` of them (alike ones merged) are extended by every piece spelled by the next
// 1-3 letters. A hypothesis is only ever well-formed Tamil so far: a sign follows a bare
// consonant and nothing else, and a bare consonant is always followed by its sign.

#include "romanise/informal_decoder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace romanise::detail {
namespace {

constexpr uint64_t kUnitsSeed = 1469598103934665603ULL;

// A hypothesis this far (in log probability) behind the best at its letter is dropped. The
// word list's search keeps more: its best prefixes often lead to no listed word, and the one
// that does may have started far behind.
constexpr float kScoreWindow = 10.0F;
constexpr float kListScoreWindow = 20.0F;

// A hypothesis is small and copied often: its units are not held but found again through
// `parent`, its place among the kept hypotheses of the letter its last piece starts at.
struct Hyp {
    float score = 0;
    uint16_t older = 0;  // the last two pieces (0: the word's start)
    uint16_t last = 0;
    uint32_t node = 0;   // in the word list, or kNoNode when free
    uint32_t parent = 0;
    uint8_t length = 0;
    bool needs_sign = false;  // the last unit is a bare consonant
    uint64_t units_hash = kUnitsSeed;  // of the units so far
};

uint64_t AddUnit(uint64_t hash, Unit u) { return (hash ^ u) * 1099511628211ULL; }

// Alike hypotheses have the same units and the same last two pieces.
uint64_t Fingerprint(const Hyp& h) {
    uint64_t f = h.units_hash ^ (uint64_t{h.older} << 16 | h.last);
    f *= 0x9E3779B97F4A7C15ULL;
    return f ^ (f >> 31);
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
    // at[pos]: the hypotheses that have read pos letters. Kept to the end, pruned, as the
    // parents the readings' units are found through. Reused between words of a thread.
    thread_local std::vector<std::vector<Hyp>> at;
    if (at.size() < n + 1) at.resize(n + 1);
    for (size_t pos = 0; pos <= n; ++pos) at[pos].clear();
    std::vector<float> best_at(n + 1, -1e30F);
    Hyp start;
    start.node = in_list ? 0 : kNoNode;
    at[0].push_back(start);
    const NgramTable& pieces = model.PieceModel();
    const float window = in_list ? kListScoreWindow : kScoreWindow;
    for (size_t pos = 0; pos < n; ++pos) {
        Prune(at[pos], beam);
        const std::vector<Hyp>& here = at[pos];
        for (uint32_t index = 0; index < here.size(); ++index) {
            const Hyp& h = here[index];
            const uint16_t history[2] = {h.older, h.last};
            const NgramTable::Context context = pieces.Prepare(history, 2);
            // A silent letter sounds with the letters before it: not at the start, not twice.
            const bool silent_allowed = h.last != 0 && model.Piece(h.last).unit_count > 0;
            for (size_t len = 1; len <= 3 && pos + len <= n; ++len) {
                if (len > 1 && input.cut[pos + len - 1]) break;
                // A piece's log probability is at most 0: a hypothesis already out of the
                // window at the letter a piece reaches stays out whatever the piece.
                if (h.score < best_at[pos + len] - window) continue;
                for (const uint16_t id :
                     model.PiecesSpelled(&latin[pos], static_cast<int>(len))) {
                    const PieceInfo& p = model.Piece(id);
                    if (h.length + p.unit_count > kMaxWordUnits) continue;
                    if (p.unit_count > 0) {
                        if (h.needs_sign != IsSign(p.units[0])) continue;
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
                    Hyp next;
                    next.score = score;
                    next.older = h.last;
                    next.last = id;
                    next.node = node;
                    next.parent = index;
                    next.length = static_cast<uint8_t>(h.length + p.unit_count);
                    next.needs_sign = p.unit_count > 0 ? IsBare(p.units[p.unit_count - 1])
                                                       : h.needs_sign;
                    next.units_hash = h.units_hash;
                    for (uint8_t u = 0; u < p.unit_count; ++u)
                        next.units_hash = AddUnit(next.units_hash, p.units[u]);
                    at[pos + len].push_back(next);
                }
            }
        }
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
        if (h.length == 0 || h.needs_sign) continue;
        if (in_list && !(model.WordFlags(h.node) & kWordEnds)) continue;
        const auto [it, added] = seen.emplace(h.units_hash, readings.size());
        if (!added) {
            // Another cut of the letters into the same Tamil: the reading's probability is
            // the sum over its cuts.
            float& score = readings[it->second].score;
            score = std::max(score, h.score) + std::log1p(std::exp(-std::fabs(score - h.score)));
            continue;
        }
        // The units, found back through the parents, last piece first.
        Reading reading;
        reading.units.resize(h.length);
        size_t fill = h.length;
        size_t pos = n;
        const Hyp* walk = &h;
        while (walk->last != 0) {
            const PieceInfo& p = model.Piece(walk->last);
            for (uint8_t u = p.unit_count; u-- > 0;) reading.units[--fill] = p.units[u];
            pos -= p.latin_length;
            walk = &at[pos][walk->parent];
        }
        reading.score = h.score;
        readings.push_back(std::move(reading));
    }
    std::stable_sort(readings.begin(), readings.end(),
                     [](const Reading& a, const Reading& b) { return a.score > b.score; });
    if (readings.size() > beam) readings.resize(beam);
    return readings;
}

}  // namespace romanise::detail
