#pragma once
// The bytes a swap copies out: the live buffers in order, then a record of the rest of the
// program's state (the sizes it was made from), to exactly the swap size. Reading the image
// never changes the buffers, and swapping back in only compares what was read with it.

#include <cstdint>
#include <span>
#include <vector>

namespace atrel {

// The swap size of the program as it stands: buffer memory in use plus the general-object
// budget in use.
int64_t CurrentSwapSize();

class SwapImage {
  public:
    // `parts` must stay unchanged while the image is read.
    SwapImage(std::vector<std::span<const uint8_t>> parts, int64_t size);

    int64_t Size() const { return size_; }
    // Copies the image's bytes from `offset` into `out` (within Size()).
    void CopyOut(int64_t offset, std::span<uint8_t> out) const;

  private:
    std::vector<std::span<const uint8_t>> parts_;
    std::vector<uint8_t> record_;
    int64_t size_;
    int64_t partBytes_ = 0;
};

// A running checksum over bytes in order (64-bit FNV-1a).
class SwapChecksum {
  public:
    void Add(std::span<const uint8_t> bytes);
    uint64_t Value() const { return value_; }

  private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace atrel
