// The swapping launcher. Invariants: at most one area is held, in expanded memory or in the
// swap file, never both; the swap file is created afresh with owner-only permissions, only
// the file this launcher created is ever removed, and while it exists its name is on record
// for an emergency end; swapping in reads into scratch memory and only compares, so the
// program's live state is the same after a run as before it, whatever the check finds.

#include "tools/swap_exec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/child_process.h"
#include "platform/emergency_cleanup.h"
#include "platform/environment_block.h"
#include "platform/paths.h"
#include "tools/expanded_memory.h"

namespace atrel {

namespace {

// What the launcher keeps of a copy-out to check the copy-in against.
struct CopiedImage {
    // SwapIn chooses how to read back by this copy of the flag, so the check follows the place the
    // bytes were really written to.
    bool inEms = false;
    int64_t size = 0;
    // Taken over the bytes in image order, so the chunk size has no influence: 16 KB pages and 32
    // KB file chunks of one image give the same value.
    uint64_t checksum = 0;
};

struct Launcher {
    SwapExecState state;
    CopiedImage copied;
    // Device and inode identify the file CreateSwapFile made; ReleaseSwap compares them before it
    // removes anything under the recorded name.
    dev_t fileDevice = 0;
    ino_t fileInode = 0;
    std::function<int64_t(const std::string&)> freeSpaceProbe;
    bool exitHandlerInstalled = false;
};

// Built on first use and shared by every function here; SwapExec hands out a reference into it, so
// callers change the launcher's own state and not a copy.
Launcher& TheLauncher() {
    static Launcher launcher;
    return launcher;
}

// The absolute name of a file just created under `name`, through its real directory.
std::string AbsoluteName(const std::string& name) {
    PathParts parts = SplitPath(name);
    std::string directory = parts.directory.empty() ? std::string(".") : parts.directory;
    char resolved[PATH_MAX];
    // Only the directory is resolved, and the file's own name is appended as given. With /home/u
    // current, "Atrel.SWP" goes through "." and becomes "/home/u/Atrel.SWP". A root directory
    // already ends in a slash and gets no second one.
    if (realpath(directory.c_str(), resolved) == nullptr) return FullPath(name);
    std::string full(resolved);
    if (full.empty() || full.back() != '/') full.push_back('/');
    full.append(parts.base).append(parts.extension);
    return full;
}

bool CreateSwapFile(const std::string& name) {
    Launcher& launcher = TheLauncher();
    // A fresh file every time: whatever stood under the name (a link, another file) is not
    // written through.
    (void)unlink(name.c_str());
    // O_EXCL makes the open fail if something has taken the name again since the unlink, and
    // O_CLOEXEC keeps the descriptor from the program that is run while the area is held.
    int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat info {};
    // Without the file's identity ReleaseSwap could not recognise it later, so a failed fstat
    // undoes the creation and no area counts as held.
    if (fstat(fd, &info) != 0) {
        close(fd);
        (void)unlink(name.c_str());
        return false;
    }
    launcher.fileDevice = info.st_dev;
    launcher.fileInode = info.st_ino;
    launcher.state.SwapFileHandle = fd;
    launcher.state.SwapFilePath = AbsoluteName(name);
    launcher.state.SwapOnDisk = true;
    emergency::SetSwapFile(launcher.state.SwapFilePath);
    return true;
}

// Only an interrupted call is repeated. A short count, as on a disk that fills up, is a failure,
// and SwapOut then gives up the whole copy.
bool WriteAll(int fd, const uint8_t* bytes, size_t count) {
    ssize_t written;
    do {
        written = write(fd, bytes, count);
    } while (written < 0 && errno == EINTR);
    return written == static_cast<ssize_t>(count);
}

// May return fewer bytes than asked for, 0 at the end of the file or a negative value on error;
// SwapIn compares the count itself.
ssize_t ReadSome(int fd, uint8_t* bytes, size_t count) {
    ssize_t got;
    do {
        got = read(fd, bytes, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

// The cut comes before the splitting, so a word that crosses character 126 is shortened and later
// ones are lost. Runs of blanks and tabs give no empty words, and quotes have no special meaning.
std::vector<std::string> TailWords(const std::string& commandLine) {
    std::string tail = commandLine.substr(0, CommandTailCapacity);
    std::vector<std::string> words;
    size_t at = 0;
    while (at < tail.size()) {
        size_t start = tail.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        size_t end = tail.find_first_of(" \t", start);
        if (end == std::string::npos) end = tail.size();
        words.push_back(tail.substr(start, end - start));
        at = end;
    }
    return words;
}

}  // namespace

SwapExecState& SwapExec() {
    return TheLauncher().state;
}

int64_t FreeSpaceFor(const std::string& path) {
    Launcher& launcher = TheLauncher();
    if (launcher.freeSpaceProbe) return launcher.freeSpaceProbe(path);
    std::string directory = DirectoryOf(path);
    struct statvfs info {};
    if (statvfs(directory.empty() ? "." : directory.c_str(), &info) != 0) return -1;
    uint64_t blocks = info.f_bavail;
    uint64_t blockSize = info.f_frsize;
    // The limit is tested by division because the product itself could wrap round; a file system
    // too large for the result reports INT64_MAX.
    if (blockSize != 0 && blocks > static_cast<uint64_t>(INT64_MAX) / blockSize) return INT64_MAX;
    return static_cast<int64_t>(blocks * blockSize);
}

void SetFreeSpaceProbe(std::function<int64_t(const std::string&)> probe) {
    TheLauncher().freeSpaceProbe = std::move(probe);
}

bool PrepareSwap(int64_t swapSize, const std::string& swapFileName) {
    SwapExecState& s = SwapExec();
    // Refusing before SwapSize is set keeps the size of the area already held, which SwapOut
    // compares with the image.
    if (s.SwapInEms || s.SwapOnDisk) return false;
    s.SwapSize = swapSize;
    if (swapSize <= 0) return false;

    if (s.PreferEms && ems::Present()) {
        // Rounds up to whole pages: 40000 bytes need (40000 + 16383) / 16384 = 3 pages. A count
        // beyond 32 bits is never asked for, and the swap file is tried instead.
        uint64_t pages = (static_cast<uint64_t>(swapSize) + ems::PageSize - 1) / ems::PageSize;
        std::optional<uint16_t> handle;
        if (pages <= UINT32_MAX) handle = ems::AllocatePages(static_cast<uint32_t>(pages));
        if (handle) {
            s.EmsHandle = *handle;
            s.SwapInEms = true;
            s.EmsFrameSegment = ems::PageFrameSegment();
            if (s.EmsFrameSegment != 0) return true;
            // Pages without a frame to reach them through are no use: give them back.
            ems::ReleasePages(s.EmsHandle);
            s.SwapInEms = false;
        }
    }

    if (swapFileName.empty() || !FitsPathCapacity(swapFileName)) return false;
    // An unknown free space comes back as -1 and fails here too, since the size is positive by
    // now.
    if (FreeSpaceFor(swapFileName) <= swapSize) return false;
    return CreateSwapFile(swapFileName);
}

// Needs an area from PrepareSwap and an image of exactly that size. The record SwapIn checks
// against is replaced only after the last byte is out, so a failed copy leaves the previous record
// standing.
bool SwapOut(const SwapImage& image) {
    Launcher& launcher = TheLauncher();
    SwapExecState& s = launcher.state;
    if (!(s.SwapInEms || s.SwapOnDisk) || image.Size() != s.SwapSize) return false;
    SwapChecksum checksum;
    int64_t offset = 0;
    if (s.SwapInEms) {
        for (uint32_t page = 0; offset < s.SwapSize; ++page) {
            uint8_t* frame = ems::MapPage(s.EmsHandle, page);
            if (frame == nullptr) return false;
            // The last piece may be short: 40000 bytes go out as 16384, 16384 and 7232.
            size_t count = static_cast<size_t>(
                std::min<int64_t>(static_cast<int64_t>(ems::PageSize), s.SwapSize - offset));
            image.CopyOut(offset, {frame, count});
            checksum.Add({frame, count});
            offset += static_cast<int64_t>(count);
        }
    } else {
        if (lseek(s.SwapFileHandle, 0, SEEK_SET) != 0) return false;
        // Emptying the file lets one area serve several runs: no bytes of an earlier copy can
        // follow the image, which SwapIn would reject.
        if (ftruncate(s.SwapFileHandle, 0) != 0) return false;
        std::vector<uint8_t> chunk(SwapFileChunk);
        while (offset < s.SwapSize) {
            size_t count = static_cast<size_t>(
                std::min<int64_t>(static_cast<int64_t>(SwapFileChunk), s.SwapSize - offset));
            image.CopyOut(offset, {chunk.data(), count});
            if (!WriteAll(s.SwapFileHandle, chunk.data(), count)) return false;
            checksum.Add({chunk.data(), count});
            offset += static_cast<int64_t>(count);
        }
    }
    launcher.copied = {s.SwapInEms, s.SwapSize, checksum.Value()};
    return true;
}

// Must run after a successful SwapOut and before ReleaseSwap, while the pages or the descriptor
// still exist.
int SwapIn() {
    Launcher& launcher = TheLauncher();
    const SwapExecState& s = launcher.state;
    const CopiedImage& copied = launcher.copied;
    SwapChecksum checksum;
    int64_t offset = 0;
    if (copied.inEms) {
        std::vector<uint8_t> scratch(ems::PageSize);
        for (uint32_t page = 0; offset < copied.size; ++page) {
            const uint8_t* frame = ems::MapPage(s.EmsHandle, page);
            if (frame == nullptr) return ExpandedMemoryRestoreFailed;
            size_t count = static_cast<size_t>(
                std::min<int64_t>(static_cast<int64_t>(ems::PageSize), copied.size - offset));
            std::copy_n(frame, count, scratch.begin());
            checksum.Add({scratch.data(), count});
            offset += static_cast<int64_t>(count);
        }
        return checksum.Value() == copied.checksum ? 0 : ExpandedMemoryRestoreFailed;
    }

    if (lseek(s.SwapFileHandle, 0, SEEK_SET) != 0) return SwapFileRestoreFailed;
    std::vector<uint8_t> scratch(SwapFileChunk);
    while (offset < copied.size) {
        size_t count = static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(SwapFileChunk), copied.size - offset));
        // A short read means the file has lost part of the image, so it fails without waiting for
        // the checksum.
        if (ReadSome(s.SwapFileHandle, scratch.data(), count) != static_cast<ssize_t>(count))
            return SwapFileRestoreFailed;
        checksum.Add({scratch.data(), count});
        offset += static_cast<int64_t>(count);
    }
    // The file must hold the image and nothing more.
    uint8_t extra = 0;
    if (ReadSome(s.SwapFileHandle, &extra, 1) != 0) return SwapFileRestoreFailed;
    return checksum.Value() == copied.checksum ? 0 : SwapFileRestoreFailed;
}

uint16_t RunSwapped(const std::string& programPath, const std::string& commandLine,
                    const SwapImage& image, const ChildTerminal& terminal) {
    SwapExecState& s = SwapExec();
    // Cleared before anything can fail, so a return of 1 does not show the caller the results of
    // an earlier run.
    s.FailedRestoreCheck = 0;
    s.RunInterrupted = false;
    if (!SwapOut(image)) return 1;
    uint16_t status = 2;  // a path longer than a path may be cannot be found
    if (FitsPathCapacity(programPath)) {
        std::vector<std::string> argv{programPath};
        for (std::string& word : TailWords(commandLine)) argv.push_back(std::move(word));
        ChildEnvironment environment;
        ChildResult result =
            RunChildProcess(programPath, argv, environment.Variables(), "", terminal);
        status = result.started ? 0 : result.dosError;
        s.RunInterrupted = result.interrupted;
    }
    // The image is read back even when the program could not start; the status and the check are
    // reported separately.
    s.FailedRestoreCheck = SwapIn();
    return status;
}

// Clearing the flag of the released area makes a second call do nothing, so the exit handler may
// run after an ordinary release.
void ReleaseSwap() {
    Launcher& launcher = TheLauncher();
    SwapExecState& s = launcher.state;
    if (s.SwapInEms) {
        ems::ReleasePages(s.EmsHandle);
        s.SwapInEms = false;
    } else if (s.SwapOnDisk) {
        close(s.SwapFileHandle);
        s.SwapFileHandle = -1;
        struct stat info {};
        // lstat looks at the name itself and not at a link's target. If another file stands there
        // now, it is left alone.
        if (lstat(s.SwapFilePath.c_str(), &info) == 0 && info.st_dev == launcher.fileDevice &&
            info.st_ino == launcher.fileInode)
            (void)unlink(s.SwapFilePath.c_str());
        s.SwapOnDisk = false;
        emergency::SetSwapFile({});
    }
}

void InstallSwapExitHandler() {
    // Reaching the launcher before std::atexit matters: a static built before the registration is
    // destroyed after the handler runs, so ReleaseSwap still finds it alive.
    Launcher& launcher = TheLauncher();
    if (launcher.exitHandlerInstalled) return;
    launcher.exitHandlerInstalled = true;
    std::atexit([] { ReleaseSwap(); });
}

}  // namespace atrel
