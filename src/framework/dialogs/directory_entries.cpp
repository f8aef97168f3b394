// Directory reading over POSIX for the standard dialogs: one pass of readdir with stat per
// entry. Nothing here reports to the user; an unreadable directory reads as empty, so the
// dialogs always have something to show and the user can still go up.

#include "framework/dialogs/directory_entries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/directories.h"
#include "platform/file_mask.h"

namespace atrel {

namespace {

// Only the ASCII letters A to Z change; other bytes, such as those of UTF-8 names, pass through,
// so the order does not depend on the locale.
std::string Folded(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Names that differ only in case fold to the same text, so the bytes decide: "README" comes before
// "readme" because 'R' is less than 'r'. Without that second step std::sort could leave such a
// pair in either order.
bool NameBefore(const std::string& a, const std::string& b) {
    const std::string fa = Folded(a);
    const std::string fb = Folded(b);
    return fa != fb ? fa < fb : a < b;
}

// Every entry of the directory but the hidden ones, examined with stat (links followed).
std::vector<FileEntry> ReadAll(const std::string& directory) {
    std::vector<FileEntry> entries;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return entries;
    // readdir returns nullptr at the end and on an error alike, so a failure part way keeps the
    // entries read so far.
    while (dirent* d = readdir(dir)) {
        std::string name = d->d_name;
        // This drops "." and ".." as well as the hidden names, which is why ReadFileEntries adds
        // ".." itself.
        if (name.empty() || name[0] == '.') continue;
        FileEntry entry;
        entry.name = name;
        struct stat info {};
        // The name is joined on directly, so `directory` must already end with '/'. When stat
        // fails, as for a link whose target is gone, the entry keeps its defaults.
        if (stat((directory + name).c_str(), &info) == 0) {
            entry.directory = S_ISDIR(info.st_mode);
            entry.size = static_cast<int64_t>(info.st_size);
            entry.modified = info.st_mtime;
        }
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    return entries;
}

}  // namespace

std::vector<FileEntry> ReadFileEntries(const std::string& directory, std::string_view mask) {
    std::vector<FileEntry> files;
    std::vector<FileEntry> directories;
    for (FileEntry& entry : ReadAll(directory)) {
        // The mask is tested on files alone, so a mask such as "*.txt" still leaves every
        // subdirectory to walk into.
        if (entry.directory)
            directories.push_back(std::move(entry));
        else if (MatchesMask(entry.name, mask))
            files.push_back(std::move(entry));
    }
    auto byName = [](const FileEntry& a, const FileEntry& b) { return NameBefore(a.name, b.name); };
    std::sort(files.begin(), files.end(), byName);
    std::sort(directories.begin(), directories.end(), byName);
    // ".." is appended after both sorts, which keeps it between the files and the subdirectories.
    // An empty `directory`, the file dialog's unknown place, gets none and lists nothing.
    if (!directory.empty() && directory != "/") {
        FileEntry parent;
        parent.name = "..";
        parent.directory = true;
        struct stat info {};
        if (stat((directory + "..").c_str(), &info) == 0) parent.modified = info.st_mtime;
        files.push_back(std::move(parent));
    }
    files.insert(files.end(), std::make_move_iterator(directories.begin()),
                 std::make_move_iterator(directories.end()));
    return files;
}

std::vector<std::string> ReadSubdirectories(const std::string& directory) {
    std::vector<std::string> names;
    for (FileEntry& entry : ReadAll(directory))
        if (entry.directory) names.push_back(std::move(entry.name));
    std::sort(names.begin(), names.end(), NameBefore);
    return names;
}

bool DirectoryExists(std::string_view path) {
    // WithFinalSlash turns an empty path into "/", so without this test it would be looked up as
    // the root.
    if (path.empty()) return false;
    return FileExists(WithFinalSlash(path) + "nul");
}

std::string WithFinalSlash(std::string_view path) {
    std::string result(path);
    while (result.size() > 1 && result.ends_with("//")) result.pop_back();
    if (!result.ends_with('/')) result += '/';
    return result;
}

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // For text that is all blanks `first` is npos, and substr would throw std::out_of_range.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace atrel
