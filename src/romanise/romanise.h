#pragma once
// The Tamil romanisation engine: romanised text to Tamil script and back, in the plain ASCII
// default scheme or in ISO 15919. The schemes are tables of keys; the reading is greedy
// (longest key first), linear in the input, and needs nothing beyond the standard library.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace romanise {

enum class Scheme { Default, Iso };

// "default" or "iso", as the tools take them on the command line and from ATREL_SCHEME.
std::optional<Scheme> SchemeFromName(std::string_view name);

// Forward: romanised UTF-8 text to Tamil script (UTF-8, NFC). Whatever is not a key is
// copied, line ends as they stand; `{...}` is copied without its braces; `_` joins nothing.
std::string ToTamil(std::string_view romanised, Scheme scheme);

// Reverse: Tamil script to the scheme's strict spelling, so that
// ToTamil(ToRoman(w, s), s) == w for every Tamil word w. Non-Tamil text is copied.
std::string ToRoman(std::string_view tamil, Scheme scheme);

// Text in which Tamil may stand among other writing (a paste, typed text): the reverse reading
// in the default scheme when it holds any Tamil, else the text as it is.
std::string RomaniseTamilIn(std::string_view text);

// Why the forward reading wrote what it wrote for one step of the input.
enum class Reason {
    ConsonantWithVowel,  // a consonant key and the vowel key after it: one syllable
    ConsonantAlone,      // a consonant key with nothing vowel after it: the pulli
    IndependentVowel,    // a vowel key that follows no consonant
    Aytham,              // the key for the special letter
    WordStartN,          // context rule: n at the start of a word
    NBeforeTh,           // context rule: n before th or dh
    NBeforeT,            // context rule: n before t, d, T, D
    NdrCluster,          // context rule: ndr, the d silent
    NgInsideWord,        // context rule: ng + vowel inside a word
    NjInsideWord,        // context rule: nj + vowel inside a word
    NElsewhere,          // context rule: a plain n no other rule takes is ன
    WholeSyllable,       // a key for a whole syllable (sri: ஸ்ரீ, its long vowel included)
    Separator,           // `_` (or ISO's `:`): writes nothing
    Braces,              // `{...}` copied as it stands
    Copied,              // not a key: copied unchanged
};

// One step of the forward reading: the input bytes it consumed, the Tamil it wrote for
// them, and why. Concatenating every `tamil` gives ToTamil's result, every `keys` the input.
struct Step {
    std::string keys;
    std::string tamil;
    Reason reason;
};
std::vector<Step> Explain(std::string_view romanised, Scheme scheme);

// A few English words for a reason, for a learner ("n at the start of a word is ந").
std::string_view DescribeReason(Reason reason);

// The keys of a scheme as data, in the order of the tables a learner reads: vowels, then
// consonants, then the special letter. `letter` is the independent vowel or the bare
// consonant (no pulli); `sign` the vowel sign (empty for a and for consonants). `strict`
// marks the first, unambiguous key of each letter. Two consonant letters are more than one
// Tamil letter: க்ஷ (a cluster, which takes vowel signs like any consonant) and ஸ்ரீ (a whole
// syllable that already ends in its vowel: it takes no sign, and a vowel after it stands alone).
enum class KeyKind { Vowel, Consonant, Aytham };
struct Key {
    std::string_view keys;
    std::string_view letter;
    std::string_view sign;
    KeyKind kind;
    bool strict;
};
std::span<const Key> Keys(Scheme scheme);

}  // namespace romanise
