// The schemes by name and by enum, their key lookup, and the learner's words for each reason.
// Each scheme's index is built once from its table on first use and never changes after.

#include <algorithm>

#include "romanise/romanise.h"
#include "romanise/scheme_table.h"
#include "romanise/utf8.h"

namespace romanise {
namespace detail {

KeyIndex::KeyIndex(std::span<const Key> keys) {
    for (const Key& key : keys) {
        by_first_byte_[static_cast<unsigned char>(key.keys.front())].push_back(&key);
    }
    for (auto& list : by_first_byte_) {
        std::stable_sort(list.begin(), list.end(), [](const Key* a, const Key* b) {
            return a->keys.size() > b->keys.size();
        });
    }
}

const Key* KeyIndex::Match(std::string_view text) const {
    if (text.empty()) return nullptr;
    for (const Key* key : by_first_byte_[static_cast<unsigned char>(text.front())]) {
        if (text.starts_with(key->keys)) return key;
    }
    return nullptr;
}

size_t KeyIndex::LongestLength(std::string_view text) const {
    const Key* key = Match(text);
    return key ? key->keys.size() : 0;
}

const SchemeTable& TableOf(Scheme scheme) {
    return scheme == Scheme::Iso ? IsoSchemeTable() : DefaultSchemeTable();
}

const KeyIndex& IndexOf(Scheme scheme) {
    static const KeyIndex default_index(DefaultSchemeTable().keys);
    static const KeyIndex iso_index(IsoSchemeTable().keys);
    return scheme == Scheme::Iso ? iso_index : default_index;
}

bool IsSyllable(const Key& key) {
    if (key.kind != KeyKind::Consonant || key.letter.size() < 3) return false;
    // The last code point of a letter is three bytes (Tamil block); a vowel sign ends a syllable.
    const char32_t last = DecodeAt(key.letter, key.letter.size() - 3).cp;
    return last >= 0x0BBE && last <= 0x0BCC;
}

}  // namespace detail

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
        case Reason::Separator:
            return "the separator writes nothing and keeps the keys apart";
        case Reason::Braces:
            return "text in braces is copied as it stands";
        case Reason::Copied:
            return "not a key: copied unchanged";
    }
    return "";
}

}  // namespace romanise
