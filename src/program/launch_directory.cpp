// The launch directory global. It starts empty, like every program global, and is only
// ever set through SwitchDirectory, which stores it with its final '/'.

#include "program/launch_directory.h"

namespace atrel {

std::string LaunchDirectory;

}  // namespace atrel
