// The window-number bookkeeping. A number is either in use, on the free stack, or above
// HighestWindowNumber; giving one back lowers the highest by one step only, so free numbers
// just below it stay on the stack until they are taken again.

#include "program/window_numbering.h"

#include "program/commands.h"

namespace atrel {

std::vector<uint16_t>& FreeWindowNumbers() {
    static std::vector<uint16_t> numbers;
    return numbers;
}

int16_t& HighestWindowNumber() {
    static int16_t highest = 0;
    return highest;
}

int16_t& EditorWindowCount() {
    static int16_t count = 0;
    return count;
}

const CommandSet& CurrentFileCommands() {
    static const CommandSet commands = {cmTransliterate, cmViewFile, cmPrintFile};
    return commands;
}

void ResetWindowNumbering() {
    FreeWindowNumbers().clear();
    HighestWindowNumber() = 0;
    EditorWindowCount() = 0;
}

uint16_t TakeWindowNumber() {
    std::vector<uint16_t>& free = FreeWindowNumbers();
    if (!free.empty()) {
        uint16_t number = free.back();
        free.pop_back();
        return number;
    }
    ++HighestWindowNumber();
    return static_cast<uint16_t>(HighestWindowNumber());
}

void GiveBackNumber(uint16_t number) {
    if (number == 0) return;
    if (number == static_cast<uint16_t>(HighestWindowNumber())) {
        --HighestWindowNumber();
    } else {
        FreeWindowNumbers().push_back(number);
    }
}

void ReleaseWindowNumber(uint16_t number) {
    GiveBackNumber(number);
    --EditorWindowCount();
    if (EditorWindowCount() == 1) {
        FreeWindowNumbers().clear();
        HighestWindowNumber() = 0;
        DisableCommands(CurrentFileCommands());
    }
}

void CountEditorWindow() {
    ++EditorWindowCount();
}

bool WindowLimitReached() {
    return HighestWindowNumber() >= 9;
}

}  // namespace atrel
