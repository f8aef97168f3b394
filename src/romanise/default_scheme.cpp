// The default scheme as data: plain ASCII keys as people type them. Within each letter the
// first key is the strict one, the spelling the reverse reading writes; the rest are accepted.
// Order: vowels, consonants (ka to na, then the grantha letters), then ஃ, as a learner reads
// them. The context rules for n, ng and nj are switched on here and live in the reader.

#include "romanise/scheme_table.h"

namespace romanise::detail {
namespace {

// clang-format off
constexpr Key kDefaultKeys[] = {
    {"a", "அ", "", KeyKind::Vowel, true},
    {"aa", "ஆ", "ா", KeyKind::Vowel, true},
    {"A", "ஆ", "ா", KeyKind::Vowel, false},
    {"i", "இ", "ி", KeyKind::Vowel, true},
    {"ii", "ஈ", "ீ", KeyKind::Vowel, true},
    {"I", "ஈ", "ீ", KeyKind::Vowel, false},
    {"u", "உ", "ு", KeyKind::Vowel, true},
    {"uu", "ஊ", "ூ", KeyKind::Vowel, true},
    {"U", "ஊ", "ூ", KeyKind::Vowel, false},
    {"e", "எ", "ெ", KeyKind::Vowel, true},
    {"ee", "ஏ", "ே", KeyKind::Vowel, true},
    {"E", "ஏ", "ே", KeyKind::Vowel, false},
    {"ai", "ஐ", "ை", KeyKind::Vowel, true},
    {"o", "ஒ", "ொ", KeyKind::Vowel, true},
    {"oo", "ஓ", "ோ", KeyKind::Vowel, true},
    {"O", "ஓ", "ோ", KeyKind::Vowel, false},
    {"au", "ஔ", "ௌ", KeyKind::Vowel, true},

    {"k", "க", "", KeyKind::Consonant, true},
    {"g", "க", "", KeyKind::Consonant, false},
    {"ng", "ங", "", KeyKind::Consonant, true},
    {"ng^", "ங", "", KeyKind::Consonant, false},
    {"c", "ச", "", KeyKind::Consonant, true},
    {"ch", "ச", "", KeyKind::Consonant, false},
    {"s", "ச", "", KeyKind::Consonant, false},
    {"nj", "ஞ", "", KeyKind::Consonant, true},
    {"ny", "ஞ", "", KeyKind::Consonant, false},
    {"t", "ட", "", KeyKind::Consonant, true},
    {"T", "ட", "", KeyKind::Consonant, false},
    {"d", "ட", "", KeyKind::Consonant, false},
    {"D", "ட", "", KeyKind::Consonant, false},
    {"N", "ண", "", KeyKind::Consonant, true},
    {"th", "த", "", KeyKind::Consonant, true},
    {"dh", "த", "", KeyKind::Consonant, false},
    {"n^", "ந", "", KeyKind::Consonant, true},
    {"n-", "ந", "", KeyKind::Consonant, false},
    {"w", "ந", "", KeyKind::Consonant, false},
    {"p", "ப", "", KeyKind::Consonant, true},
    {"b", "ப", "", KeyKind::Consonant, false},
    {"m", "ம", "", KeyKind::Consonant, true},
    {"y", "ய", "", KeyKind::Consonant, true},
    {"r", "ர", "", KeyKind::Consonant, true},
    {"l", "ல", "", KeyKind::Consonant, true},
    {"v", "வ", "", KeyKind::Consonant, true},
    {"zh", "ழ", "", KeyKind::Consonant, true},
    {"z", "ழ", "", KeyKind::Consonant, false},
    {"L", "ள", "", KeyKind::Consonant, true},
    {"R", "ற", "", KeyKind::Consonant, true},
    {"n", "ன", "", KeyKind::Consonant, true},
    {"j", "ஜ", "", KeyKind::Consonant, true},
    {"sh", "ஷ", "", KeyKind::Consonant, true},
    {"S", "ஸ", "", KeyKind::Consonant, true},
    {"h", "ஹ", "", KeyKind::Consonant, true},
    {"ksh", "க்ஷ", "", KeyKind::Consonant, true},
    {"x", "க்ஷ", "", KeyKind::Consonant, false},
    {"sri", "ஸ்ரீ", "", KeyKind::Consonant, true},
    {"SrI", "ஸ்ரீ", "", KeyKind::Consonant, false},

    {"q", "ஃ", "", KeyKind::Aytham, true},
    {"H", "ஃ", "", KeyKind::Aytham, false},
};
// clang-format on

constexpr SchemeTable kDefaultTable{kDefaultKeys, 0, true, false, false};

}  // namespace

const SchemeTable& DefaultSchemeTable() {
    return kDefaultTable;
}

}  // namespace romanise::detail
