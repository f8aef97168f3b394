#pragma once
// The directory that was current when the program started, ending with '/' (empty when it
// could not be known). Taken at start-up before the switch to the start-up directory and
// again after each DOS shell; the program changes back to it at exit.

#include <string>

namespace atrel {

extern std::string LaunchDirectory;

}  // namespace atrel
