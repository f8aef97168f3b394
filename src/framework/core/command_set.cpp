// The one enabled-command set and the record of what was last announced, so that the idle
// broadcast goes out only when the set really differs.

#include "framework/core/command_set.h"

namespace atrel {

namespace {
CommandSet MakeAllEnabled() {
    CommandSet all;
    for (uint32_t c = 0; c < 65536; ++c) all.Add(static_cast<uint16_t>(c));
    return all;
}
CommandSet& Announced() {
    static CommandSet announced = MakeAllEnabled();
    return announced;
}
}  // namespace

CommandSet& EnabledCommands() {
    static CommandSet enabled = MakeAllEnabled();
    return enabled;
}

bool IsCommandEnabled(uint16_t command) {
    return EnabledCommands().Has(command);
}
void EnableCommand(uint16_t command) {
    EnabledCommands().Add(command);
}
void DisableCommand(uint16_t command) {
    EnabledCommands().Remove(command);
}
void EnableCommands(const CommandSet& commands) {
    EnabledCommands().Add(commands);
}
void DisableCommands(const CommandSet& commands) {
    EnabledCommands().Remove(commands);
}

void ResetEnabledCommands() {
    EnabledCommands() = MakeAllEnabled();
    Announced() = EnabledCommands();
}

bool TakeCommandSetChange() {
    if (EnabledCommands() == Announced()) return false;
    Announced() = EnabledCommands();
    return true;
}

}  // namespace atrel
