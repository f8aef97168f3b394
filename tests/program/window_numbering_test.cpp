// Window numbering as scenarios of opens and closes, each step with what it must give.

#include "program/window_numbering.h"

#include <gtest/gtest.h>

#include "program/commands.h"

namespace atrel {
namespace {

enum class Op {
    Open,      // take a number (expect it) and count the window
    FailOpen,  // take a number (expect it) and give it straight back
    Close,     // a numbered window closes
    Highest,   // expect HighestWindowNumber
    Count,     // expect EditorWindowCount
    Limit,     // expect WindowLimitReached (1 or 0)
};

struct Step {
    Op op;
    int value;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// The numbers expected are 1 to the last one in order, which holds only from a fresh start, when
// no number has been given back yet.
std::vector<Step> OpenUpTo(int last) {
    std::vector<Step> steps;
    for (int n = 1; n <= last; ++n) steps.push_back({Op::Open, n});
    return steps;
}

std::vector<Step> Then(std::vector<Step> first, std::vector<Step> more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

void RunScenario(const Scenario& scenario) {
    SCOPED_TRACE(scenario.name);
    // The numbering is shared by the whole program, so each scenario starts by clearing it.
    ResetWindowNumbering();
    // This window is counted but takes no number, so the count is one more than the numbered
    // windows open: after two opens it is 3.
    CountEditorWindow();  // the clipboard window
    int index = 0;
    for (const Step& step : scenario.steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        switch (step.op) {
            case Op::Open:
                EXPECT_EQ(TakeWindowNumber(), step.value);
                CountEditorWindow();
                break;
            case Op::FailOpen: {
                uint16_t number = TakeWindowNumber();
                EXPECT_EQ(number, step.value);
                // The window was never counted, so only its number goes back and the count stays
                // as it was.
                GiveBackNumber(number);
                break;
            }
            case Op::Close:
                // One call does both things: it gives the number back and lowers the window count.
                // That is why three opens and three closes end with a count of 1.
                ReleaseWindowNumber(static_cast<uint16_t>(step.value));
                break;
            case Op::Highest:
                EXPECT_EQ(HighestWindowNumber(), step.value);
                break;
            case Op::Count:
                EXPECT_EQ(EditorWindowCount(), step.value);
                break;
            case Op::Limit:
                EXPECT_EQ(WindowLimitReached(), step.value != 0);
                break;
        }
    }
}

TEST(WindowNumbering, NumbersAreTakenAndGivenBackAsWindowsOpenAndClose) {
    // Numbers given back below the highest go on a stack and are reused before a new one is made.
    // After seven opens, closing 3 and then 6 gives 6, 3 and then 8. Closing the highest lowers it
    // by one and does not use the stack, so closing 2 and then 3 leaves the highest at 2 although
    // 2 itself is free. The limit follows the highest number, not the count of windows: closing 5
    // of nine does not lift it, closing 9 does.
    const Scenario scenarios[] = {
        {"nine windows reach the limit; only closing the highest lowers it",
         Then(OpenUpTo(9), {{Op::Limit, 1},
                            {Op::Close, 5},
                            {Op::Limit, 1},
                            {Op::Close, 9},
                            {Op::Highest, 8},
                            {Op::Limit, 0},
                            {Op::Open, 5},
                            {Op::Open, 9},
                            {Op::Limit, 1}})},
        {"numbers come back last given first",
         Then(OpenUpTo(7),
              {{Op::Close, 3}, {Op::Close, 6}, {Op::Open, 6}, {Op::Open, 3}, {Op::Open, 8}})},
        {"giving back the highest lowers it by one step only",
         Then(OpenUpTo(3),
              {{Op::Close, 2}, {Op::Close, 3}, {Op::Highest, 2}, {Op::Open, 2}, {Op::Open, 3}})},
        {"numbering starts again once only the clipboard is left",
         Then(OpenUpTo(3), {{Op::Close, 2},
                            {Op::Close, 1},
                            {Op::Close, 3},
                            {Op::Count, 1},
                            {Op::Highest, 0},
                            {Op::Open, 1},
                            {Op::Count, 2}})},
        {"a window that fails to open gives its number straight back",
         Then(OpenUpTo(2), {{Op::FailOpen, 3}, {Op::Count, 3}, {Op::Open, 3}, {Op::Count, 4}})},
        {"a failed open of a reused number puts it back on the stack",
         Then(OpenUpTo(3), {{Op::Close, 1}, {Op::FailOpen, 1}, {Op::Open, 1}, {Op::Open, 4}})},
    };
    for (const Scenario& scenario : scenarios) RunScenario(scenario);
}

TEST(WindowNumbering, ClosingTheLastNumberedWindowDisablesTheCurrentFileCommands) {
    ResetWindowNumbering();
    CountEditorWindow();
    // The command states are shared too, so the set is enabled first whatever ran before.
    EnableCommands(CurrentFileCommands());
    uint16_t first = TakeWindowNumber();
    CountEditorWindow();
    uint16_t second = TakeWindowNumber();
    CountEditorWindow();
    // The first number is not the highest, so it goes on the stack of free numbers while the
    // second window stays open.
    ReleaseWindowNumber(first);
    EXPECT_TRUE(IsCommandEnabled(cmTransliterate));  // one numbered window is still open
    ReleaseWindowNumber(second);
    for (uint16_t command : {cmTransliterate, cmViewFile, cmPrintFile}) {
        EXPECT_FALSE(IsCommandEnabled(command)) << command;
    }
    // Viewing a file from disk needs no current window, so this command is not switched off with
    // the others.
    EXPECT_TRUE(IsCommandEnabled(cmViewDiskFile));
    // With only the clipboard left the numbering starts again, which also empties the stack that
    // held the first number.
    EXPECT_TRUE(FreeWindowNumbers().empty());
    // The commands are enabled again so that later tests do not find them switched off.
    EnableCommands(CurrentFileCommands());
}

}  // namespace
}  // namespace atrel
