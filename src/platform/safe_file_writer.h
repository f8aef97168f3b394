#pragma once
// Saving that never corrupts: the new contents go to a temporary file beside the real
// target (a symbolic link is followed), which is synced, given the target's mode, owner and
// group and renamed over it. Until that rename the target is untouched, and after any
// failure the temporary file is gone. An optional backup keeps the previous contents under
// another name. A target that has other names (hard links), or whose group a new file
// cannot be given, is written in place instead, once a copy of its contents is safe on disk,
// so that every name and the group stay as they were.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace atrel {

enum class SaveError {
    None,
    Create,  // the target could not be created or opened for writing
    Write,   // writing, syncing or replacing the target failed
};

struct SaveResult {
    SaveError kind = SaveError::None;
    Status status;  // the host's error number and text when kind is not None

    bool Ok() const { return kind == SaveError::None; }
};

// The steps of a save, as the failure seam names them.
enum class SaveStep {
    OpenTarget,     // the check that an existing target can be opened for writing
    CreateTemp,     // creating the temporary file
    WriteData,      // each write of the contents
    SetMode,        // giving the temporary file the target's mode
    SyncData,       // fsync of the temporary file
    CloseTemp,      // closing it
    BackupLink,     // hard-linking the old contents to the backup's temporary name
    BackupCopy,     // copying them there when a link is impossible
    BackupRename,   // renaming that over the backup name
    ReplaceTarget,  // renaming the temporary file over the target
    CreateCopy,     // creating a fresh owner-only file (CreatePrivateFile)
    KeepOwner,      // giving the temporary file the target's owner and group
    KeepGroup,      // giving it the group alone, where the owner cannot be given
    SafetyCopy,     // copying the target aside before it is written in place
    RestoreTarget,  // writing that copy back after an in-place write failed
};

// Failure seam for tests (which run as root, so the host refuses nothing): called before
// each step; a nonzero answer is taken as the errno with which that step failed. An empty
// hook (the default) lets every step run.
using SaveFaultHook = std::function<int(SaveStep)>;
void SetSaveFaultHook(SaveFaultHook hook);

// Which paths a save takes: those the program stores (at most PathCapacity bytes, a longer
// one failing as a file that cannot be created), or any the host takes (the Tamil tools,
// which store no path and so are not bound by the program's limit).
enum class PathLimit { Program, Host };

// The first check of a save: an existing target must be a file that can be opened for
// writing; a missing one passes. A path over the limit fails. Failures are Create errors.
SaveResult CheckTargetWritable(std::string_view target, PathLimit limit = PathLimit::Program);

// Creates `path` as a new file only the owner may read and write, never over anything that
// exists there (a dangling link included), so it is safe in a directory others can write,
// such as /tmp. Answers the open descriptor (close-on-exec) or -errno.
int CreatePrivateFile(const std::string& path);

// Writes `bytes` to `target` the safe way. With a backup name that differs from the
// target, the previous contents of an existing target are kept under that name (renamed
// into place before the target is replaced); backup failures are discarded.
SaveResult WriteFileSafely(std::string_view target, std::span<const uint8_t> bytes,
                           std::string_view backupName = {}, PathLimit limit = PathLimit::Program);

}  // namespace atrel
