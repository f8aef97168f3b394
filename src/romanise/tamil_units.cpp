// Tamil words to units and back. The letters are tables; reading a word is one pass that
// accepts only well-formed syllables, and writing never produces a bare consonant at the end
// of a syllable, so FromUnits(ToUnits(w)) is w for every well-formed NFC word w.

#include "romanise/tamil_units.h"

#include <array>

#include "romanise/utf8.h"

namespace romanise::detail {
namespace {

constexpr std::array<char32_t, kConsonantCount> kConsonants = {
    U'க', U'ங', U'ச', U'ஞ', U'ட', U'ண', U'த', U'ந', U'ப', U'ம', U'ய',
    U'ர', U'ல', U'வ', U'ழ', U'ள', U'ற', U'ன', U'ஜ', U'ஷ', U'ஸ', U'ஹ',
};
constexpr std::array<char32_t, kVowelCount> kVowels = {
    U'அ', U'ஆ', U'இ', U'ஈ', U'உ', U'ஊ', U'எ', U'ஏ', U'ஐ', U'ஒ', U'ஓ', U'ஔ',
};
// The sign of each vowel after a consonant; the a has none.
constexpr std::array<char32_t, kVowelCount> kSigns = {
    0, 0x0BBE, 0x0BBF, 0x0BC0, 0x0BC1, 0x0BC2, 0x0BC6, 0x0BC7, 0x0BC8, 0x0BCA, 0x0BCB, 0x0BCC,
};
constexpr char32_t kPulli = 0x0BCD;
constexpr char32_t kAythamLetter = 0x0B83;
constexpr char32_t kAuLengthMark = 0x0BD7;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

// a ... z.
constexpr std::array<char32_t, 26> kUsualLetters = {
    U'அ', U'ப', U'ச', U'ட', U'எ', U'ப', U'க', U'ஹ', U'இ', U'ஜ', U'க', U'ல', U'ம',
    U'ன', U'ஒ', U'ப', U'க', U'ர', U'ஸ', U'ட', U'உ', U'வ', U'வ', U'க', U'ய', U'ழ',
};

int SignIndex(char32_t cp) {
    for (int i = 1; i < kVowelCount; ++i) {
        if (kSigns[i] == cp) return i;
    }
    return -1;
}

}  // namespace

char32_t UsualLetter(char latin) {
    return latin >= 'a' && latin <= 'z' ? kUsualLetters[static_cast<size_t>(latin - 'a')] : 0;
}

char32_t ConsonantLetter(int index) { return kConsonants[index]; }
char32_t VowelLetter(int index) { return kVowels[index]; }

int ConsonantIndex(char32_t letter) {
    for (int i = 0; i < kConsonantCount; ++i) {
        if (kConsonants[i] == letter) return i;
    }
    return -1;
}

int VowelIndex(char32_t letter) {
    for (int i = 0; i < kVowelCount; ++i) {
        if (kVowels[i] == letter) return i;
    }
    return -1;
}

std::optional<std::vector<Unit>> ToUnits(std::string_view word) {
    std::vector<char32_t> cps;
    for (size_t pos = 0; pos < word.size();) {
        const Decoded d = DecodeAt(word, pos);
        if (d.cp == kInvalid) return std::nullopt;
        pos += d.length;
        if (d.cp == kZeroWidthNonJoiner || d.cp == kZeroWidthJoiner) continue;
        // The two-part vowel signs typed as their parts.
        if (!cps.empty() && (d.cp == 0x0BBE || d.cp == kAuLengthMark)) {
            char32_t& last = cps.back();
            if (last == 0x0BC6 && d.cp == 0x0BBE) { last = 0x0BCA; continue; }
            if (last == 0x0BC7 && d.cp == 0x0BBE) { last = 0x0BCB; continue; }
            if (last == 0x0BC6 && d.cp == kAuLengthMark) { last = 0x0BCC; continue; }
        }
        cps.push_back(d.cp);
    }
    std::vector<Unit> units;
    units.reserve(cps.size() + 4);
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        if (const int c = ConsonantIndex(cp); c >= 0) {
            const char32_t next = i + 1 < cps.size() ? cps[i + 1] : 0;
            if (next == kPulli) {
                units.push_back(static_cast<Unit>(kFirstDead + c));
                ++i;
            } else if (const int s = SignIndex(next); s > 0) {
                units.push_back(static_cast<Unit>(kFirstBare + c));
                units.push_back(static_cast<Unit>(kInherentA + s));
                ++i;
            } else {
                units.push_back(static_cast<Unit>(kFirstBare + c));
                units.push_back(kInherentA);
            }
        } else if (const int v = VowelIndex(cp); v >= 0) {
            units.push_back(static_cast<Unit>(kFirstVowel + v));
        } else if (cp == kAythamLetter) {
            units.push_back(kAytham);
        } else {
            return std::nullopt;  // a stray sign or pulli, or not a Tamil letter
        }
    }
    if (units.empty()) return std::nullopt;
    return units;
}

std::string FromUnits(const Unit* units, size_t count) {
    std::string out;
    out.reserve(count * 3 + 3);
    for (size_t i = 0; i < count; ++i) {
        const Unit u = units[i];
        if (IsBare(u)) {
            AppendUtf8(out, kConsonants[ConsonantOf(u)]);
            if (i + 1 >= count || !IsSign(units[i + 1])) AppendUtf8(out, kPulli);
        } else if (IsDead(u)) {
            AppendUtf8(out, kConsonants[ConsonantOf(u)]);
            AppendUtf8(out, kPulli);
        } else if (IsSign(u)) {
            const bool after_consonant = i > 0 && IsBare(units[i - 1]);
            const int v = VowelOf(u);
            // A sign can only stand after a consonant; elsewhere it is its vowel.
            if (!after_consonant) {
                AppendUtf8(out, kVowels[v]);
            } else if (v > 0) {
                AppendUtf8(out, kSigns[v]);
            }
        } else if (IsVowel(u)) {
            AppendUtf8(out, kVowels[VowelOf(u)]);
        } else if (u == kAytham) {
            AppendUtf8(out, kAythamLetter);
        }
    }
    return out;
}

}  // namespace romanise::detail
