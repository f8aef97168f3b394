#pragma once
// The lessons of the tutorial as data: each lesson is a few pages of plain English with
// examples and, where it helps, a table of the letters, then a short check in which the
// learner types the keys for a few letters or words.

#include <span>
#include <string_view>

namespace atrel::learn {

// Tables drawn from the engine's key table, so they always show the keys it reads.
enum class Table {
    None,
    Vowels,      // the twelve vowels with their signs and keys
    Consonants,  // the eighteen consonants with their keys
    Grid,        // consonant rows of the consonant-vowel grid (gridFirst, gridCount)
    Grantha,     // the grantha letters and the aytham
};

struct Example {
    std::string_view keys;
    std::string_view tamil;  // what the keys give (a test holds the engine to it)
    std::string_view meaning;
};

struct Page {
    std::string_view heading;
    std::string_view text;  // "\n" starts a new paragraph
    Table table = Table::None;
    int gridFirst = 0;
    int gridCount = 0;
    std::span<const Example> examples;
};

struct CheckItem {
    std::string_view tamil;
    std::string_view hint;
};

struct Lesson {
    std::string_view title;
    std::string_view tamilTitle;
    std::span<const Page> pages;
    std::span<const CheckItem> check;
};

std::span<const Lesson> Lessons();

// The letters in the order Tamil teaches them.
std::span<const std::string_view> VowelLetters();      // அ ... ஔ
std::span<const std::string_view> ConsonantLetters();  // க ... ன
std::span<const std::string_view> GranthaLetters();    // ஜ ஷ ஸ ஹ க்ஷ ஸ்ரீ
inline constexpr std::string_view kAytham = "ஃ";
inline constexpr std::string_view kPulli = "்";

}  // namespace atrel::learn
