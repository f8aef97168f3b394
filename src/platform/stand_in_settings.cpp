// The stand-in settings, parsed once from ATREL_ADAPTER and ATREL_EMS_PAGES. Parsing never
// fails: anything it cannot read gives the setting's default (vga, no expanded memory).

#include "platform/stand_in_settings.h"

#include <cstdlib>
#include <string_view>

namespace atrel {

namespace {

std::optional<uint16_t> ParsePages(std::string_view text) {
    // Five digits are enough for 65535, so the length test also bounds the sum at 99999, far
    // inside 32 bits. Leading zeros count towards it: "00064" gives 64, "000064" gives no value.
    if (text.empty() || text.size() > 5) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    // "70000" gets through the digit loop and is refused here; the cast alone would wrap it to
    // 4464.
    if (value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}

std::optional<StandInSettings>& Settings() {
    static std::optional<StandInSettings> settings;
    return settings;
}

}  // namespace

StandInSettings ParseStandInSettings(const char* adapter, const char* emsPages) {
    StandInSettings settings;
    settings.adapter = ParseAdapterName(adapter);
    if (emsPages != nullptr) settings.emsPages = ParsePages(emsPages);
    return settings;
}

const StandInSettings& CurrentStandInSettings() {
    std::optional<StandInSettings>& settings = Settings();
    // Settings stored earlier by SetStandInSettings fill the optional, so the environment is then
    // not read at all.
    if (!settings) {
        settings =
            ParseStandInSettings(std::getenv("ATREL_ADAPTER"), std::getenv("ATREL_EMS_PAGES"));
    }
    // The reference is to the shared object, so a later SetStandInSettings changes what its holder
    // sees.
    return *settings;
}

void SetStandInSettings(const StandInSettings& settings) {
    Settings() = settings;
}

std::optional<uint16_t> ExpandedMemoryPages() {
    return CurrentStandInSettings().emsPages;
}

}  // namespace atrel
