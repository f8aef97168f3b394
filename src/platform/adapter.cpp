// The adapter table: each setting's name, the code the detection query answers for it and
// whether it has a high-resolution text mode. Every adapter the settings can name is in it.

#include "platform/adapter.h"

#include <cctype>
#include <string_view>

#include "platform/stand_in_settings.h"

namespace atrel {

namespace {

// Answers questions about the graphics adapter from one table. ParseAdapterName searches it by
// name; Describe searches it by enum value, and the detection code and high-resolution flag are
// read from the row it finds. Both queries start from CurrentAdapter, so they describe the same
// adapter: ega64 gives 4 and true, mono gives -2 and false.
struct AdapterName {
    std::string_view name;
    Adapter adapter;
    int detectionCode;
    bool highResolution;
};

// The vga row has to stay first, because Describe falls back to row 0 for a value without a row.
constexpr AdapterName AdapterTable[] = {
    {"vga", Adapter::Vga, AdapterVga, true},
    {"ega", Adapter::Ega, AdapterEga, true},
    {"ega64", Adapter::Ega64, AdapterEga64, true},
    {"egamono", Adapter::EgaMono, AdapterEgaMono, true},
    {"hercules", Adapter::Hercules, AdapterHercules, false},
    {"cga", Adapter::Cga, AdapterCga, false},
    {"mono", Adapter::Mono, AdapterNotDetected, false},
};

const AdapterName& Describe(Adapter adapter) {
    for (const AdapterName& entry : AdapterTable) {
        if (entry.adapter == adapter) return entry;
    }
    return AdapterTable[0];
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths let the loop index both texts by a's size, and keep "ega" from matching
    // "ega64".
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

Adapter ParseAdapterName(const char* name) {
    // Tested first because building a string_view from a null pointer is undefined.
    if (name == nullptr) return Adapter::Vga;
    for (const AdapterName& entry : AdapterTable) {
        if (SameNameIgnoringCase(entry.name, name)) return entry.adapter;
    }
    return Adapter::Vga;
}

void LoadAdapterSettings() {
    (void)CurrentStandInSettings();
}

Adapter CurrentAdapter() {
    return CurrentStandInSettings().adapter;
}

int AdapterDetectionCode() {
    return Describe(CurrentAdapter()).detectionCode;
}

bool AdapterHasHighResolution() {
    return Describe(CurrentAdapter()).highResolution;
}

}  // namespace atrel
