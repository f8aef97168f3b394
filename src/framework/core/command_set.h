#pragma once
// The set of enabled commands. One global set; enabling and disabling take effect at once
// (menus, status line and buttons test it when they act), and the application broadcasts
// CommandSetChanged at idle when the set differs from the one it last announced.

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace atrel {

class CommandSet {
  public:
    CommandSet() = default;
    CommandSet(std::initializer_list<uint16_t> commands) {
        for (uint16_t c : commands) bits_.set(c);
    }
    bool Has(uint16_t command) const { return bits_.test(command); }
    void Add(uint16_t command) { bits_.set(command); }
    void Remove(uint16_t command) { bits_.reset(command); }
    void Add(const CommandSet& s) { bits_ |= s.bits_; }
    void Remove(const CommandSet& s) { bits_ &= ~s.bits_; }
    bool Empty() const { return bits_.none(); }
    friend bool operator==(const CommandSet&, const CommandSet&) = default;

  private:
    std::bitset<65536> bits_;
};

// The enabled commands. Every command starts enabled.
CommandSet& EnabledCommands();
bool IsCommandEnabled(uint16_t command);
void EnableCommand(uint16_t command);
void DisableCommand(uint16_t command);
void EnableCommands(const CommandSet& commands);
void DisableCommands(const CommandSet& commands);
// Enables every command again and forgets what was announced (a fresh program's state).
void ResetEnabledCommands();
// True once when the set has changed since the last call (the idle broadcast uses it).
bool TakeCommandSetChange();

}  // namespace atrel
