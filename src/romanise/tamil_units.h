#pragma once
// The units the informal reader spells Tamil words in: a bare consonant (which a vowel sign
// or the inherent a must follow), a vowel sign or the inherent a, a dead consonant (with the
// pulli), an independent vowel, or ஃ. Every Tamil word is one sequence of them, so the model,
// the word list and the decoder all count and compare in these units, never in bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace romanise::detail {

using Unit = uint8_t;

inline constexpr int kConsonantCount = 22;
inline constexpr Unit kFirstBare = 1;                            // க ... ஹ, without anything
inline constexpr Unit kFirstDead = kFirstBare + kConsonantCount;  // க் ... ஹ்
inline constexpr Unit kInherentA = kFirstDead + kConsonantCount;  // the a a bare consonant has
inline constexpr Unit kFirstSign = kInherentA + 1;                // ா ி ீ ு ூ ெ ே ை ொ ோ ௌ
inline constexpr int kSignCount = 11;
inline constexpr Unit kFirstVowel = kFirstSign + kSignCount;  // அ ஆ இ ஈ உ ஊ எ ஏ ஐ ஒ ஓ ஔ
inline constexpr int kVowelCount = 12;
inline constexpr Unit kAytham = kFirstVowel + kVowelCount;  // ஃ
inline constexpr int kUnitCount = kAytham + 1;              // 0 is no unit

inline bool IsBare(Unit u) { return u >= kFirstBare && u < kFirstDead; }
inline bool IsDead(Unit u) { return u >= kFirstDead && u < kInherentA; }
inline bool IsSign(Unit u) { return u >= kInherentA && u < kFirstVowel; }  // the a counts
inline bool IsVowel(Unit u) { return u >= kFirstVowel && u < kAytham; }

// The consonant's index (0 ... 21) of a bare or dead consonant.
inline int ConsonantOf(Unit u) { return IsBare(u) ? u - kFirstBare : u - kFirstDead; }
// The vowel's index (0 a, 1 aa, ... 11 au) of a sign, the inherent a or an independent vowel.
inline int VowelOf(Unit u) { return IsVowel(u) ? u - kFirstVowel : u - kInherentA; }

// The consonant letters in unit order (index 0 ... 21) and the vowels (index 0 ... 11).
char32_t ConsonantLetter(int index);
char32_t VowelLetter(int index);
// The letter a code point is, as a consonant or vowel index; -1 when it is neither.
int ConsonantIndex(char32_t letter);
int VowelIndex(char32_t letter);

// The Tamil letter a lower-case Latin letter usually stands for when nothing else is known:
// a consonant (b ப, c ச, ... z ழ) or a vowel (a அ, e எ, i இ, o ஒ, u உ).
char32_t UsualLetter(char latin);

// A Tamil word (UTF-8) as units; nullopt when it holds anything else or is malformed (a sign
// with no consonant before it). Decomposed ொ ோ ௌ (ெ + ா, ே + ா, ெ + ௗ) read as one sign, and
// the joiners U+200C and U+200D are left out.
std::optional<std::vector<Unit>> ToUnits(std::string_view word);

// The NFC UTF-8 spelling of a sequence of units; a bare consonant with no sign after it is
// written dead, so whatever the sequence, the result is well-formed Tamil.
std::string FromUnits(const Unit* units, size_t count);
inline std::string FromUnits(const std::vector<Unit>& units) {
    return FromUnits(units.data(), units.size());
}

}  // namespace romanise::detail
