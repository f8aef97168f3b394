#pragma once
// What the readers know about a scheme beyond its list of keys: the longest-key lookup, the
// letters the reverse reading writes for each Tamil letter, and whether the default scheme's
// context rules apply. Each scheme's data lives in its own file (default_scheme.cpp,
// iso_scheme.cpp); nothing here is code that depends on which scheme it is.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "romanise/romanise.h"

namespace romanise::detail {

// Longest-key-first matching: for every first byte, the keys that start with it, longest
// first, so a match is a short scan of a few candidates (linear in the input overall).
class KeyIndex {
  public:
    explicit KeyIndex(std::span<const Key> keys);
    // The longest key that `text` starts with, or nullptr.
    const Key* Match(std::string_view text) const;
    // The length of the longest key that `text` starts with (0 when none).
    size_t LongestLength(std::string_view text) const;

  private:
    std::array<std::vector<const Key*>, 256> by_first_byte_;
};

struct SchemeTable {
    std::span<const Key> keys;
    // The separator written between `a` and a following `i` or `u` where the forward reading
    // would otherwise join them (ISO's ':'); 0 where `_` serves.
    char vowel_separator;
    // The default scheme's rules for the bare n, ng and nj keys.
    bool context_rules;
    // Input is composed (NFC) before it is read.
    bool compose_input;
};

const SchemeTable& DefaultSchemeTable();
const SchemeTable& IsoSchemeTable();
const SchemeTable& TableOf(Scheme scheme);
const KeyIndex& IndexOf(Scheme scheme);

// A consonant key whose letter is already a whole syllable (ஸ்ரீ): it takes no vowel sign and
// no pulli, and a vowel after it is an independent vowel.
bool IsSyllable(const Key& key);

}  // namespace romanise::detail
