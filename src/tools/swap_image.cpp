// The swap image. The live buffers come first, cut where the swap size ends; the record
// behind them says what the image was made from (size, buffer and general memory in use,
// number of parts), and zero bytes fill the image up to its size.

#include "tools/swap_image.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "framework/memory/memory_budget.h"

namespace atrel {

namespace {

void PutNumber(std::vector<uint8_t>& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

int64_t CurrentSwapSize() {
    return static_cast<int64_t>(memory::BufferInUse() + memory::GeneralInUse());
}

SwapImage::SwapImage(std::vector<std::span<const uint8_t>> parts, int64_t size)
    : parts_(std::move(parts)), size_(std::max<int64_t>(size, 0)) {
    for (std::span<const uint8_t> part : parts_) partBytes_ += static_cast<int64_t>(part.size());
    constexpr std::string_view Signature = "Atrel swap record";
    record_.assign(Signature.begin(), Signature.end());
    PutNumber(record_, static_cast<uint64_t>(size_));
    PutNumber(record_, memory::BufferInUse());
    PutNumber(record_, memory::GeneralInUse());
    PutNumber(record_, parts_.size());
}

void SwapImage::CopyOut(int64_t offset, std::span<uint8_t> out) const {
    size_t done = 0;
    int64_t partStart = 0;
    for (std::span<const uint8_t> part : parts_) {
        if (done == out.size()) return;
        int64_t partEnd = partStart + static_cast<int64_t>(part.size());
        int64_t at = offset + static_cast<int64_t>(done);
        if (at < partEnd) {
            size_t from = static_cast<size_t>(at - partStart);
            size_t count = std::min(out.size() - done, part.size() - from);
            std::memcpy(out.data() + done, part.data() + from, count);
            done += count;
        }
        partStart = partEnd;
    }
    for (; done < out.size(); ++done) {
        int64_t behind = offset + static_cast<int64_t>(done) - partBytes_;
        out[done] = behind < static_cast<int64_t>(record_.size())
                        ? record_[static_cast<size_t>(behind)]
                        : 0;
    }
}

void SwapChecksum::Add(std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes) {
        value_ ^= b;
        value_ *= 0x100000001b3ULL;
    }
}

}  // namespace atrel
