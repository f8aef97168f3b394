#pragma once
// The directory routines the whole program shares. Directories are written with a final '/'
// wherever the program stores them; "dir + nul" is how callers ask whether a directory
// exists (FileExists knows the name "nul" as the null device of every existing directory).

#include <string>
#include <string_view>

#include "platform/result.h"

namespace atrel {

// True for a name that is not empty, fits PathCapacity and names a file (not a directory)
// that can be opened for reading. A final component exactly "nul" names the null device: it
// exists when what stands before it is empty or an existing directory ending with '/', so
// FileExists(dir + "nul") tells whether dir exists. Never reports anything.
bool FileExists(std::string_view name);

// Makes the path the current directory. A final '/' is dropped from paths longer than one
// byte; an empty path changes nothing. The result says whether the host refused; callers
// that follow the program's rules ignore a refusal.
Status ChangeDirectory(std::string_view path);

// The current directory as the host reports it ("/" for the root, no final '/' otherwise);
// empty when it cannot be known or does not fit PathCapacity.
std::string CurrentDirectory();

// Stores the current directory, with a final '/', into `saved` (empty when unknown), then
// changes to `target` when FileExists(target + "nul").
void SwitchDirectory(std::string& saved, std::string_view target);

// The directory of the running executable (symbolic links resolved), ending with '/';
// "./" when it cannot be known or does not fit PathCapacity.
std::string FindExeDirectory();

}  // namespace atrel
