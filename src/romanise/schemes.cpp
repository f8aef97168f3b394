// The schemes by name and by enum, their key lookup, and the learner's words for each reason.
// Each scheme's index is built once from its table on first use and never changes after.

#include "romanise/romanise.h"
#include "romanise/scheme_table.h"

namespace romanise {
namespace detail {

// Builds the trie one key at a time, sharing nodes between keys with a common beginning: after "n"
// has made node 1, "ng" walks through it and adds only node 2. The root exists from the start, and
// no key leads back to it, which frees 0 to mean "no child". Nodes keep pointers to the Key
// entries, so the array behind `keys` must outlive the index.
KeyIndex::KeyIndex(std::span<const Key> keys) : nodes_(1) {
    for (const Key& key : keys) {
        size_t node = 0;
        for (const char c : key.keys) {
            const auto byte = static_cast<unsigned char>(c);
            if (nodes_[node].next[byte] == 0) {
                // The new node's number is the size before it is appended, so the link has to be
                // written first. Numbers are 16 bits wide, which limits the trie to 65536 nodes.
                nodes_[node].next[byte] = static_cast<uint16_t>(nodes_.size());
                nodes_.emplace_back();
            }
            node = nodes_[node].next[byte];
        }
        // A key listed twice keeps its first entry (the tables hold no such pair).
        if (nodes_[node].key == nullptr) nodes_[node].key = &key;
    }
}

// The reverse writer calls this on two keys run together: with "n" then "g", a key "ng" gives 2,
// longer than the 1 of "n", so a separator is needed.
size_t KeyIndex::LongestLength(std::string_view text) const {
    const Key* key = Match(text);
    return key ? key->keys.size() : 0;
}

bool KeyIndex::StartsKey(std::string_view text) const {
    // Every node lies on the way to some key.
    size_t node = 0;
    for (const char c : text) {
        node = nodes_[node].next[static_cast<unsigned char>(c)];
        if (node == 0) return false;
    }
    // Empty text never leaves the root, yet it counts as starting no key.
    return !text.empty();
}

const SchemeTable& TableOf(Scheme scheme) {
    return scheme == Scheme::Iso ? IsoSchemeTable() : DefaultSchemeTable();
}

const KeyIndex& IndexOf(Scheme scheme) {
    // Both indexes are built on the first call, whichever scheme it asks for.
    static const KeyIndex default_index(DefaultSchemeTable().keys);
    static const KeyIndex iso_index(IsoSchemeTable().keys);
    return scheme == Scheme::Iso ? iso_index : default_index;
}

}  // namespace detail

// The match is exact and case-sensitive: "ISO" or an empty name gives nullopt.
std::optional<Scheme> SchemeFromName(std::string_view name) {
    if (name == "default") return Scheme::Default;
    if (name == "iso") return Scheme::Iso;
    return std::nullopt;
}

std::span<const Key> Keys(Scheme scheme) {
    return detail::TableOf(scheme).keys;
}

std::string_view DescribeReason(Reason reason) {
    switch (reason) {
        case Reason::ConsonantWithVowel:
            return "a consonant and the vowel after it make one letter";
        case Reason::ConsonantAlone:
            return "a consonant with no vowel after it takes the pulli";
        case Reason::IndependentVowel:
            return "a vowel after no consonant is written on its own";
        case Reason::Aytham:
            return "this key is the special letter ஃ";
        case Reason::WordStartN:
            return "n at the start of a word is ந";
        case Reason::NBeforeTh:
            return "n before th or dh is ந";
        case Reason::NBeforeT:
            return "n before t, d, T or D is ண";
        case Reason::NdrCluster:
            return "ndr is ன்ற: the d is silent";
        case Reason::NgInsideWord:
            return "ng with a vowel inside a word is ங்க";
        case Reason::NjInsideWord:
            return "nj with a vowel inside a word is ஞ்ச";
        case Reason::NElsewhere:
            return "everywhere else n is ன";
        case Reason::WholeSyllable:
            return "one key for the whole letter, its vowel included";
        case Reason::Separator:
            return "the separator writes nothing and keeps the keys apart";
        case Reason::Braces:
            return "text in braces is copied as it stands";
        case Reason::Copied:
            return "not a key: copied unchanged";
    }
    // Reached only by a value outside the enum, since each named reason returns above.
    return "";
}

}  // namespace romanise
