#pragma once
// File names as the program handles them: '/' separates directories, the root is "/" alone,
// and case is never changed. A name splits into directory (through the last '/'), base and
// extension (from the last dot of the final component, unless that dot is its first byte).
// Every path the program stores holds at most PathCapacity bytes; a longer one is never cut
// but makes the operation that receives it fail as if the file could not be opened.

#include <cstddef>
#include <string>
#include <string_view>

namespace atrel {

inline constexpr size_t PathCapacity = 255;

inline bool FitsPathCapacity(std::string_view path) {
    return path.size() <= PathCapacity;
}

struct PathParts {
    std::string directory;  // empty, or ending with '/'
    std::string base;
    std::string extension;  // empty, or starting with '.'
};

// directory + base + extension always gives back the name.
PathParts SplitPath(std::string_view name);

// The directory part of a name: everything through the last '/'; empty without one.
std::string DirectoryOf(std::string_view name);

// Makes a name absolute without touching the file system beyond asking for the current
// directory: relative names get the current directory in front, "." and empty components
// are dropped, ".." removes the component before it (never going above the root).
// Symbolic links are not resolved. A trailing '/' is kept. When the current directory is
// unknown (removed, or longer than PathCapacity) a relative name comes back unchanged, and
// the callers that read or write files refuse a name that is not absolute.
std::string FullPath(std::string_view name);
// The same against a given directory instead of the current one (empty: unknown).
std::string FullPathFrom(std::string_view name, std::string_view currentDirectory);

}  // namespace atrel
