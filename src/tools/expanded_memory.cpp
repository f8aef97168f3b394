// The expanded-memory stand-in. Its pages are ordinary memory of this process, counted
// against the page total of the stand-in settings: FreePages() is that total less the pages
// of the live handles, and a handle's pages exist exactly until it is released.

#include "tools/expanded_memory.h"

#include <map>
#include <new>
#include <vector>

#include "platform/stand_in_settings.h"

namespace atrel::ems {

namespace {

constexpr uint16_t FrameSegment = 0xE000;

struct Allocation {
    uint32_t pages = 0;
    std::vector<uint8_t> bytes;
};

struct State {
    std::map<uint16_t, Allocation> handles;
    uint16_t nextHandle = 1;
};

State& Ems() {
    static State state;
    return state;
}

uint32_t HeldPages() {
    uint32_t held = 0;
    for (const auto& [handle, allocation] : Ems().handles) held += allocation.pages;
    return held;
}

}  // namespace

bool Present() {
    return ExpandedMemoryPages().has_value();
}

uint32_t FreePages() {
    std::optional<uint16_t> total = ExpandedMemoryPages();
    if (!total) return 0;
    uint32_t held = HeldPages();
    return held >= *total ? 0 : *total - held;
}

std::optional<uint16_t> AllocatePages(uint32_t pages) {
    if (!Present() || pages == 0 || pages > FreePages()) return std::nullopt;
    State& state = Ems();
    Allocation allocation;
    allocation.pages = pages;
    try {
        allocation.bytes.assign(static_cast<size_t>(pages) * PageSize, 0);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    uint16_t handle = state.nextHandle;
    while (handle == 0 || state.handles.contains(handle)) ++handle;
    state.nextHandle = static_cast<uint16_t>(handle + 1);
    state.handles.emplace(handle, std::move(allocation));
    return handle;
}

uint16_t PageFrameSegment() {
    return Present() ? FrameSegment : 0;
}

uint8_t* MapPage(uint16_t handle, uint32_t logicalPage) {
    auto found = Ems().handles.find(handle);
    if (found == Ems().handles.end() || logicalPage >= found->second.pages) return nullptr;
    return found->second.bytes.data() + static_cast<size_t>(logicalPage) * PageSize;
}

void ReleasePages(uint16_t handle) {
    Ems().handles.erase(handle);
}

}  // namespace atrel::ems
