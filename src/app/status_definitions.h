#pragma once
// The program's status-line definitions, by help-context range.

#include <vector>

#include "framework/views/status_line.h"

namespace atrel {

std::vector<StatusDefinition> ShellStatusDefinitions();

}  // namespace atrel
