// The lesson texts and the word list against the engine: every example gives the Tamil it
// shows, every check item and word can be typed, each word only with what its lesson and
// those before it teach, and every page fits an 80x24 terminal with nothing cut.

#include "programs/learn/lessons.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/core/keys.h"
#include "programs/learn/lesson_tables.h"
#include "programs/learn/tutor.h"
#include "programs/learn/word_list.h"

namespace atrel::learn {
namespace {

using romanise::Reason;
using romanise::Scheme;

TEST(LessonData, ExamplesGiveTheirTamilAndChecksCanBeTyped) {
    for (const Lesson& l : Lessons()) {
        EXPECT_FALSE(l.check.empty()) << l.title;
        for (const Page& p : l.pages)
            for (const Example& e : p.examples)
                EXPECT_EQ(romanise::ToTamil(e.keys, Scheme::Default), e.tamil) << e.keys;
        for (const CheckItem& c : l.check)
            EXPECT_EQ(
                romanise::ToTamil(romanise::ToRoman(c.tamil, Scheme::Default), Scheme::Default),
                c.tamil);
    }
}

// The words lesson teaches _ and braces: its check asks for both, and their exact keys
// are what the lesson shows.
TEST(LessonData, TheWordsLessonChecksTheSeparatorAndBraces) {
    bool separator = false, braces = false;
    for (const CheckItem& c : Lessons()[3].check) {
        const std::string exact = romanise::ToRoman(c.tamil, Scheme::Default);
        separator |= exact.find('_') != std::string::npos;
        braces |= exact.find('{') != std::string::npos && exact.find('}') != std::string::npos;
    }
    EXPECT_TRUE(separator);
    EXPECT_TRUE(braces);
}

// What the first page on n says, checked against the engine: the exact keys keep their letter
// wherever they stand, a plain n at the start of a word is ந whatever follows, and the two
// spellings it shows with _ give what it says.
TEST(LessonData, TheNPageSaysWhatTheEngineDoes) {
    const Page& page = Lessons()[4].pages[0];
    const std::string_view ka = "\xE0\xAE\x95";  // க, a letter to stand before
    for (std::string_view after : {"a", "t", "th", "d", "dra", "T", "D", ""}) {
        const std::string rest(after);
        for (auto [key, letter] : {std::pair{"N", "ண"}, {"n^", "ந"}, {"n-", "ந"}, {"w", "ந"}}) {
            EXPECT_TRUE(romanise::ToTamil(key + rest, Scheme::Default).starts_with(letter))
                << key << after;
            EXPECT_TRUE(romanise::ToTamil("ka" + std::string(key) + rest, Scheme::Default)
                            .starts_with(std::string(ka) + letter))
                << key << after;
        }
        EXPECT_TRUE(romanise::ToTamil("n" + rest, Scheme::Default).starts_with("ந")) << after;
    }
    for (auto [keys, tamil] : {std::pair{"_naa", "னா"}, {"an_tha", "அன்த"}}) {
        EXPECT_NE(page.text.find(std::string(keys) + " gives " + tamil), std::string_view::npos)
            << keys;
        EXPECT_EQ(romanise::ToTamil(keys, Scheme::Default), tamil);
    }
}

bool IsContextRule(Reason r) {
    return r == Reason::WordStartN || r == Reason::NBeforeTh || r == Reason::NBeforeT ||
           r == Reason::NdrCluster || r == Reason::NgInsideWord || r == Reason::NjInsideWord;
}

TEST(WordList, EachWordIsTypeableWithWhatItsLessonTeaches) {
    std::set<std::string_view> seen;
    int lesson = 0;
    for (const Word& w : Words()) {
        EXPECT_TRUE(seen.insert(w.tamil).second) << "twice: " << w.tamil;
        EXPECT_GE(w.lesson, lesson) << w.tamil << ": the list is not ordered by lesson";
        EXPECT_GE(w.lesson, 3);
        EXPECT_LE(w.lesson, static_cast<int>(Lessons().size()));
        EXPECT_FALSE(w.meaning.empty());
        lesson = w.lesson;

        const std::string exact = romanise::ToRoman(w.tamil, Scheme::Default);
        ASSERT_EQ(romanise::ToTamil(exact, Scheme::Default), w.tamil) << exact;
        std::vector<romanise::Step> steps = romanise::Explain(exact, Scheme::Default);
        bool grantha = w.tamil.find(kAytham) != w.tamil.npos;
        for (std::string_view g : GranthaLetters()) grantha |= w.tamil.find(g) != w.tamil.npos;
        if (w.lesson < 6) {
            EXPECT_FALSE(grantha) << w.tamil;
        }
        if (w.lesson < 5) {
            EXPECT_EQ(exact.find('^'), std::string::npos) << w.tamil << " needs an exact n key";
            for (const romanise::Step& s : steps) EXPECT_FALSE(IsContextRule(s.reason)) << w.tamil;
        }
        if (w.lesson < 4) {
            for (size_t i = 0; i + 1 < steps.size(); ++i)
                EXPECT_FALSE(steps[i].tamil.ends_with(kPulli)) << w.tamil << " has a cluster";
        }
    }
}

TEST(LessonTables, KeysComeFromTheEngine) {
    EXPECT_EQ(KeysOf("ஆ"), "aa, A");
    EXPECT_EQ(KeysOf("ட"), "t, T, d, D");
    EXPECT_EQ(KeysOf(kAytham), "q, H");
    EXPECT_EQ(SignOf("ஐ"), "ை");
    EXPECT_EQ(SignOf("அ"), "");
    for (std::string_view v : VowelLetters()) EXPECT_FALSE(KeysOf(v).empty()) << v;
    for (std::string_view c : ConsonantLetters()) EXPECT_FALSE(KeysOf(c).empty()) << c;
    for (std::string_view g : GranthaLetters()) EXPECT_FALSE(KeysOf(g).empty()) << g;
}

// The grid teaches the keys a word uses: each cell's keys typed after another letter give
// that letter, and none needs the separator (ன is "na" inside a word, not "_na").
TEST(LessonTables, GridKeysAreTheOnesTypedInsideAWord) {
    for (std::string_view c : ConsonantLetters())
        for (std::string_view v : VowelLetters()) {
            std::string letter = std::string(c) + SignOf(v);
            std::string keys = InWordKeys(letter);
            EXPECT_EQ(keys.find('_'), std::string::npos) << letter << ": " << keys;
            EXPECT_EQ(romanise::ToTamil("pa" + keys + "m", Scheme::Default), "ப" + letter + "ம்")
                << letter << ": " << keys;
        }
    EXPECT_EQ(InWordKeys("னா"), "naa");
    EXPECT_EQ(InWordKeys("ஙா"), "ng^aa");
}

// Every page of every lesson at 80x24: within the columns, nothing on the rows kept for the
// notice and the keys, every example and every grid cell's keys on the screen.
TEST(LessonPages, FitTheSmallestTerminal) {
    for (size_t n = 0; n < Lessons().size(); ++n) {
        const Lesson& l = Lessons()[n];
        Tutor tutor({});
        tutor.HandleKey(static_cast<uint16_t>('1' + n));
        for (const Page& p : l.pages) {
            Frame f(kMinWidth, kMinHeight);
            tutor.Draw(f);
            std::string screen;
            for (int r = 0; r < f.height; ++r) {
                for (const Cell& c : f.rows[static_cast<size_t>(r)].cells)
                    EXPECT_LE(c.column + TextColumns(c.text), kMinWidth)
                        << p.heading << ": " << c.text;
                screen += f.Text(r) + "\n";
            }
            EXPECT_TRUE(f.rows[kMinHeight - 2].cells.empty()) << p.heading << "\n" << screen;
            EXPECT_NE(screen.find(p.heading), std::string::npos) << screen;
            for (const Example& e : p.examples)
                EXPECT_NE(screen.find(e.meaning), std::string::npos) << p.heading << "\n" << screen;
            for (int c = p.gridFirst; c < p.gridFirst + p.gridCount; ++c)
                for (std::string_view v : VowelLetters()) {
                    std::string letter =
                        std::string(ConsonantLetters()[static_cast<size_t>(c)]) + SignOf(v);
                    EXPECT_NE(screen.find(" " + InWordKeys(letter)), std::string::npos) << letter;
                }
            tutor.HandleKey(key::PgDn);
        }
    }
}

}  // namespace
}  // namespace atrel::learn
