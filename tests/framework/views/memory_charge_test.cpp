// Views charge the general-object budget while they exist; a view made when the budget was
// spent gives nothing back that it never took.

#include <gtest/gtest.h>

#include "framework/memory/memory_budget.h"
#include "framework/views/group.h"

namespace atrel {
namespace {

class PlainView : public View {
  public:
    PlainView() : View(Rect(0, 0, 1, 1)) {}
    void Paint(Canvas&) override {}
};

TEST(ViewMemory, ChargesWhileAliveAndRefundsOnlyWhatItTook) {
    memory::SetGeneralBudget(memory::DefaultGeneralBudget);
    size_t before = memory::GeneralInUse();
    {
        Group group(Rect(0, 0, 10, 10));
        EXPECT_EQ(memory::GeneralInUse(), before + memory::GroupCost);
        group.Add(new PlainView);
        EXPECT_EQ(memory::GeneralInUse(), before + memory::GroupCost + memory::ViewCost);
    }
    EXPECT_EQ(memory::GeneralInUse(), before);

    auto* holder = new PlainView;  // holds its charge across the squeeze below
    size_t held = memory::GeneralInUse();
    memory::SetGeneralBudget(held);
    { PlainView refused; }  // its charge was refused, so it refunds nothing
    EXPECT_EQ(memory::GeneralInUse(), held);
    memory::SetGeneralBudget(memory::DefaultGeneralBudget);
    delete holder;
    EXPECT_EQ(memory::GeneralInUse(), before);
}

}  // namespace
}  // namespace atrel
