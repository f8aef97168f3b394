/*
 * Checks how the amount of free buffer memory is shown and turned into text. The fixture sets the
 * budget one million bytes above what is already in use, so the view starts from a known figure
 * whatever ran before, and the lifetime of one block then moves that figure down and up again.
 */
#include "framework/gadgets/memory_view.h"

#include <gtest/gtest.h>

#include "framework/dialogs/control_picture.h"
#include "framework/memory/memory_budget.h"

namespace atrel {
namespace {

using dlgtest::HasRows;
using dlgtest::PaintAlone;

class MemoryViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = memory::BufferBudget();
        memory::SetBufferBudget(memory::BufferInUse() + 1'000'000);
    }
    void TearDown() override { memory::SetBufferBudget(saved_); }

  private:
    size_t saved_ = 0;
};

TEST_F(MemoryViewTest, ShowsFreeBufferMemoryRightAlignedAndRefreshesOnChange) {
    MemoryView view(Rect(0, 0, 9, 1));
    EXPECT_EQ(view.Shown(), 1'000'000u);
    EXPECT_TRUE(HasRows(PaintAlone(view), {"  1000000"}));
    EXPECT_FALSE(view.Update());
    {
        memory::BufferBlock block;
        ASSERT_TRUE(block.Allocate(1500));
        EXPECT_TRUE(view.Update());
        EXPECT_TRUE(HasRows(PaintAlone(view), {"   998500"}));
        EXPECT_FALSE(view.Update());
    }
    EXPECT_TRUE(view.Update());
    EXPECT_EQ(view.Shown(), 1'000'000u);
}

TEST(FormatFreeMemory, ScalesFiguresThatDoNotFit) {
    struct Case {
        size_t bytes;
        int width;
        const char* want;
    };
    // A figure too long for the width is divided by 1024 and cut, not rounded: 1,234,567,890 /
    // 1024 is 1,205,632.7, shown as 1205632K.
    const Case cases[] = {
        {0, 9, "        0"},
        {16'777'216, 9, " 16777216"},
        {999'999'999, 9, "999999999"},
        {1'234'567'890, 9, " 1205632K"},
        {10'000'000'000'000, 9, " 9536743M"},
        {123, 2, "0K"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFreeMemory(c.bytes, c.width), c.want) << c.bytes;
}

}  // namespace
}  // namespace atrel
