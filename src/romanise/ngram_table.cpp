// Loading and scoring the back-off n-gram sections of the informal model. Tables are at most
// half full, so a lookup ends after a few probes; a key the file repeats keeps its first
// entry, and a section that does not fit the file is refused.

#include "romanise/ngram_table.h"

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
    return true;
}

float NgramTable::Score(const uint16_t* context, int context_length, uint16_t w) const {
    const int order = Order();
    if (context_length > order - 1) {
        context += context_length - (order - 1);
        context_length = order - 1;
    }
    float backoff = 0;
    // Longest context first; each miss adds that context's back-off weight.
    for (int used = context_length; used > 0; --used) {
        const uint16_t* ctx = context + (context_length - used);
        const uint64_t key = (Key(ctx, used) << 16) | w;
        if (const NgramEntry* e = orders_[used].Find(key)) return backoff + e->logp;
        if (const NgramEntry* h = orders_[used - 1].Find(Key(ctx, used))) backoff += h->backoff;
    }
    const NgramEntry* e = orders_[0].Find(w);
    return backoff + (e ? e->logp : unknown_);
}

}  // namespace romanise::detail
