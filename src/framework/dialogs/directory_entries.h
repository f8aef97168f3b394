#pragma once
// Reading directories for the file and change-directory dialogs. Names beginning with a dot
// are hidden files on this host and are not listed (".." excepted); entries that cannot be
// examined are listed as plain files of size 0. Sorting ignores case first, then compares
// bytes, so the order is the same on every run.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace atrel {

struct FileEntry {
    std::string name;  // without a final '/'
    bool directory = false;
    int64_t size = 0;
    std::time_t modified = 0;
};

// `directory` ends with '/'. The files matching `mask` the DOS way, then ".." (unless the
// directory is the root), then every subdirectory; files and directories each sorted by
// name. A directory that cannot be read gives just "..".
std::vector<FileEntry> ReadFileEntries(const std::string& directory, std::string_view mask);
// The subdirectories of `directory` (ending with '/'), sorted by name, ".." not among them.
std::vector<std::string> ReadSubdirectories(const std::string& directory);

// True when `path` names an existing directory (with or without a final '/').
bool DirectoryExists(std::string_view path);
// The path with exactly one final '/' ("/" stays "/").
std::string WithFinalSlash(std::string_view path);
// The text without blanks at either end.
std::string TrimBlanks(std::string_view text);

}  // namespace atrel
