// DOS-style mask matching. Both the name and the mask are split into base and extension at
// their last dot (a leading dot of a name starts no extension), and each half of the mask
// must match the same half of the name; letters compare without regard to case.

#include "platform/file_mask.h"

#include <cctype>
#include <vector>

namespace atrel {

namespace {

struct Halves {
    std::string_view base;
    std::string_view extension;  // without the dot
};

Halves SplitAtLastDot(std::string_view text, bool leadingDotStartsExtension) {
    size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || (dot == 0 && !leadingDotStartsExtension)) {
        return {text, {}};
    }
    return {text.substr(0, dot), text.substr(dot + 1)};
}

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Runs the mask as a set of positions reached so far, so a mask full of stars costs at most
// text x mask steps. reach[j]: the bytes read so far are matched by the first j mask bytes.
void FollowStars(std::vector<char>& reach, std::string_view pattern) {
    for (size_t j = 0; j < pattern.size(); ++j) {
        if (reach[j] && pattern[j] == '*') reach[j + 1] = 1;
    }
}

bool MatchPart(std::string_view text, std::string_view pattern) {
    std::vector<char> reach(pattern.size() + 1, 0);
    reach[0] = 1;
    FollowStars(reach, pattern);
    for (char c : text) {
        std::vector<char> next(pattern.size() + 1, 0);
        for (size_t j = 0; j < pattern.size(); ++j) {
            if (!reach[j]) continue;
            char p = pattern[j];
            if (p == '*') {
                next[j] = 1;
            } else if (p == '?' || SameLetter(p, c)) {
                next[j + 1] = 1;
            }
        }
        FollowStars(next, pattern);
        reach.swap(next);
    }
    // Past the end of the part a '?' matches nothing, as "????????" matches "A".
    for (size_t j = 0; j < pattern.size(); ++j) {
        if (reach[j] && (pattern[j] == '*' || pattern[j] == '?')) reach[j + 1] = 1;
    }
    return reach[pattern.size()] != 0;
}

}  // namespace

bool MatchesMask(std::string_view fileName, std::string_view mask) {
    Halves name = SplitAtLastDot(fileName, false);
    Halves pattern = SplitAtLastDot(mask, true);
    return MatchPart(name.base, pattern.base) && MatchPart(name.extension, pattern.extension);
}

bool HasWildCards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace atrel
