// The safe save: temporary file in the resolved target's directory, fsync, the target's
// mode, owner and group, rename over; or, for a target with several names or a group a new
// file cannot take, a write in place backed by a synced copy of the old contents. Invariant:
// the target (and an existing backup) is replaced only by a rename of a complete, synced
// file or overwritten only while a complete copy of it exists, so every failure leaves it
// byte for byte as it was, and no temporary file outlives the call: while the new file of a
// rename, or the safety copy of a write in place, is being made the emergency cleanup knows
// it, so a signal that ends the program then removes it too; while the target is overwritten
// in place signals wait, so none leaves a half text there.

#include "platform/safe_file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/emergency_cleanup.h"
#include "platform/paths.h"

namespace atrel {

namespace {

SaveFaultHook& Hook() {
    static SaveFaultHook hook;
    return hook;
}

// Zero to go on, or the errno the seam wants this step to fail with.
int InjectedFault(SaveStep step) {
    const SaveFaultHook& hook = Hook();
    return hook ? hook(step) : 0;
}

SaveResult Fail(SaveError kind, int number) {
    return {kind, Status::FromErrno(number)};
}

// Follows symbolic links to the file they finally name (which may not exist yet).
Result<std::string> ResolveLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::vector<char> buffer(PATH_MAX + 1);
        ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size() - 1);
        if (length < 0) return Status::LastError();
        std::string link(buffer.data(), static_cast<size_t>(length));
        path = link.starts_with('/') ? link : DirectoryOf(path) + link;
    }
    return Status::FromErrno(ELOOP);
}

std::string DirectoryForTemp(const std::string& path) {
    std::string directory = DirectoryOf(path);
    return directory.empty() ? std::string("./") : directory;
}

// Creates a fresh, private file next to `path`; its name goes to `tempName`.
int CreateTempBeside(const std::string& path, std::string& tempName) {
    std::string pattern = DirectoryForTemp(path) + ".atrel-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) tempName = name.data();
    return fd;
}

int WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        if (int fault = InjectedFault(SaveStep::WriteData)) return fault;
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return ENOSPC;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}

mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void SyncDirectory(const std::string& path) {
    int fd = open(DirectoryForTemp(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    int synced = fsync(fd);  // durability of the rename only; the save already stands
    (void)synced;
    close(fd);
}

// Copies everything `in` holds from its start into `out` from its start, and cuts `out`
// to that length; 0 or the errno.
int CopyContents(int in, int out) {
    if (lseek(in, 0, SEEK_SET) < 0 || lseek(out, 0, SEEK_SET) < 0) return errno;
    std::vector<uint8_t> buffer(64 * 1024);
    off_t total = 0;
    for (;;) {
        ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        ssize_t done = 0;
        while (done < got) {
            ssize_t written = write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return written < 0 ? errno : ENOSPC;
            done += written;
        }
        total += got;
    }
    return ftruncate(out, total) != 0 ? errno : 0;
}

// Copies the file `from` into the open new file `out`, synced, with the given mode and, where
// the host allows, the original's owner and group. 0 or the errno; `out` stays open.
int CopyInto(const std::string& from, int out, mode_t mode) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    int error = CopyContents(in, out);
    struct stat original {};
    if (error == 0 && fstat(in, &original) == 0) {
        int kept = fchown(out, original.st_uid, original.st_gid);
        if (kept != 0) kept = fchown(out, static_cast<uid_t>(-1), original.st_gid);
        (void)kept;
    }
    if (error == 0 && fchmod(out, mode) != 0) error = errno;
    if (error == 0 && fsync(out) != 0) error = errno;
    close(in);
    return error;
}

// Copies the file `from` into the new file `to` (which must not exist yet) as CopyInto does.
int CopyFile(const std::string& from, const std::string& to, mode_t mode, SaveStep step) {
    if (int fault = InjectedFault(step)) return fault;
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return errno;
    int error = CopyInto(from, out, mode);
    if (close(out) != 0 && error == 0) error = errno;
    return error;
}

// Keeps the current contents of `original` under `backupName`. Every failure is swallowed:
// a missing backup never stops the save.
void MakeBackup(const std::string& original, mode_t mode, const std::string& backupName) {
    if (!FitsPathCapacity(backupName)) return;
    std::string backupTarget = backupName;
    std::string tempName;
    int fd = CreateTempBeside(backupTarget, tempName);
    if (fd < 0) return;
    close(fd);
    unlink(tempName.c_str());  // only the unique name is wanted; the link or copy takes it

    bool made = false;
    if (InjectedFault(SaveStep::BackupLink) == 0 && link(original.c_str(), tempName.c_str()) == 0) {
        made = true;
    } else if (CopyFile(original, tempName, mode, SaveStep::BackupCopy) == 0) {
        made = true;
    }
    if (!made) {
        unlink(tempName.c_str());
        return;
    }
    if (InjectedFault(SaveStep::BackupRename) != 0 ||
        rename(tempName.c_str(), backupTarget.c_str()) != 0) {
        unlink(tempName.c_str());
    }
}

// Where and what a save writes.
struct SavePlan {
    std::string target;    // the name the caller gave
    std::string resolved;  // the file it names, links followed
    std::string backup;    // empty: no backup
    bool exists = false;
    struct stat info {};   // the existing target's
    mode_t mode = 0;       // the mode the result gets
};

void BackUpAside(const SavePlan& plan, const std::string& original) {
    if (!plan.exists || plan.backup.empty()) return;
    if (FullPath(plan.backup) == FullPath(plan.target) ||
        FullPath(plan.backup) == FullPath(plan.resolved))
        return;
    MakeBackup(original, plan.mode, plan.backup);
}

// Gives the new file the target's owner and group, or the group alone where the owner
// cannot be given (a user who is not root saving a file of another owner). Answers whether
// the group is the target's now; the owner is kept where the host allows.
bool KeepOwnerAndGroup(int fd, const struct stat& target) {
    if (InjectedFault(SaveStep::KeepOwner) == 0 && fchown(fd, target.st_uid, target.st_gid) == 0)
        return true;
    if (InjectedFault(SaveStep::KeepGroup) == 0 &&
        fchown(fd, static_cast<uid_t>(-1), target.st_gid) == 0)
        return true;
    struct stat made {};
    return fstat(fd, &made) == 0 && made.st_gid == target.st_gid;
}

// The ordinary save: a new file renamed over the target. With `needGroup`, a new file that
// cannot be given the target's group is given up before anything is written (`groupLost`
// tells), so the caller can write in place instead.
SaveResult ReplaceByRename(const SavePlan& plan, std::span<const uint8_t> bytes, bool needGroup,
                           bool& groupLost) {
    groupLost = false;
    if (int fault = InjectedFault(SaveStep::CreateTemp)) return Fail(SaveError::Create, fault);
    std::string tempName;
    int fd = -1;
    int createError = 0;
    {
        emergency::SignalsBlocked blocked;
        fd = CreateTempBeside(plan.resolved, tempName);
        createError = fd < 0 ? errno : 0;
        if (fd >= 0) emergency::SetTemporaryFile(tempName);
    }
    if (fd < 0) return Fail(SaveError::Create, createError);

    auto abandon = [&](int error) {
        if (fd >= 0) close(fd);
        unlink(tempName.c_str());
        emergency::SetTemporaryFile({});
        return Fail(SaveError::Write, error);
    };

    // The owner matters when root saves somebody else's file, the group for everybody;
    // losing the owner is no reason to refuse the save.
    if (plan.exists && !KeepOwnerAndGroup(fd, plan.info) && needGroup) {
        groupLost = true;
        return abandon(EPERM);
    }
    if (int error = WriteAll(fd, bytes.data(), bytes.size())) return abandon(error);
    // After the owner: a change of owner clears the set-user and set-group bits.
    if (int fault = InjectedFault(SaveStep::SetMode)) return abandon(fault);
    if (fchmod(fd, plan.mode) != 0) return abandon(errno);
    if (int fault = InjectedFault(SaveStep::SyncData)) return abandon(fault);
    if (fsync(fd) != 0) return abandon(errno);
    if (int fault = InjectedFault(SaveStep::CloseTemp)) return abandon(fault);
    int closed = close(fd);
    fd = -1;
    if (closed != 0) return abandon(errno);

    BackUpAside(plan, plan.resolved);

    if (int fault = InjectedFault(SaveStep::ReplaceTarget)) return abandon(fault);
    int renameError = 0;
    {
        emergency::SignalsBlocked blocked;
        renameError = rename(tempName.c_str(), plan.resolved.c_str()) == 0 ? 0 : errno;
        if (renameError == 0) emergency::SetTemporaryFile({});
    }
    if (renameError != 0) return abandon(renameError);
    SyncDirectory(plan.resolved);
    return {};
}

// Writes `bytes` over the target's own contents: 0 or the errno.
int OverwriteContents(const std::string& path, std::span<const uint8_t> bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = WriteAll(fd, bytes.data(), bytes.size());
    if (error == 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error == 0) error = InjectedFault(SaveStep::SyncData);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Puts the safety copy's contents back into the target after a failed in-place write. When
// that fails too, the copy itself is renamed over the target: the contents come back, though
// the target's other names keep the damaged text. Should even that fail, the copy stays
// where it is, as the one whole version of the text left.
void RestoreFromCopy(const std::string& copy, const std::string& target) {
    int error = InjectedFault(SaveStep::RestoreTarget);
    if (error == 0) {
        int in = open(copy.c_str(), O_RDONLY | O_CLOEXEC);
        int out = in < 0 ? -1 : open(target.c_str(), O_WRONLY | O_CLOEXEC);
        error = in < 0 || out < 0 ? errno : CopyContents(in, out);
        if (error == 0 && fsync(out) != 0) error = errno;
        if (out >= 0) close(out);
        if (in >= 0) close(in);
    }
    if (error == 0) unlink(copy.c_str());
    else if (rename(copy.c_str(), target.c_str()) == 0) SyncDirectory(target);
}

// The save of a target whose name or group a new file would not keep: a synced copy of the
// old contents is made beside it (it is also where the backup comes from), then the target
// is written in place; a failure puts the old contents back. Nothing (no answer) when no
// copy could be made: the caller saves by rename then, which is safe.
std::optional<SaveResult> WriteInPlace(const SavePlan& plan, std::span<const uint8_t> bytes) {
    // The copy is known to the emergency cleanup while it is made, so a signal then takes it
    // along and leaves the target untouched.
    std::string copy;
    int fd = -1;
    {
        emergency::SignalsBlocked blocked;
        fd = CreateTempBeside(plan.resolved, copy);
        if (fd >= 0) emergency::SetTemporaryFile(copy);
    }
    if (fd < 0) return std::nullopt;
    int copied = InjectedFault(SaveStep::SafetyCopy);
    if (copied == 0) copied = CopyInto(plan.resolved, fd, plan.mode);
    if (close(fd) != 0 && copied == 0) copied = errno;
    if (copied != 0) {
        emergency::SignalsBlocked blocked;
        unlink(copy.c_str());
        emergency::SetTemporaryFile({});
        return std::nullopt;
    }
    // A link to the copy, not to the target: the target's inode is about to change.
    BackUpAside(plan, copy);

    // While the target is overwritten no signal may end the program: it would leave a half
    // text there. A signal that comes meanwhile takes effect once the write is done or undone.
    emergency::SignalsBlocked blocked;
    emergency::SetTemporaryFile({});
    if (int error = OverwriteContents(plan.resolved, bytes)) {
        RestoreFromCopy(copy, plan.resolved);
        return Fail(SaveError::Write, error);
    }
    unlink(copy.c_str());
    SyncDirectory(plan.resolved);
    return SaveResult{};
}

}  // namespace

void SetSaveFaultHook(SaveFaultHook hook) {
    Hook() = std::move(hook);
}

int CreatePrivateFile(const std::string& path) {
    if (int fault = InjectedFault(SaveStep::CreateCopy)) return -fault;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return fd >= 0 ? fd : -errno;
}

SaveResult CheckTargetWritable(std::string_view target, PathLimit limit) {
    if (target.empty()) return Fail(SaveError::Create, ENOENT);
    if (limit == PathLimit::Program && !FitsPathCapacity(target))
        return Fail(SaveError::Create, ENAMETOOLONG);
    Result<std::string> resolved = ResolveLinks(std::string(target));
    if (!resolved) return {SaveError::Create, resolved.Error()};
    struct stat info {};
    if (stat(resolved.Value().c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return Fail(SaveError::Create, errno);
    }
    if (S_ISDIR(info.st_mode)) return Fail(SaveError::Create, EISDIR);
    // Replacing a device or a pipe by a file would be wrong whatever the permissions say.
    if (!S_ISREG(info.st_mode)) return Fail(SaveError::Create, EINVAL);
    if (int fault = InjectedFault(SaveStep::OpenTarget)) return Fail(SaveError::Create, fault);
    int fd = open(resolved.Value().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(SaveError::Create, errno);
    close(fd);
    return {};
}

SaveResult WriteFileSafely(std::string_view target, std::span<const uint8_t> bytes,
                           std::string_view backupName, PathLimit limit) {
    SaveResult check = CheckTargetWritable(target, limit);
    if (!check.Ok()) return check;
    Result<std::string> resolvedLinks = ResolveLinks(std::string(target));
    if (!resolvedLinks) return {SaveError::Create, resolvedLinks.Error()};

    SavePlan plan;
    plan.target = std::string(target);
    plan.resolved = resolvedLinks.Value();
    plan.backup = std::string(backupName);
    plan.exists = stat(plan.resolved.c_str(), &plan.info) == 0;
    plan.mode = plan.exists ? (plan.info.st_mode & 07777) : NewFileMode();

    bool groupLost = false;
    // A rename would leave the target's other names holding the old text.
    bool severalNames = plan.exists && plan.info.st_nlink > 1;
    if (!severalNames) {
        SaveResult result = ReplaceByRename(plan, bytes, plan.exists, groupLost);
        if (!groupLost) return result;
    }
    if (std::optional<SaveResult> result = WriteInPlace(plan, bytes)) return *result;
    return ReplaceByRename(plan, bytes, false, groupLost);
}

}  // namespace atrel
