// Letter tables. Invariant: every key shown comes from romanise::Keys or romanise::ToRoman;
// the tables keep to 80 columns and place each Tamil cell on its own, so terminals that draw
// Tamil at other widths keep the columns straight.

#include "programs/learn/lesson_tables.h"

#include <algorithm>
#include <vector>

#include "romanise/romanise.h"

namespace atrel::learn {

namespace {

using romanise::Scheme;

// The pointers lead into the scheme's key table, not to copies, so the result relies on that table
// staying in place. A letter without keys gives an empty list.
std::vector<const romanise::Key*> KeyRows(std::string_view letter) {
    std::vector<const romanise::Key*> rows;
    for (const romanise::Key& k : romanise::Keys(Scheme::Default))
        if (k.letter == letter) rows.push_back(&k);
    // ExactKey takes the first row and OtherKeys the rest. The stable form keeps table order
    // within both groups, so the keys appear in a fixed order.
    std::stable_partition(rows.begin(), rows.end(),
                          [](const romanise::Key* k) { return k->strict; });
    return rows;
}

// The keys other than the exact one, as "also g" (empty when there are none).
std::string OtherKeys(std::string_view letter) {
    std::vector<const romanise::Key*> rows = KeyRows(letter);
    std::string s;
    // Starting at 1 skips the key ExactKey returns; with one row or none the loop does not run.
    // Rows k and g give "also g".
    for (size_t i = 1; i < rows.size(); ++i) {
        s += s.empty() ? "also " : ", ";
        s += rows[i]->keys;
    }
    return s;
}

std::string ExactKey(std::string_view letter) {
    std::vector<const romanise::Key*> rows = KeyRows(letter);
    return rows.empty() ? std::string() : std::string(rows.front()->keys);
}

int DrawVowels(Frame& f, int top) {
    std::span<const std::string_view> vowels = VowelLetters();
    // Rounds up, so an odd count would put the extra vowel on the left: 12 gives 13 / 2 = 6. Index
    // 7 then lands in row top + 2 at column 40, beside index 1.
    const int half = static_cast<int>(vowels.size() + 1) / 2;
    for (int column : {2, 40}) {
        f.Put(top, column, "letter", Style::Dim);
        f.Put(top, column + 8, "after க", Style::Dim);
        f.Put(top, column + 17, "keys", Style::Dim);
    }
    for (int i = 0; i < static_cast<int>(vowels.size()); ++i) {
        int row = top + 1 + i % half, column = i < half ? 2 : 40;
        std::string_view v = vowels[static_cast<size_t>(i)];
        f.Put(row, column + 2, v, Style::Tamil);
        f.Put(row, column + 10, std::string("க") + SignOf(v), Style::Tamil);
        f.Put(row, column + 17, KeysOf(v), Style::Key);
    }
    return top + 1 + half;
}

int DrawConsonants(Frame& f, int top) {
    std::span<const std::string_view> letters = ConsonantLetters();
    const int perColumn = 6;
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
        std::string_view c = letters[static_cast<size_t>(i)];
        // Fills downwards, then to the right, with columns at 2, 28 and 54. Index 13 lands in row
        // top + 1 at column 54, and its other keys start at 65, leaving 15 of 80 columns.
        int row = top + i % perColumn, column = 2 + 26 * (i / perColumn);
        f.Put(row, column + 1, std::string(c) + std::string(kPulli), Style::Tamil);
        f.Put(row, column + 6, ExactKey(c), Style::Key);
        f.Put(row, column + 11, OtherKeys(c), Style::Dim);
    }
    return top + perColumn;
}

int DrawGrid(Frame& f, int top, int first, int count) {
    std::span<const std::string_view> vowels = VowelLetters();
    std::span<const std::string_view> consonants = ConsonantLetters();
    // Twelve vowels run from column 8 to 74, which leaves 6 columns for the last cell.
    auto columnOf = [](size_t v) { return 8 + 6 * static_cast<int>(v); };
    for (size_t v = 0; v < vowels.size(); ++v) f.Put(top, columnOf(v), vowels[v], Style::Dim);
    int row = top + 1;
    // Only the upper end is clamped, so first must not be negative. Six consonants take 13 rows:
    // the vowel heading and two rows apiece.
    int end = std::min(first + count, static_cast<int>(consonants.size()));
    for (int c = first; c < end; ++c) {
        std::string_view consonant = consonants[static_cast<size_t>(c)];
        f.Put(row, 2, std::string(consonant) + std::string(kPulli), Style::Dim);
        f.Put(row + 1, 2, ExactKey(consonant), Style::Dim);
        for (size_t v = 0; v < vowels.size(); ++v) {
            std::string letter = std::string(consonant) + SignOf(vowels[v]);
            f.Put(row, columnOf(v), letter, Style::Tamil);
            f.Put(row + 1, columnOf(v), InWordKeys(letter), Style::Key);
        }
        row += 2;
    }
    return row;
}

int DrawGrantha(Frame& f, int top) {
    // Both calls give a span over the same static array, so begin and end match. The copy lets the
    // aytham join as index 6, in row top + 2 at column 40.
    std::vector<std::string_view> letters(GranthaLetters().begin(), GranthaLetters().end());
    letters.push_back(kAytham);
    const int perColumn = 4;
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
        std::string_view l = letters[static_cast<size_t>(i)];
        int row = top + i % perColumn, column = 2 + 38 * (i / perColumn);
        f.Put(row, column + 1, l, Style::Tamil);
        f.Put(row, column + 8, ExactKey(l), Style::Key);
        f.Put(row, column + 14, OtherKeys(l), Style::Dim);
    }
    return top + perColumn;
}

}  // namespace

std::string KeysOf(std::string_view letter) {
    std::string s;
    for (const romanise::Key* k : KeyRows(letter)) {
        if (!s.empty()) s += ", ";
        s += k->keys;
    }
    return s;
}

std::string InWordKeys(std::string_view letter) {
    // Read back after a vowel, the letter is no longer at the start of a word, so no
    // word-start rule shapes its spelling; the vowel's own key is then dropped.
    std::string keys = romanise::ToRoman(std::string("அ") + std::string(letter), Scheme::Default);
    // One character is cut because the added vowel reads back as a: "anaa" leaves "naa" for னா. A
    // reading that starts otherwise falls back to the letter on its own.
    return keys.starts_with('a') ? keys.substr(1) : romanise::ToRoman(letter, Scheme::Default);
}

std::string SignOf(std::string_view vowel) {
    for (const romanise::Key& k : romanise::Keys(Scheme::Default))
        if (k.kind == romanise::KeyKind::Vowel && k.letter == vowel) return std::string(k.sign);
    // A text that is no vowel ends here with the same empty result as அ, so callers cannot tell
    // the two apart.
    return {};
}

int DrawTable(Frame& frame, int top, const Page& page) {
    switch (page.table) {
        case Table::None:
            return top;
        case Table::Vowels:
            return DrawVowels(frame, top);
        case Table::Consonants:
            return DrawConsonants(frame, top);
        case Table::Grid:
            return DrawGrid(frame, top, page.gridFirst, page.gridCount);
        case Table::Grantha:
            return DrawGrantha(frame, top);
    }
    // Reached only by a value outside the enumerators; without a default above, a compiler can
    // warn about a new Table value that has no case.
    return top;
}

}  // namespace atrel::learn
