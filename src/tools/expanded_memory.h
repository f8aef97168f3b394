#pragma once
// The expanded memory the swapping launcher may use, standing in for an EMS driver: as many
// free 16 KB pages as the stand-in settings give (none at all without them), allocated under
// a handle, reached one page at a time through the page frame, and given back.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace atrel::ems {

inline constexpr size_t PageSize = 16384;

// Whether expanded memory is there at all (the driver's device can be opened).
bool Present();
// Pages not held by any handle.
uint32_t FreePages();
// Allocates `pages` pages; the handle, or nothing when there are not that many free (or
// none are asked for, or there is no expanded memory).
std::optional<uint16_t> AllocatePages(uint32_t pages);
// The page frame's segment; never 0 while expanded memory is present.
uint16_t PageFrameSegment();
// Maps a logical page of the handle into the frame and returns the frame's bytes
// (PageSize of them); nullptr for an unknown handle or page.
uint8_t* MapPage(uint16_t handle, uint32_t logicalPage);
// Gives the handle's pages back; an unknown handle is ignored.
void ReleasePages(uint16_t handle);

}  // namespace atrel::ems
