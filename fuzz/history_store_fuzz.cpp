// Fuzz target for the history store's loader: any bytes either load or are refused, and a
// loaded store always reads back within its limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/dialogs/history_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    atrel::HistoryStore store;
    if (!store.Load(std::span<const uint8_t>(data, size))) return 0;
    if (store.UsedBytes() > atrel::HistoryStoreSize) std::abort();
    for (int list = 0; list < 256; ++list)
        for (int n = 0; n < store.Count(static_cast<uint8_t>(list)); ++n)
            if (store.Entry(static_cast<uint8_t>(list), n).size() > atrel::HistoryEntryCapacity)
                std::abort();
    return 0;
}
