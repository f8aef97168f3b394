// The program's own files beside the executable or in the XDG base directories. Invariant:
// a save goes where the next start will read it from: to the file that exists, or, when
// there is none, beside the executable unless that folder refuses it.

#include "platform/own_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/directories.h"
#include "platform/install_layout.h"
#include "platform/paths.h"

namespace atrel {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// $variable/atrel/ when it is absolute, else $HOME/fallback/atrel/.
std::string BaseDirectory(const char* variable, const char* fallback) {
    std::string base = Variable(variable);
    if (!base.starts_with('/')) {
        const std::string home = Variable("HOME");
        if (!home.starts_with('/')) return {};
        base = home;
        if (!base.ends_with('/')) base += '/';
        base += fallback;
    }
    if (!base.ends_with('/')) base += '/';
    base += "atrel/";
    return FitsPathCapacity(base) ? base : std::string();
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string XdgConfigDirectory() {
    return BaseDirectory("XDG_CONFIG_HOME", ".config");
}

std::string XdgCacheDirectory() {
    return BaseDirectory("XDG_CACHE_HOME", ".cache");
}

bool EnsurePrivateDirectory(std::string_view directory) {
    if (!directory.starts_with('/')) return false;
    std::string path(directory);
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    if (IsDirectory(path)) return true;
    // Each missing folder from the top down; one made meanwhile by someone else is fine.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return IsDirectory(path);
}

std::string OwnFileToRead(std::string_view exeDirectory, std::string_view name) {
    const std::string beside = std::string(exeDirectory) + std::string(name);
    if (FileExists(beside)) return beside;
    const std::string config = XdgConfigDirectory();
    if (!config.empty() && FileExists(config + std::string(name))) return config + std::string(name);
    return beside;
}

bool IsInstallation(std::string_view exeDirectory) {
    const std::string data = InstalledDataDirectory(exeDirectory);
    return !data.empty() && IsDirectory(data);
}

std::vector<std::string> OwnFileWritePlaces(std::string_view exeDirectory, std::string_view name) {
    const std::string beside = std::string(exeDirectory) + std::string(name);
    if (FileExists(beside)) return {beside};
    const std::string config = XdgConfigDirectory();
    if (config.empty()) return {beside};
    const std::string inConfig = config + std::string(name);
    if (FileExists(inConfig)) return {inConfig};
    // An installed program's folder is the system's, even for a user who may write it
    // (root): a file left there would be every user's, and theirs to read but not to save.
    if (IsInstallation(exeDirectory)) return {inConfig};
    return {beside, inConfig};
}

SaveResult SaveOwnFile(std::string_view exeDirectory, std::string_view name,
                       const std::function<SaveResult(const std::string&)>& write,
                       std::string& path) {
    const std::string config = XdgConfigDirectory();
    SaveResult result{SaveError::Create, Status::FromErrno(ENOENT)};
    for (const std::string& place : OwnFileWritePlaces(exeDirectory, name)) {
        path = place;
        if (!config.empty() && place.starts_with(config) && !EnsurePrivateDirectory(config)) {
            result = {SaveError::Create, Status::LastError()};
            continue;
        }
        result = write(place);
        if (result.kind != SaveError::Create) return result;
    }
    return result;
}

}  // namespace atrel
