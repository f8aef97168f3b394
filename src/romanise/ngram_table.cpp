// Loading and scoring the back-off n-gram sections of the informal model. Tables are at most
// half full, so a lookup ends after a few probes; a key the file repeats keeps its first
// entry, and a section that does not fit the file is refused.

#include "romanise/ngram_table.h"

#include <algorithm>

namespace romanise::detail {

bool NgramTable::Read(ByteReader& reader) {
    uint32_t order = 0;
    if (!reader.Number(order) || order == 0 || order > 4) return false;
    orders_.assign(order, Table{});
    for (uint32_t k = 0; k < order; ++k) {
        uint32_t count = 0;
        if (!reader.Number(count) || !reader.Fits(count, 16)) return false;
        uint64_t capacity = 16;
        while (capacity < uint64_t{count} * 2) capacity <<= 1;
        Table& table = orders_[k];
        table.slots.assign(capacity, NgramEntry{kEmpty, 0, 0});
        table.mask = capacity - 1;
        for (uint32_t i = 0; i < count; ++i) {
            NgramEntry e{};
            if (!reader.Number(e.key) || !reader.Number(e.logp) || !reader.Number(e.backoff))
                return false;
            if (e.key == kEmpty) return false;
            for (uint64_t s = Mix(e.key) & table.mask;; s = (s + 1) & table.mask) {
                if (table.slots[s].key == kEmpty) {
                    table.slots[s] = e;
                    break;
                }
                if (table.slots[s].key == e.key) break;
            }
        }
    }
    // The unigrams as an array by id, for the last step of every back-off.
    uint64_t largest = 0;
    for (const NgramEntry& e : orders_[0].slots) {
        if (e.key != kEmpty) largest = std::max(largest, e.key);
    }
    if (largest >= 0x10000) return false;
    unigrams_.assign(largest + 1, unknown_);
    for (const NgramEntry& e : orders_[0].slots) {
        if (e.key != kEmpty) unigrams_[e.key] = e.logp;
    }
    return true;
}

NgramTable::Context NgramTable::Prepare(const uint16_t* context, int context_length) const {
    Context c;
    const int most = std::min(Order() - 1, 3);
    if (context_length > most) {
        context += context_length - most;
        context_length = most;
    }
    c.length = context_length;
    for (int used = 1; used <= context_length; ++used) {
        const uint16_t* ctx = context + (context_length - used);
        const uint64_t key = Key(ctx, used);
        c.keys[used - 1] = key << 16;
        const NgramEntry* h = orders_[used - 1].Find(key);
        c.backoff[used - 1] = h ? h->backoff : 0;
    }
    return c;
}

}  // namespace romanise::detail
