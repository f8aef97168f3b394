// The general-object budget (a cost count, never real allocation) and the buffer budget
// with its movable blocks. Invariant: BufferInUse() is the sum of the sizes of the allocated
// blocks, and no allocation or resize takes it past BufferBudget().

#include "framework/memory/memory_budget.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <new>
#include <string_view>

namespace atrel::memory {

namespace {

// The budget may be set below what is in use, so code that subtracts the two has to compare them
// first.
struct GeneralState {
    size_t budget = DefaultGeneralBudget;
    size_t inUse = 0;
};

struct BufferState {
    size_t budget = DefaultBufferBudget;
    size_t inUse = 0;
    bool moveOnResize = false;
    // Holds the address of each allocated block, so a block that is moved in C++ terms must have
    // its entry replaced.
    std::vector<BufferBlock*> live;
    // Storage a block moved away from, kept filled with a marker byte while the test mode is
    // on, so that reading through a stale pointer gives visible nonsense instead of chance.
    std::deque<std::vector<uint8_t>> retired;
};

// The state is created on first use, so it is ready even for callers that run during static
// initialization.
GeneralState& General() {
    static GeneralState state;
    return state;
}

BufferState& Buffers() {
    static BufferState state;
    return state;
}

constexpr uint8_t StaleByte = 0xDB;
// Only the newest 64 retired buffers keep their memory; a pointer into an older one no longer has
// anything behind it.
constexpr size_t RetiredKept = 64;

void Retire(std::vector<uint8_t>& storage) {
    if (storage.empty()) return;
    std::fill(storage.begin(), storage.end(), StaleByte);
    BufferState& state = Buffers();
    // Moving the vector hands over its buffer without copying, so the marker bytes stay at the
    // very address that stale pointers hold.
    state.retired.push_back(std::move(storage));
    if (state.retired.size() > RetiredKept) state.retired.pop_front();
    storage = {};
}

// Moves a block's bytes to fresh storage of `size` bytes, keeping the first ones.
bool MoveStorage(std::vector<uint8_t>& storage, size_t size) {
    // The new storage is obtained before the old is touched, so on failure the block keeps its
    // bytes. Going from 4 to 10 bytes copies 4 and leaves 6 zeros; from 10 to 4 copies the first
    // 4.
    std::vector<uint8_t> fresh;
    try {
        fresh.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::copy_n(storage.begin(), std::min(size, storage.size()), fresh.begin());
    Retire(storage);
    storage = std::move(fresh);
    return true;
}

void Register(BufferBlock* block) {
    Buffers().live.push_back(block);
}

void Unregister(BufferBlock* block) {
    std::vector<BufferBlock*>& live = Buffers().live;
    live.erase(std::remove(live.begin(), live.end(), block), live.end());
}

// Overwrites the entry in place without allocating, which lets the move operations be noexcept.
void Replace(BufferBlock* from, BufferBlock* to) {
    for (BufferBlock*& b : Buffers().live) {
        if (b == from) b = to;
    }
}

// Accepts decimal digits alone: a sign, blank or unit suffix makes it fail, and value is written
// only on success.
bool ParseSize(const char* text, size_t& value) {
    if (text == nullptr || *text == '\0') return false;
    size_t result = 0;
    for (std::string_view digits = text; char c : digits) {
        if (c < '0' || c > '9') return false;
        size_t digit = static_cast<size_t>(c - '0');
        // Tests before multiplying, so the result cannot overflow. If the maximum were 255, 25
        // followed by 5 would pass, as (255 - 5) / 10 is 25, while 25 followed by 6 would be
        // refused.
        if (result > (SIZE_MAX - digit) / 10) return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

}  // namespace

// --- general objects ---

void SetGeneralBudget(size_t bytes) {
    General().budget = bytes;
}
size_t GeneralBudget() {
    return General().budget;
}
size_t GeneralInUse() {
    return General().inUse;
}

bool ChargeGeneral(size_t bytes) {
    GeneralState& state = General();
    // Comparing with the remainder avoids the overflow that inUse + bytes could have. With 900 of
    // 1000 in use, 100 is accepted and 101 refused, and a refusal charges nothing.
    if (state.inUse > state.budget || bytes > state.budget - state.inUse) return false;
    state.inUse += bytes;
    return true;
}

void RefundGeneral(size_t bytes) {
    GeneralState& state = General();
    // Refunding more than was charged stops at zero instead of wrapping round to a huge count.
    state.inUse -= std::min(bytes, state.inUse);
}

bool LowMemory() {
    const GeneralState& state = General();
    return state.inUse >= state.budget || state.budget - state.inUse < SafetyReserve;
}

// --- buffer memory ---

void SetBufferBudget(size_t bytes) {
    // Lowering the budget below the present use frees nothing; BufferAvailable just reports 0
    // until enough is released.
    Buffers().budget = bytes;
}
size_t BufferBudget() {
    return Buffers().budget;
}
size_t BufferInUse() {
    return Buffers().inUse;
}

size_t BufferAvailable() {
    const BufferState& state = Buffers();
    return state.inUse >= state.budget ? 0 : state.budget - state.inUse;
}

void SetMoveOnResize(bool on) {
    BufferState& state = Buffers();
    state.moveOnResize = on;
    // Leaving the test mode releases the retired buffers, so stale pointers into them lose their
    // marker bytes.
    if (!on) state.retired.clear();
}

BufferBlock::BufferBlock(BufferBlock&& other) noexcept
    : data_(std::move(other.data_)), size_(other.size_), allocated_(other.allocated_) {
    // The bytes change owner but not number, so inUse stays as it is and only the registered
    // address changes.
    if (allocated_) Replace(&other, this);
    other.data_ = {};
    other.size_ = 0;
    other.allocated_ = false;
}

BufferBlock& BufferBlock::operator=(BufferBlock&& other) noexcept {
    // Without this test, Free would discard the very bytes about to be moved.
    if (this == &other) return *this;
    Free();
    data_ = std::move(other.data_);
    size_ = other.size_;
    allocated_ = other.allocated_;
    if (allocated_) Replace(&other, this);
    other.data_ = {};
    other.size_ = 0;
    other.allocated_ = false;
    return *this;
}

// The old contents are released first, so their size counts as available, but a failed call leaves
// the block unallocated. Zero bytes is a valid request and gives an allocated, empty block.
bool BufferBlock::Allocate(size_t bytes) {
    Free();
    if (bytes > BufferAvailable()) return false;
    try {
        data_.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        data_ = {};
        return false;
    }
    size_ = bytes;
    allocated_ = true;
    Buffers().inUse += bytes;
    Register(this);
    return true;
}

bool BufferBlock::Resize(size_t bytes) {
    if (!allocated_) return Allocate(bytes);
    BufferState& state = Buffers();
    // Only the growth is checked: from 100 to 150 needs 50 available. Shrinking passes even when
    // the budget has been lowered below the use.
    if (bytes > size_ && bytes - size_ > BufferAvailable()) return false;

    if (state.moveOnResize) {
        if (!MoveStorage(data_, bytes)) return false;
        // Enlarging one block may move any other in real movable memory; here they all move.
        for (BufferBlock* other : state.live) {
            if (other != this && !other->data_.empty()) {
                // The result is ignored on purpose of the resize: a block that cannot be moved
                // keeps its storage and contents. In this mode, pointers into any block have to be
                // fetched again after a resize.
                MoveStorage(other->data_, other->data_.size());
            }
        }
    } else {
        try {
            data_.resize(bytes);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    // The old size is part of inUse, so taking it off before adding the new one does not go below
    // zero.
    state.inUse = state.inUse - size_ + bytes;
    size_ = bytes;
    return true;
}

void BufferBlock::Free() {
    if (!allocated_) return;
    Buffers().inUse -= std::min(size_, Buffers().inUse);
    Unregister(this);
    // Freed storage is retired in the test mode as well, so pointers kept past Free show the
    // marker bytes too.
    if (Buffers().moveOnResize) {
        Retire(data_);
    } else {
        data_ = {};
    }
    size_ = 0;
    allocated_ = false;
}

void ConfigureFromEnvironment() {
    size_t bytes = 0;
    // bytes is read only after ParseSize has succeeded, so a missing, malformed or too large value
    // selects the default.
    SetGeneralBudget(ParseSize(std::getenv("ATREL_HEAP"), bytes) ? bytes : DefaultGeneralBudget);
    SetBufferBudget(ParseSize(std::getenv("ATREL_MEMORY"), bytes) ? bytes : DefaultBufferBudget);
}

}  // namespace atrel::memory
