#pragma once
// A back-off n-gram model held for fast lookup: each order's entries in one open-addressing
// table keyed by the packed ids. A missing n-gram backs off to the shorter context, so every
// id known to the unigrams gets a finite score in any context.

#include <cstdint>
#include <vector>

#include "romanise/model_file.h"

namespace romanise::detail {

struct NgramEntry {
    uint64_t key;
    float logp;
    float backoff;
};

class NgramTable {
  public:
    bool Read(ByteReader& reader);
    int Order() const { return static_cast<int>(orders_.size()); }

    // log P(w | context), the context's ids oldest first (up to Order() - 1 of them used).
    float Score(const uint16_t* context, int context_length, uint16_t w) const {
        return Score(Prepare(context, context_length), w);
    }

    // A context looked up once for scoring many words after it: its keys and back-off
    // weights, so that each word costs one probe per order it misses.
    struct Context {
        int length = 0;
        uint64_t keys[3] = {0, 0, 0};       // keys[k - 1]: the last k ids, shifted for w
        float backoff[3] = {0, 0, 0};       // backoff[k - 1]: the weight of the last k ids
    };
    Context Prepare(const uint16_t* context, int context_length) const;
    float Score(const Context& context, uint16_t w) const {
        float backoff = 0;
        for (int used = context.length; used > 0; --used) {
            if (const NgramEntry* e = orders_[used].Find(context.keys[used - 1] | w))
                return backoff + e->logp;
            backoff += context.backoff[used - 1];
        }
        return backoff + (w < unigrams_.size() ? unigrams_[w] : unknown_);
    }

    // The packed key of ids[0 .. count).
    static uint64_t Key(const uint16_t* ids, int count) {
        uint64_t key = 0;
        for (int i = 0; i < count; ++i) key = (key << 16) | ids[i];
        return key;
    }

  private:
    struct Table {
        std::vector<NgramEntry> slots;  // key ~0: empty
        uint64_t mask = 0;
        const NgramEntry* Find(uint64_t key) const {
            if (slots.empty()) return nullptr;
            for (uint64_t i = Mix(key) & mask;; i = (i + 1) & mask) {
                const NgramEntry& e = slots[i];
                if (e.key == key) return &e;
                if (e.key == kEmpty) return nullptr;
            }
        }
    };
    static constexpr uint64_t kEmpty = ~uint64_t{0};
    static uint64_t Mix(uint64_t key) {
        key ^= key >> 29;
        key *= 0xBF58476D1CE4E5B9ULL;
        key ^= key >> 32;
        return key;
    }

    std::vector<Table> orders_;  // orders_[k - 1]: the k-grams
    std::vector<float> unigrams_;  // log P(w) by id, the unigrams' table as an array
    float unknown_ = -30.0F;     // an id the unigrams lack
};

}  // namespace romanise::detail
