// Splitting names and making them absolute, purely from their bytes. The split keeps every
// byte of the name (directory + base + extension is the name again), and FullPath never
// consults the file system except for the current directory.

#include "platform/paths.h"

#include <unistd.h>

#include <vector>

namespace atrel {

PathParts SplitPath(std::string_view name) {
    PathParts parts;
    size_t slash = name.rfind('/');
    size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    parts.directory = std::string(name.substr(0, nameStart));
    std::string_view component = name.substr(nameStart);
    size_t dot = component.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        parts.base = std::string(component);
    } else {
        parts.base = std::string(component.substr(0, dot));
        parts.extension = std::string(component.substr(dot));
    }
    return parts;
}

std::string DirectoryOf(std::string_view name) {
    return SplitPath(name).directory;
}

std::string FullPathFrom(std::string_view name, std::string_view currentDirectory) {
    // Against an unknown directory a relative name stays as it is: taking the root for it
    // would put files where the user never was.
    if (!name.starts_with('/') && currentDirectory.empty()) return std::string(name);
    std::string joined;
    if (!name.starts_with('/')) {
        joined = std::string(currentDirectory);
        joined += '/';
    }
    joined += name;
    bool trailingSlash = joined.ends_with('/');

    std::vector<std::string_view> components;
    std::string_view rest = joined;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view component = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            if (!components.empty()) components.pop_back();
            continue;
        }
        components.push_back(component);
    }

    std::string result = "/";
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0) result += '/';
        result += components[i];
    }
    if (trailingSlash && !components.empty()) result += '/';
    return result;
}

std::string FullPath(std::string_view name) {
    std::string current;
    if (!name.starts_with('/')) {
        std::vector<char> buffer(4096);
        if (getcwd(buffer.data(), buffer.size()) != nullptr) current = buffer.data();
        // A current directory that does not fit is as unknown as a removed one.
        if (!FitsPathCapacity(current)) current.clear();
    }
    return FullPathFrom(name, current);
}

}  // namespace atrel
