#pragma once
// --suggest: words of the input whose reading is not a Tamil word of the word list, each with
// the listed words its writer likely meant (the informal reader's ranked readings of the
// typed word). The remarks go to standard error only; DEST is never changed by them.

#include <string>
#include <string_view>
#include <vector>

#include "programs/t/command_line.h"
#include "romanise/informal.h"

namespace t_exe {

// One remark per doubtful word (its first line) of `text`, the romanised text as the forward
// reading sees it (UTF-8). Without a reader (its model file missing) one remark says so.
std::vector<std::string> Suggest(std::string_view text, const Invocation& run,
                                 romanise::InformalReader* reader, const std::string& problem);

}  // namespace t_exe
