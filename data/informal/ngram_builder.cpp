// Witten-Bell estimation over weighted counts. Every table is an ordered map, so the written
// section is the same bytes for the same input whatever the platform's hashing.

#include "ngram_builder.h"

#include <cmath>
#include <map>

namespace informal_model {
namespace {

struct Estimate {
    double logp = 0;
    double backoff = 0;
};

}  // namespace

void NgramBuilder::Add(const std::vector<uint16_t>& sequence, double weight) {
    std::vector<uint16_t> tokens;
    tokens.reserve(sequence.size() + 2);
    tokens.push_back(0);
    tokens.insert(tokens.end(), sequence.begin(), sequence.end());
    tokens.push_back(0);
    for (size_t t = 1; t < tokens.size(); ++t) {
        uint64_t key = 0;  // the oldest id in the highest bits, as the reader packs them
        for (int k = 1; k <= order_ && static_cast<int>(t) - k + 1 >= 0; ++k) {
            key |= uint64_t{tokens[t - static_cast<size_t>(k) + 1]} << (16 * (k - 1));
            counts_[k - 1][key] += weight;
        }
    }
}

void NgramBuilder::Write(romanise::detail::ByteWriter& out) const {
    std::vector<std::map<uint64_t, double>> counts(static_cast<size_t>(order_));
    for (int k = 0; k < order_; ++k) {
        counts[k].insert(counts_[k].begin(), counts_[k].end());
    }
    std::vector<std::map<uint64_t, Estimate>> est(static_cast<size_t>(order_));
    // Unigrams: add-one over the whole vocabulary, so every id scores.
    double total = 0;
    for (const auto& [key, c] : counts[0]) total += c;
    for (uint16_t w = 0; w < vocabulary_; ++w) {
        const auto found = counts[0].find(w);
        const double c = found == counts[0].end() ? 0 : found->second;
        est[0][w].logp = std::log((c + 1) / (total + vocabulary_));
    }
    const auto lower = [&](int k, uint64_t key) {  // log P of the k-gram `key`, backing off
        double backoff = 0;
        for (int used = k; used >= 1; --used) {
            const uint64_t mask = used == 4 ? ~uint64_t{0} : (uint64_t{1} << (16 * used)) - 1;
            const auto found = est[used - 1].find(key & mask);
            if (found != est[used - 1].end()) return backoff + found->second.logp;
            if (used > 1) {
                const auto h = est[used - 2].find((key & mask) >> 16);
                if (h != est[used - 2].end()) backoff += h->second.backoff;
            }
        }
        return backoff - 30.0;
    };
    for (int k = 2; k <= order_; ++k) {
        std::map<uint64_t, std::pair<double, double>> history;  // count, distinct followers
        for (const auto& [key, c] : counts[k - 1]) {
            auto& h = history[key >> 16];
            h.first += c;
            h.second += 1;
        }
        for (const auto& [key, c] : counts[k - 1]) {
            const auto& [hc, ht] = history[key >> 16];
            const uint64_t shorter = key & ((uint64_t{1} << (16 * (k - 1))) - 1);
            const double p_lower = std::exp(lower(k - 1, shorter));
            est[k - 1][key].logp = std::log((c + ht * p_lower) / (hc + ht));
        }
        for (const auto& [h, stats] : history) {
            auto found = est[k - 2].find(h);
            if (found == est[k - 2].end()) {
                found = est[k - 2].emplace(h, Estimate{lower(k - 1, h), 0}).first;
            }
            found->second.backoff = std::log(stats.second / (stats.first + stats.second));
        }
    }
    out.Number(static_cast<uint32_t>(order_));
    for (int k = 0; k < order_; ++k) {
        out.Number(static_cast<uint32_t>(est[k].size()));
        for (const auto& [key, e] : est[k]) {
            out.Number(key);  // context first: the oldest id in the highest bits
            out.Number(static_cast<float>(e.logp));
            out.Number(static_cast<float>(e.backoff));
        }
    }
}

}  // namespace informal_model
