#pragma once
// The two memory budgets of the program. The general-object budget (48 KiB by default) is a
// cost model: views, menu items and strings charge nominal DOS-like sizes against it, and a
// safety reserve below the cap tells when memory is low. Buffer memory, for editor text,
// comes from its own budget (16 MiB by default), which the free-memory display shows.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace atrel::memory {

inline constexpr size_t DefaultGeneralBudget = 48 * 1024;
inline constexpr size_t DefaultBufferBudget = 16 * 1024 * 1024;
inline constexpr size_t SafetyReserve = 4096;

// --- general objects ---
void SetGeneralBudget(size_t bytes);
size_t GeneralBudget();
size_t GeneralInUse();
// Charges `bytes`; false (and nothing charged) when it would exceed the budget.
bool ChargeGeneral(size_t bytes);
void RefundGeneral(size_t bytes);
// True when the safety reserve is being used: less than SafetyReserve left.
bool LowMemory();

// Nominal sizes charged for framework objects.
inline constexpr size_t ViewCost = 48;
inline constexpr size_t GroupCost = 64;
inline constexpr size_t MenuItemCost = 24;

// --- buffer memory ---
void SetBufferBudget(size_t bytes);
size_t BufferBudget();
size_t BufferInUse();
size_t BufferAvailable();
// Test mode: every resize moves the block to new storage, so stale pointers show up.
void SetMoveOnResize(bool on);

// A movable block of buffer memory. Its bytes may move on every Resize: never keep a
// pointer across one.
class BufferBlock {
  public:
    BufferBlock() = default;
    ~BufferBlock() { Free(); }
    BufferBlock(const BufferBlock&) = delete;
    BufferBlock& operator=(const BufferBlock&) = delete;
    BufferBlock(BufferBlock&& other) noexcept;
    BufferBlock& operator=(BufferBlock&& other) noexcept;

    // Allocates `bytes` (freeing any previous content); false when the budget is spent.
    bool Allocate(size_t bytes);
    // Changes the size, keeping the first min(old, new) bytes; false (block unchanged)
    // when the budget does not allow it.
    bool Resize(size_t bytes);
    void Free();

    uint8_t* Data() { return data_.empty() ? nullptr : data_.data(); }
    const uint8_t* Data() const { return data_.empty() ? nullptr : data_.data(); }
    size_t Size() const { return size_; }
    bool Allocated() const { return allocated_; }

  private:
    std::vector<uint8_t> data_;
    size_t size_ = 0;
    bool allocated_ = false;
};

// Reads ATREL_HEAP and ATREL_MEMORY from the environment (once, at start-up).
void ConfigureFromEnvironment();

}  // namespace atrel::memory
