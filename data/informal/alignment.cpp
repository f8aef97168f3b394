// Expectation maximisation over the cuts of each word pair into pieces (forward-backward on
// the grid of Latin position x unit position), then the single best cut of each. Pieces are
// counted by packed key in ordered maps, so the result does not depend on hashing order.

#include "alignment.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace informal_model {
namespace {

using romanise::detail::IsBare;
using romanise::detail::IsDead;
using romanise::detail::IsSign;
using romanise::detail::kAytham;
using romanise::detail::kUnitCount;

constexpr int kMaxLatin = 3;
constexpr int kMaxUnits = 2;
// After the first rounds, pieces the best cuts use less often than this are dropped.
constexpr double kMinPieceUses = 4;
// ... and so are those that spell less than this share of their letters' uses.
constexpr double kMinPieceShare = 0.005;
constexpr int kRoundsAfterPruning = 2;


// The most likely cut of one example under `p_of`; empty when there is none.
template <typename Prob>
std::vector<uint32_t> BestCut(const Example& ex, const Prob& p_of) {
    const int L = static_cast<int>(ex.latin.size());
    const int U = static_cast<int>(ex.units.size());
    const int W = U + 1;
    std::vector<double> best(static_cast<size_t>((L + 1) * W), -1.0);
    std::vector<uint32_t> back(best.size(), 0);  // packed (a, b) of the best step into a cell
    best[0] = 1;
    for (int i = 0; i < L; ++i) {
        for (int j = 0; j <= U; ++j) {
            const double from = best[i * W + j];
            if (from <= 0) continue;
            for (int a = 1; a <= kMaxLatin && i + a <= L; ++a) {
                for (int b = 0; b <= kMaxUnits && j + b <= U; ++b) {
                    if (!PieceAllowed(a, &ex.units[j], b)) continue;
                    const double v = from * p_of(PieceKey(&ex.latin[i], a, &ex.units[j], b));
                    double& cell = best[(i + a) * W + j + b];
                    if (v > cell) {
                        cell = v;
                        back[(i + a) * W + j + b] = static_cast<uint32_t>(a * 8 + b);
                    }
                }
            }
        }
    }
    std::vector<uint32_t> cut;
    if (best[L * W + U] <= 0) return cut;
    for (int i = L, j = U; i > 0 || j > 0;) {
        const uint32_t step = back[i * W + j];
        const int a = static_cast<int>(step / 8);
        const int b = static_cast<int>(step % 8);
        i -= a;
        j -= b;
        cut.push_back(PieceKey(&ex.latin[i], a, &ex.units[j], b));
    }
    std::reverse(cut.begin(), cut.end());
    return cut;
}

}  // namespace

uint32_t PieceKey(const char* latin, int latin_length, const Unit* units, int unit_count) {
    uint32_t l = 0;
    for (int i = 0; i < latin_length; ++i) l = l * 27 + static_cast<uint32_t>(latin[i] - 'a' + 1);
    uint32_t u = 0;
    for (int j = 0; j < unit_count; ++j) u = u * kUnitCount + units[j];
    return (l << 13) | u;
}

Piece PieceOf(uint32_t key) {
    Piece piece;
    for (uint32_t l = key >> 13; l != 0; l /= 27) piece.latin.insert(piece.latin.begin(), static_cast<char>('a' + l % 27 - 1));
    for (uint32_t u = key & 0x1FFF; u != 0; u /= kUnitCount)
        piece.units.insert(piece.units.begin(), static_cast<Unit>(u % kUnitCount));
    return piece;
}

bool PieceAllowed(int latin_length, const Unit* units, int unit_count) {
    if (unit_count == 0) return latin_length == 1;  // a silent letter
    if (unit_count == 1) return true;
    const Unit a = units[0];
    const Unit b = units[1];
    // A syllable, a doubled or joined consonant, or ஃ before the consonant it marks (f).
    return (IsBare(a) && IsSign(b)) || (IsDead(a) && (IsBare(b) || IsDead(b))) ||
           (a == kAytham && IsBare(b));
}

std::vector<std::vector<uint32_t>> Align(const std::vector<Example>& examples, int iterations) {
    std::unordered_map<uint32_t, double> prob;  // 1 for every piece at first
    const auto p_of = [&](uint32_t key) {
        if (prob.empty()) return 1.0;
        const auto found = prob.find(key);
        return found == prob.end() ? 0.0 : found->second;
    };
    std::vector<double> alpha;
    std::vector<double> beta;
    for (int round = 0; round < iterations + kRoundsAfterPruning; ++round) {
        if (round == iterations) {
            // Pieces that the best cuts hardly use are noise of the alignment: dropped, and
            // the rest learned again without them.
            std::map<uint32_t, double> used;
            for (const Example& ex : examples) {
                for (const uint32_t key : BestCut(ex, p_of)) used[key] += ex.weight;
            }
            std::map<uint32_t, double> spelled;  // uses per Latin spelling
            for (const auto& [key, uses] : used) spelled[key >> 13] += uses;
            for (auto& [key, p] : prob) {
                const auto found = used.find(key);
                if (found == used.end() || found->second < kMinPieceUses ||
                    found->second < kMinPieceShare * spelled[key >> 13]) {
                    p = 0;
                }
            }
        }
        std::map<uint32_t, double> counts;
        for (const Example& ex : examples) {
            const int L = static_cast<int>(ex.latin.size());
            const int U = static_cast<int>(ex.units.size());
            const int W = U + 1;
            alpha.assign(static_cast<size_t>((L + 1) * W), 0.0);
            beta.assign(alpha.size(), 0.0);
            alpha[0] = 1;
            for (int i = 0; i < L; ++i) {
                for (int j = 0; j <= U; ++j) {
                    const double from = alpha[i * W + j];
                    if (from == 0) continue;
                    for (int a = 1; a <= kMaxLatin && i + a <= L; ++a) {
                        for (int b = 0; b <= kMaxUnits && j + b <= U; ++b) {
                            if (!PieceAllowed(a, &ex.units[j], b)) continue;
                            const double p = p_of(PieceKey(&ex.latin[i], a, &ex.units[j], b));
                            alpha[(i + a) * W + j + b] += from * p;
                        }
                    }
                }
            }
            const double total = alpha[L * W + U];
            if (total <= 0) continue;
            beta[L * W + U] = 1;
            for (int i = L - 1; i >= 0; --i) {
                for (int j = U; j >= 0; --j) {
                    double sum = 0;
                    for (int a = 1; a <= kMaxLatin && i + a <= L; ++a) {
                        for (int b = 0; b <= kMaxUnits && j + b <= U; ++b) {
                            if (!PieceAllowed(a, &ex.units[j], b)) continue;
                            const double after = beta[(i + a) * W + j + b];
                            if (after == 0) continue;
                            const uint32_t key = PieceKey(&ex.latin[i], a, &ex.units[j], b);
                            const double p = p_of(key);
                            sum += p * after;
                            const double share = alpha[i * W + j] * p * after / total;
                            if (share > 0) counts[key] += share * ex.weight;
                        }
                    }
                    beta[i * W + j] = sum;
                }
            }
        }
        double sum = 0;
        for (const auto& [key, c] : counts) sum += c;
        prob.clear();
        for (const auto& [key, c] : counts) prob[key] = c / sum;
    }
    // The best cut of each example, by the last round's probabilities.
    std::vector<std::vector<uint32_t>> cuts;
    cuts.reserve(examples.size());
    for (const Example& ex : examples) cuts.push_back(BestCut(ex, p_of));
    return cuts;
}

}  // namespace informal_model
