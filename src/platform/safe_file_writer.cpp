// The safe save: temporary file in the resolved target's directory, fsync, the target's
// mode, rename over. Invariant: the target (and an existing backup) is replaced only by a
// rename of a complete, synced file, so every failure leaves it byte for byte as it was,
// and no temporary file outlives the call: while it exists the emergency cleanup knows it,
// so a signal that ends the program during the save removes it too.

#include "platform/safe_file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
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

// Every signal held off for the scope: a file and the emergency record of it come and go
// together.
class SignalsBlocked {
  public:
    SignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  private:
    sigset_t old_;
};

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

// Copies the file `from` into the new file `to` (which must not exist yet).
int CopyFile(const std::string& from, const std::string& to, mode_t mode) {
    if (int fault = InjectedFault(SaveStep::BackupCopy)) return fault;
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        int error = errno;
        close(in);
        return error;
    }
    int error = 0;
    std::vector<uint8_t> buffer(64 * 1024);
    for (;;) {
        ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0) break;
        ssize_t done = 0;
        while (done < got) {
            ssize_t written = write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                error = written < 0 ? errno : ENOSPC;
                break;
            }
            done += written;
        }
        if (error != 0) break;
    }
    if (error == 0 && fchmod(out, mode) != 0) error = errno;
    if (error == 0 && fsync(out) != 0) error = errno;
    if (close(out) != 0 && error == 0) error = errno;
    close(in);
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
    } else if (CopyFile(original, tempName, mode) == 0) {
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
    const std::string& resolved = resolvedLinks.Value();

    struct stat info {};
    bool exists = stat(resolved.c_str(), &info) == 0;
    mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();

    if (int fault = InjectedFault(SaveStep::CreateTemp)) return Fail(SaveError::Create, fault);
    std::string tempName;
    int fd = -1;
    int createError = 0;
    {
        SignalsBlocked blocked;
        fd = CreateTempBeside(resolved, tempName);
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

    if (int error = WriteAll(fd, bytes.data(), bytes.size())) return abandon(error);
    // The owner matters when root saves somebody else's file; failing to keep it is no
    // reason to refuse the save.
    if (exists) {
        int kept = fchown(fd, info.st_uid, info.st_gid);
        (void)kept;
    }
    if (int fault = InjectedFault(SaveStep::SetMode)) return abandon(fault);
    if (fchmod(fd, mode) != 0) return abandon(errno);
    if (int fault = InjectedFault(SaveStep::SyncData)) return abandon(fault);
    if (fsync(fd) != 0) return abandon(errno);
    if (int fault = InjectedFault(SaveStep::CloseTemp)) return abandon(fault);
    int closed = close(fd);
    fd = -1;
    if (closed != 0) return abandon(errno);

    if (exists && !backupName.empty()) {
        std::string backup(backupName);
        if (FullPath(backup) != FullPath(target) && FullPath(backup) != FullPath(resolved)) {
            MakeBackup(resolved, mode, backup);
        }
    }

    if (int fault = InjectedFault(SaveStep::ReplaceTarget)) return abandon(fault);
    int renameError = 0;
    {
        SignalsBlocked blocked;
        renameError = rename(tempName.c_str(), resolved.c_str()) == 0 ? 0 : errno;
        if (renameError == 0) emergency::SetTemporaryFile({});
    }
    if (renameError != 0) return abandon(renameError);
    SyncDirectory(resolved);
    return {};
}

}  // namespace atrel
