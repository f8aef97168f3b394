#pragma once
// Message formatting for boxes and reports. In the format, %s inserts the next argument as
// text, %d inserts it as a number and %% gives a per cent sign; a placeholder with no
// argument left inserts nothing, and any other % sequence stands as it is written.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace atrel {

using FormatArg = std::variant<std::string, long>;
using FormatArgs = std::vector<FormatArg>;

std::string FormatMessage(std::string_view format, const FormatArgs& args = {});

}  // namespace atrel
