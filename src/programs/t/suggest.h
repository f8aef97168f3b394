#pragma once
// --suggest: words of the input whose reading is not a Tamil word while a reading with one
// letter changed (n/ண/ன, l/ழ/ள, r/ற, a short or long vowel) is. The remarks go to standard
// error only; DEST is never changed by them.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "programs/t/command_line.h"

namespace t_exe {

// The Tamil word list (Debian's aspell-ta, dumped by aspell); empty when it is not at hand.
std::unordered_set<std::string> LoadTamilWords();

// The Tamil spellings one letter away from `word` that the scheme's writers confuse.
std::vector<std::string> NearSpellings(std::string_view word);

// One remark per doubtful word (its first line) of `text`, the romanised text as the forward
// reading sees it (UTF-8); the word list is loaded, or given.
std::vector<std::string> Suggest(std::string_view text, const Invocation& run);
std::vector<std::string> Suggest(std::string_view text, const Invocation& run,
                                 const std::unordered_set<std::string>& words);

}  // namespace t_exe
