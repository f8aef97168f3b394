// The installed folders relative to the executable's folder. Invariant: both answers are made
// lexically from the executable's folder and the relative paths the build compiled in, so
// they hold wherever the installed tree stands.

#include "platform/install_layout.h"

#include "platform/paths.h"

#ifndef ATREL_TOOLS_FROM_BIN
#define ATREL_TOOLS_FROM_BIN "../libexec/atrel/"
#endif
#ifndef ATREL_DATA_FROM_BIN
#define ATREL_DATA_FROM_BIN "../share/atrel/"
#endif

namespace atrel {

namespace {

std::string Below(std::string_view exeDirectory, std::string_view relative) {
    if (!exeDirectory.starts_with('/')) return {};
    std::string joined(exeDirectory);
    if (!joined.ends_with('/')) joined += '/';
    joined += relative;
    std::string full = FullPathFrom(joined, "/");
    if (!full.ends_with('/')) full += '/';
    return full;
}

}  // namespace

std::string InstalledToolDirectory(std::string_view exeDirectory) {
    return Below(exeDirectory, ATREL_TOOLS_FROM_BIN);
}

std::string InstalledDataDirectory(std::string_view exeDirectory) {
    return Below(exeDirectory, ATREL_DATA_FROM_BIN);
}

}  // namespace atrel
