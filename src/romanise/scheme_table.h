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

// Longest-key-first matching through a byte trie: each node has a slot for every byte, so a
// match walks at most one node per byte of the longest key and remembers the last key seen
// (linear in the input overall, a few table steps per key).
class KeyIndex {
  public:
    explicit KeyIndex(std::span<const Key> keys);
    // The longest key that `text` starts with, or nullptr.
    const Key* Match(std::string_view text) const {
        const Key* longest = nullptr;
        size_t node = 0;
        for (const char c : text) {
            node = nodes_[node].next[static_cast<unsigned char>(c)];
            if (node == 0) break;
            if (nodes_[node].key != nullptr) longest = nodes_[node].key;
        }
        return longest;
    }
    // The length of the longest key that `text` starts with (0 when none).
    size_t LongestLength(std::string_view text) const;
    // Some key starts with the whole of `text`.
    bool StartsKey(std::string_view text) const;

  private:
    struct Node {
        std::array<uint16_t, 256> next{};  // 0: no key goes on with that byte
        const Key* key = nullptr;          // the key that ends here
    };
    std::vector<Node> nodes_;  // nodes_[0] is the root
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
    // Keys are matched with capitals read as their small letters (ISO, where case means
    // nothing); copied text keeps its case. Where keys are case-sensitive (the default
    // scheme: N, L, R...) this is false.
    bool fold_case = false;
};

const SchemeTable& DefaultSchemeTable();
const SchemeTable& IsoSchemeTable();
const SchemeTable& TableOf(Scheme scheme);
const KeyIndex& IndexOf(Scheme scheme);

// A consonant key whose letter is already a whole syllable (ஸ்ரீ): it takes no vowel sign and
// no pulli, and a vowel after it is an independent vowel. Such a letter is more than one
// code point and ends in a vowel sign (U+0BBE-0BCC: E0 AE BE-BF, E0 AF 80-8C).
inline bool IsSyllable(const Key& key) {
    const std::string_view letter = key.letter;
    if (key.kind != KeyKind::Consonant || letter.size() <= 3) return false;
    const auto byte = [&](size_t from_end) {
        return static_cast<unsigned char>(letter[letter.size() - from_end]);
    };
    if (byte(3) != 0xE0) return false;
    return (byte(2) == 0xAE && byte(1) >= 0xBE) || (byte(2) == 0xAF && byte(1) <= 0x8C);
}

}  // namespace romanise::detail
