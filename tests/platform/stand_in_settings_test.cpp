// The stand-in settings: adapter names to detection codes, and expanded-memory page counts.

#include "platform/stand_in_settings.h"

#include <gtest/gtest.h>

namespace atrel {
namespace {

class StandInSettingsTest : public ::testing::Test {
  protected:
    // The settings are shared by the whole program, so the defaults are put back for the tests
    // that follow.
    void TearDown() override { SetStandInSettings(StandInSettings{}); }
};

TEST_F(StandInSettingsTest, TheAdapterSettingDrivesDetectionAndHighResolution) {
    struct Case {
        const char* setting;
        int code;
        bool highResolution;
    };
    // Letter case does not matter, and unknown, empty and unset names all mean vga. "mono" is a
    // known name that gives the not-detected code, so it does not fall back to vga.
    const Case cases[] = {
        {"vga", AdapterVga, true},
        {"ega", AdapterEga, true},
        {"ega64", AdapterEga64, true},
        {"egamono", AdapterEgaMono, true},
        {"hercules", AdapterHercules, false},
        {"cga", AdapterCga, false},
        {"mono", AdapterNotDetected, false},
        {"EGA", AdapterEga, true},
        {"svga", AdapterVga, true},  // unknown: vga
        {"", AdapterVga, true},
        {nullptr, AdapterVga, true},  // unset: vga
    };
    for (const Case& c : cases) {
        SetStandInSettings(ParseStandInSettings(c.setting, nullptr));
        // A null pointer must not be streamed as text, so the unset case gets a name of its own.
        const char* shown = c.setting ? c.setting : "(unset)";
        EXPECT_EQ(AdapterDetectionCode(), c.code) << shown;
        EXPECT_EQ(AdapterHasHighResolution(), c.highResolution) << shown;
    }
}

TEST_F(StandInSettingsTest, ExpandedMemoryIsPresentOnlyForAPageCount) {
    struct Case {
        const char* setting;
        std::optional<uint16_t> pages;
    };
    // No value means that the memory is absent, whereas "0" means present with no pages. The text
    // must be a whole number in 16 bits: "12x" is refused rather than read as 12, and 70000 rather
    // than wrapped to 4464.
    const Case cases[] = {
        {nullptr, std::nullopt}, {"", std::nullopt},   {"abc", std::nullopt},
        {"12x", std::nullopt},   {"-1", std::nullopt}, {"70000", std::nullopt},
        {"0", uint16_t{0}},      {"64", uint16_t{64}}, {"65535", uint16_t{65535}},
    };
    for (const Case& c : cases) {
        SetStandInSettings(ParseStandInSettings(nullptr, c.setting));
        EXPECT_EQ(ExpandedMemoryPages(), c.pages) << (c.setting ? c.setting : "(unset)");
    }
}

}  // namespace
}  // namespace atrel
