#pragma once
// The swapping launcher behind the DOS shell. PrepareSwap takes a swap area for the
// program's image, in expanded memory when it may and can, else in the swap file;
// RunSwapped copies the image out, runs the program and reads the image back, checking its
// length and checksum; ReleaseSwap gives the area back, and so does the exit handler when
// the program ends. The live state is never written to: a swap proves the image can be held
// and brought back, so an image that does not read back as written costs nothing and is
// reported by the caller; the program carries on.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/child_process.h"
#include "tools/swap_image.h"

namespace atrel {

// Where the area is, indexed by SwapInEms.
inline constexpr const char* SwapAreaNames[] = {"on disk", "in EMS"};

// Which check failed when an image did not read back as written.
inline constexpr int ExpandedMemoryRestoreFailed = 253;
inline constexpr int SwapFileRestoreFailed = 254;

// Chunk sizes of the copies: 16 KB expanded-memory pages, 32 KB file chunks.
inline constexpr size_t SwapFileChunk = 32768;
// The command tail holds at most this many characters.
inline constexpr size_t CommandTailCapacity = 126;

struct SwapExecState {
    bool PreferEms = true;
    int64_t SwapSize = 0;
    bool SwapInEms = false;
    bool SwapOnDisk = false;
    uint16_t EmsHandle = 0;
    uint16_t EmsFrameSegment = 0;
    int SwapFileHandle = -1;
    std::string SwapFilePath;  // absolute, so a later change of directory cannot misplace it
    // Of the last RunSwapped: 0, or the failed check's code (253 expanded memory, 254 the
    // swap file); and whether the program's end cut the run short.
    int FailedRestoreCheck = 0;
    bool RunInterrupted = false;
};

// The launcher's one state.
SwapExecState& SwapExec();

// Takes an area of `swapSize` bytes: expanded memory when PreferEms, present and with enough
// free pages; otherwise the swap file `swapFileName` (empty: none), created with owner-only
// permissions when its directory's free space is strictly greater than the size. False when
// an area is already held, the size is not positive, or neither place can take it.
bool PrepareSwap(int64_t swapSize, const std::string& swapFileName);

// Copies the image out, runs `programPath` (a path, never searched) with the words of
// `commandLine` (cut to 126 characters) and the environment block's variables, then reads
// the image back. Returns 0 when the program ran, its DOS error when it could not start,
// and 1 when nothing was run (no area held, the image not the prepared size, or copying out
// failed). A read-back that fails its check is noted in FailedRestoreCheck.
uint16_t RunSwapped(const std::string& programPath, const std::string& commandLine,
                    const SwapImage& image, const ChildTerminal& terminal = {});

// Gives a held area back: the pages are released, or the swap file closed and removed.
void ReleaseSwap();

// The steps of RunSwapped, for tests: copying the image out (false: status 1), and reading
// it back (0, or the failed check's code).
bool SwapOut(const SwapImage& image);
int SwapIn();

// Installs the exit handler that releases a held area when the program ends. Once.
void InstallSwapExitHandler();

// Free bytes for a file about to be created at `path`: f_bavail * f_frsize of its directory,
// -1 when that cannot be known. Tests may replace the probe (empty: the real one).
int64_t FreeSpaceFor(const std::string& path);
void SetFreeSpaceProbe(std::function<int64_t(const std::string& path)> probe);

}  // namespace atrel
