#pragma once
// Where the program keeps its own files. Beside the executable first, as always; an
// installed program whose folder the user cannot write keeps them in the user's XDG base
// directories instead: settings and desktop in $XDG_CONFIG_HOME/atrel/ (~/.config/atrel/),
// tool output in $XDG_CACHE_HOME/atrel/ (~/.cache/atrel/).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_file_writer.h"

namespace atrel {

// "$XDG_CONFIG_HOME/atrel/", else "$HOME/.config/atrel/"; a relative XDG value is ignored,
// as the base-directory rules ask. Empty when neither variable gives an absolute directory.
std::string XdgConfigDirectory();
// The same for $XDG_CACHE_HOME and ~/.cache.
std::string XdgCacheDirectory();

// Makes `directory` (ending with '/') and every missing folder above it, each owner-only
// (0700); one that exists is left as it is. True when it is a directory afterwards.
bool EnsurePrivateDirectory(std::string_view directory);

// The file `name` of the program to read: beside the executable when it is there, else in
// the XDG configuration folder when it is there, else beside the executable (where reading
// then fails, as it did before there was a second place).
std::string OwnFileToRead(std::string_view exeDirectory, std::string_view name);

// True when the executable is part of an installation: its data folder (see
// InstalledDataDirectory) exists.
bool IsInstallation(std::string_view exeDirectory);

// The places a save of `name` tries, in order: where the file is read from when it exists
// in one of the two places (so the next start finds what was saved), otherwise beside the
// executable and then the XDG configuration folder; an installation's own folder is never
// written, so there only the XDG folder.
std::vector<std::string> OwnFileWritePlaces(std::string_view exeDirectory, std::string_view name);

// Saves `name` through `write` (given a full path) at the places above in turn: a place
// that refuses the file's creation gives way to the next, the XDG folder being created
// first. Returns the last outcome; `path` is the file last tried.
SaveResult SaveOwnFile(std::string_view exeDirectory, std::string_view name,
                       const std::function<SaveResult(const std::string&)>& write,
                       std::string& path);

}  // namespace atrel
