#pragma once
// Settings that stand in for DOS hardware the host does not have, read from the environment
// once at start-up: ATREL_ADAPTER names the graphics adapter that detection reports, and
// ATREL_EMS_PAGES the free pages of expanded memory.

#include <cstdint>
#include <optional>

#include "platform/adapter.h"

namespace atrel {

struct StandInSettings {
    Adapter adapter = Adapter::Vga;
    // Free 16 KB expanded-memory pages; no value: no expanded memory at all.
    std::optional<uint16_t> emsPages;
};

// Parses the two variables' texts (null when unset). Adapter names compare without regard
// to case; unknown or missing names give vga. A page count that is not a plain decimal
// number from 0 to 65535 gives no expanded memory.
StandInSettings ParseStandInSettings(const char* adapter, const char* emsPages);

// The settings of this run: read from the environment on first use, or as set below.
const StandInSettings& CurrentStandInSettings();
// Replaces the settings of this run (tests, and nothing else).
void SetStandInSettings(const StandInSettings& settings);

// The expanded memory present: its free pages, or no value without expanded memory.
std::optional<uint16_t> ExpandedMemoryPages();

}  // namespace atrel
