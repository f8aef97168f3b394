#pragma once
// The folders of an installed Atrel, found from the executable's own folder: the tools in a
// libexec folder of ours (<prefix>/libexec/atrel/ beside <prefix>/bin/) and the read-only
// data (the help file, the tools' model) in <prefix>/share/atrel/. The build fixes both as
// paths relative to the folder of `atrel`, so an installed tree can be moved whole.

#include <string>
#include <string_view>

namespace atrel {

// The tools' folder of an installation whose `atrel` is in `exeDirectory` (ending with '/'):
// an absolute directory ending with '/'; empty when `exeDirectory` is not absolute.
std::string InstalledToolDirectory(std::string_view exeDirectory);
// The same for the data folder.
std::string InstalledDataDirectory(std::string_view exeDirectory);

}  // namespace atrel
