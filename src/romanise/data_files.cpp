// Finding the tools' data files at run time. The build leaves them beside the executables;
// an installed copy keeps them in <prefix>/share/atrel/, which the tools in
// <prefix>/libexec/atrel/ reach through the relative path the build compiled in (and a tool
// in <prefix>/bin/ through ../share/atrel/). The running executable's own path (not the
// current directory) anchors them, so a tool started from anywhere finds the data that
// belongs to it.

#include <system_error>

#ifndef ATREL_DATA_FROM_TOOLS
#define ATREL_DATA_FROM_TOOLS "../../share/atrel"
#endif

#include "romanise/informal.h"

namespace romanise {

std::optional<std::filesystem::path> FindDataFile(std::string_view name) {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return std::nullopt;
    const std::filesystem::path dir = exe.parent_path();
    for (const std::filesystem::path& candidate :
         {dir / name, dir / ATREL_DATA_FROM_TOOLS / name,
          dir.parent_path() / "share" / "atrel" / name}) {
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace romanise
