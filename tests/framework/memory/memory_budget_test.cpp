// The two memory budgets: charges stop at the cap, the safety reserve, buffer blocks that
// keep their bytes, and the test mode that moves every block on a resize.

#include "framework/memory/memory_budget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace atrel::memory {
namespace {

// Every test leaves both budgets and the test mode as it found them.
class MemoryBudget : public ::testing::Test {
  protected:
    void SetUp() override {
        general_ = GeneralBudget();
        buffer_ = BufferBudget();
    }
    void TearDown() override {
        SetGeneralBudget(general_);
        SetBufferBudget(buffer_);
        SetMoveOnResize(false);
    }
    size_t general_ = 0;
    size_t buffer_ = 0;
};

TEST_F(MemoryBudget, GeneralChargesStopAtTheBudgetAndLowMemoryWarnsBeforeIt) {
    size_t base = GeneralInUse();
    SetGeneralBudget(base + SafetyReserve + 100);
    EXPECT_FALSE(LowMemory());
    EXPECT_TRUE(ChargeGeneral(100));
    EXPECT_FALSE(LowMemory());  // exactly the reserve is left
    EXPECT_TRUE(ChargeGeneral(1));
    EXPECT_TRUE(LowMemory());
    EXPECT_FALSE(ChargeGeneral(SafetyReserve));  // would pass the cap: nothing charged
    EXPECT_EQ(GeneralInUse(), base + 101);
    EXPECT_TRUE(ChargeGeneral(SafetyReserve - 1));
    EXPECT_FALSE(ChargeGeneral(1));
    RefundGeneral(SafetyReserve + 100);
    EXPECT_EQ(GeneralInUse(), base);
    EXPECT_FALSE(LowMemory());
}

TEST_F(MemoryBudget, BufferBlocksCountAgainstTheirBudgetAndKeepTheirBytesOnResize) {
    size_t base = BufferInUse();
    SetBufferBudget(base + 1000);
    BufferBlock a;
    ASSERT_TRUE(a.Allocate(600));
    std::memcpy(a.Data(), "abcdef", 6);
    EXPECT_EQ(BufferAvailable(), 400u);

    BufferBlock b;
    EXPECT_FALSE(b.Allocate(401));
    EXPECT_FALSE(b.Allocated());
    ASSERT_TRUE(b.Allocate(400));
    EXPECT_EQ(BufferAvailable(), 0u);

    EXPECT_FALSE(a.Resize(601));  // refused: unchanged
    EXPECT_EQ(a.Size(), 600u);
    EXPECT_EQ(std::memcmp(a.Data(), "abcdef", 6), 0);
    ASSERT_TRUE(a.Resize(3));
    EXPECT_EQ(std::memcmp(a.Data(), "abc", 3), 0);
    EXPECT_EQ(BufferInUse(), base + 403);

    BufferBlock moved(std::move(b));
    EXPECT_FALSE(b.Allocated());
    EXPECT_EQ(BufferInUse(), base + 403);
    moved.Free();
    a = BufferBlock();
    EXPECT_EQ(BufferInUse(), base);
}

TEST_F(MemoryBudget, TheTestModeMovesEveryBlockOnEachResizeSoStalePointersShow) {
    SetMoveOnResize(true);
    BufferBlock clipboard;
    BufferBlock editor;
    ASSERT_TRUE(clipboard.Allocate(16));
    std::memcpy(clipboard.Data(), "pasted text 1234", 16);
    ASSERT_TRUE(editor.Allocate(16));
    const uint8_t* stale = clipboard.Data();
    const uint8_t* ownStale = editor.Data();

    ASSERT_TRUE(editor.Resize(32));
    EXPECT_NE(clipboard.Data(), stale);
    EXPECT_NE(editor.Data(), ownStale);
    EXPECT_EQ(std::memcmp(clipboard.Data(), "pasted text 1234", 16), 0);
    // The old storage is kept, filled with a marker, while the test mode is on.
    EXPECT_EQ(stale[0], 0xDB);
    EXPECT_EQ(stale[15], 0xDB);

    // A block moved into another variable still takes part.
    BufferBlock holder(std::move(clipboard));
    const uint8_t* before = holder.Data();
    ASSERT_TRUE(editor.Resize(8));
    EXPECT_NE(holder.Data(), before);
    EXPECT_EQ(std::memcmp(holder.Data(), "pasted text 1234", 16), 0);
}

TEST_F(MemoryBudget, ConfigureFromEnvironmentReadsBothSettings) {
    struct Case {
        const char* heap;
        const char* memory;
        size_t general;
        size_t buffer;
    };
    const Case cases[] = {
        {"20000", "100000", 20000, 100000},
        {nullptr, nullptr, DefaultGeneralBudget, DefaultBufferBudget},
        {"lots", "-5", DefaultGeneralBudget, DefaultBufferBudget},
        {"0", "", 0, DefaultBufferBudget},
    };
    for (const Case& c : cases) {
        if (c.heap)
            setenv("ATREL_HEAP", c.heap, 1);
        else
            unsetenv("ATREL_HEAP");
        if (c.memory)
            setenv("ATREL_MEMORY", c.memory, 1);
        else
            unsetenv("ATREL_MEMORY");
        ConfigureFromEnvironment();
        EXPECT_EQ(GeneralBudget(), c.general) << (c.heap ? c.heap : "(unset)");
        EXPECT_EQ(BufferBudget(), c.buffer) << (c.memory ? c.memory : "(unset)");
    }
    unsetenv("ATREL_HEAP");
    unsetenv("ATREL_MEMORY");
}

}  // namespace
}  // namespace atrel::memory
