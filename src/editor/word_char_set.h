#pragma once
// The bytes that make up words for word movement, word deletion and whole-word search:
// the digits, the capital letters, the underscore and the small letters, nothing else (no
// byte of 128 or above).

#include <array>
#include <cstdint>

namespace atrel {

struct ByteSet {
    std::array<bool, 256> member{};
    constexpr bool Has(uint8_t byte) const { return member[byte]; }
};

inline constexpr ByteSet WordCharSet = [] {
    ByteSet set;
    for (int c = '0'; c <= '9'; ++c) set.member[static_cast<size_t>(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c) set.member[static_cast<size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c) set.member[static_cast<size_t>(c)] = true;
    set.member['_'] = true;
    return set;
}();

constexpr bool IsWordChar(uint8_t byte) {
    return WordCharSet.Has(byte);
}

}  // namespace atrel
