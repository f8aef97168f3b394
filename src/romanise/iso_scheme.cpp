// ISO 15919 as data: one key per letter, all strict, written with precomposed letters (the
// reader composes its input first, so a base letter plus combining mark matches too, and
// reads a capital as its small letter: Kumār is குமார்). No context rules; ':' between a
// and i or u keeps them apart.

#include "romanise/scheme_table.h"

namespace romanise::detail {
namespace {

// clang-format off
constexpr Key kIsoKeys[] = {
    {"a", "அ", "", KeyKind::Vowel, true},
    {"ā", "ஆ", "ா", KeyKind::Vowel, true},
    {"i", "இ", "ி", KeyKind::Vowel, true},
    {"ī", "ஈ", "ீ", KeyKind::Vowel, true},
    {"u", "உ", "ு", KeyKind::Vowel, true},
    {"ū", "ஊ", "ூ", KeyKind::Vowel, true},
    {"e", "எ", "ெ", KeyKind::Vowel, true},
    {"ē", "ஏ", "ே", KeyKind::Vowel, true},
    {"ai", "ஐ", "ை", KeyKind::Vowel, true},
    {"o", "ஒ", "ொ", KeyKind::Vowel, true},
    {"ō", "ஓ", "ோ", KeyKind::Vowel, true},
    {"au", "ஔ", "ௌ", KeyKind::Vowel, true},

    {"k", "க", "", KeyKind::Consonant, true},
    {"ṅ", "ங", "", KeyKind::Consonant, true},
    {"c", "ச", "", KeyKind::Consonant, true},
    {"ñ", "ஞ", "", KeyKind::Consonant, true},
    {"ṭ", "ட", "", KeyKind::Consonant, true},
    {"ṇ", "ண", "", KeyKind::Consonant, true},
    {"t", "த", "", KeyKind::Consonant, true},
    {"n", "ந", "", KeyKind::Consonant, true},
    {"p", "ப", "", KeyKind::Consonant, true},
    {"m", "ம", "", KeyKind::Consonant, true},
    {"y", "ய", "", KeyKind::Consonant, true},
    {"r", "ர", "", KeyKind::Consonant, true},
    {"l", "ல", "", KeyKind::Consonant, true},
    {"v", "வ", "", KeyKind::Consonant, true},
    {"ḻ", "ழ", "", KeyKind::Consonant, true},
    {"ḷ", "ள", "", KeyKind::Consonant, true},
    {"ṟ", "ற", "", KeyKind::Consonant, true},
    {"ṉ", "ன", "", KeyKind::Consonant, true},
    {"j", "ஜ", "", KeyKind::Consonant, true},
    {"ś", "ஶ", "", KeyKind::Consonant, true},
    {"ṣ", "ஷ", "", KeyKind::Consonant, true},
    {"s", "ஸ", "", KeyKind::Consonant, true},
    {"h", "ஹ", "", KeyKind::Consonant, true},
    {"kṣ", "க்ஷ", "", KeyKind::Consonant, true},

    {"ḵ", "ஃ", "", KeyKind::Aytham, true},
};
// clang-format on

constexpr SchemeTable kIsoTable{kIsoKeys, ':', false, true, true};

}  // namespace

const SchemeTable& IsoSchemeTable() {
    return kIsoTable;
}

}  // namespace romanise::detail
