// FileExists, ChangeDirectory, SwitchDirectory and FindExeDirectory over POSIX. No routine
// here shows anything or leaves an error behind; a path longer than PathCapacity is treated
// as a file that cannot be opened or a directory that cannot be entered.

#include "platform/directories.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/paths.h"

namespace atrel {

namespace {

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The null device of a directory: "nul" alone, or "dir/nul" for an existing directory.
bool NullDeviceExists(std::string_view directory) {
    if (directory.empty()) return true;
    if (!directory.ends_with('/') || !FitsPathCapacity(directory)) return false;
    return IsDirectory(std::string(directory));
}

}  // namespace

bool FileExists(std::string_view name) {
    if (name.empty()) return false;
    PathParts parts = SplitPath(name);
    if (parts.base == "nul" && parts.extension.empty()) return NullDeviceExists(parts.directory);
    if (!FitsPathCapacity(name)) return false;

    // Non-blocking, so that a FIFO answers at once instead of waiting for a writer.
    std::string path(name);
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Only a regular file is one the program can read: a pipe or a device would hang or
    // stream without end.
    bool isFile = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    bool closed = close(fd) == 0;
    return isFile && closed;
}

Status ChangeDirectory(std::string_view path) {
    if (path.empty()) return Status::Success();
    if (!FitsPathCapacity(path)) return Status::FromErrno(ENAMETOOLONG);
    std::string target(path);
    if (target.size() > 1 && target.ends_with('/')) target.pop_back();
    if (chdir(target.c_str()) != 0) return Status::LastError();
    return Status::Success();
}

std::string CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX + 1);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) return {};
    std::string current = buffer.data();
    if (!FitsPathCapacity(current)) return {};
    return current;
}

void SwitchDirectory(std::string& saved, std::string_view target) {
    saved = CurrentDirectory();
    // A directory of exactly PathCapacity bytes has no room for its final '/': unknown.
    if (!saved.empty() && !saved.ends_with('/')) {
        if (saved.size() + 1 > PathCapacity) {
            saved.clear();
        } else {
            saved += '/';
        }
    }
    std::string test(target);
    test += "nul";
    if (FileExists(test)) (void)ChangeDirectory(target);
}

std::string FindExeDirectory() {
    char* resolved = realpath("/proc/self/exe", nullptr);
    if (resolved == nullptr) return "./";
    std::string path = resolved;
    std::free(resolved);
    std::string directory = DirectoryOf(path);
    if (directory.empty() || !FitsPathCapacity(directory)) return "./";
    return directory;
}

}  // namespace atrel
