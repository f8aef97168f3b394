// The shift-state word kept as three parts so that inferred modifiers can be dropped at the
// next idle pass without disturbing what the terminal reports live or the program's toggles.

#include "platform/shift_state.h"

namespace atrel::shift {

namespace {
uint16_t live = 0;
uint16_t inferred = 0;
uint16_t program = 0;
}  // namespace

uint16_t ReadWord() {
    return static_cast<uint16_t>(((live | inferred) & Modifiers) | (program & ~Modifiers));
}

void WriteWord(uint16_t word) {
    program = static_cast<uint16_t>(word & ~Modifiers);
    live = 0;
    inferred = 0;
}

void SetLiveModifiers(uint16_t bits) {
    live = bits & Modifiers;
}
void AddInferred(uint16_t bits) {
    inferred = static_cast<uint16_t>(inferred | (bits & Modifiers));
}
void ClearInferred() {
    inferred = 0;
}

}  // namespace atrel::shift
