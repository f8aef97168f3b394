// The shell's Tamil reading: the candidates offered for a romanised word (the strict reading
// first when it is a word, then the near spellings the list holds, the strict reading last
// when it is none), the strict spelling put back, the schemes' names, the locale test, and
// aspell-ta's list as loaded (joiners stripped).

#include "app/tamil_reading.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace atrel {
namespace {

std::vector<std::string> Tamil(const std::vector<TamilCandidate>& candidates) {
    std::vector<std::string> out;
    for (const TamilCandidate& c : candidates) out.push_back(c.tamil + (c.isWord ? "" : "?"));
    return out;
}

TEST(TamilReadingTest, CandidatesPutTheWordsOfTheListFirst) {
    const std::unordered_set<std::string> words{"வணக்கம்", "பழம்", "பலம்", "பாலம்", "ஆறு"};
    SetTamilWordListForTests(&words);
    const TamilReading reading(TamilScheme::Default);
    struct Case {
        const char* word;
        std::vector<std::string> expected;
    } cases[] = {
        {"vanakkam", {"வணக்கம்", "வனக்கம்?"}},
        {"vaNakkam", {"வணக்கம்"}},
        {"palam", {"பலம்", "பாலம்", "பழம்"}},  // changes in the order of the letters
        {"aRu", {"ஆறு", "அறு?"}},
        {"xyz", {"க்ஷ்ய்ழ்?"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tamil(reading.Candidates(c.word, 9)), c.expected) << c.word;
    EXPECT_EQ(reading.Candidates("palam", 2).size(), 2u);
    SetTamilWordListForTests(nullptr);
}

TEST(TamilReadingTest, TheStrictSpellingReadsBackToTheWord) {
    for (const char* tamil : {"வணக்கம்", "நன்றி", "தமிழ்", "ஸ்ரீ", "பங்கு"}) {
        const std::string spelling = TamilReading::StrictSpelling(tamil);
        EXPECT_EQ(TamilReading(TamilScheme::Default).StrictLine(spelling), tamil) << spelling;
    }
}

TEST(TamilReadingTest, SchemeNamesAndTheLocale) {
    EXPECT_EQ(TamilSchemeFromName("iso"), TamilScheme::Iso);
    EXPECT_EQ(TamilSchemeFromName("informal"), TamilScheme::Informal);
    EXPECT_EQ(TamilSchemeFromName(""), TamilScheme::Default);
    EXPECT_EQ(TamilSchemeFromName("ISO"), TamilScheme::Default) << "names are exact, as t.exe's";
    struct Case {
        const char* all;
        const char* ctype;
        const char* lang;
        bool utf8;
    } cases[] = {
        {nullptr, nullptr, "C.UTF-8", true},   {nullptr, nullptr, "ta_IN.utf8", true},
        {nullptr, nullptr, "C", false},        {"C", nullptr, "C.UTF-8", false},
        {nullptr, "en_US.UTF-8", "C", true},  {nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("LC_ALL", c.all);
        set("LC_CTYPE", c.ctype);
        set("LANG", c.lang);
        EXPECT_EQ(Utf8Locale(), c.utf8) << (c.lang ? c.lang : "-");
    }
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("LANG");
}

TEST(TamilReadingTest, AspellsListIsLoadedClean) {
    const auto& words = TamilWordList();
    if (words.empty()) GTEST_SKIP() << "aspell-ta is not installed";
    EXPECT_GT(words.size(), 10000u);
    EXPECT_TRUE(words.count("தமிழ்"));
    for (const std::string& w : words) {
        ASSERT_EQ(w.find("\u200c"), std::string::npos) << w;
        ASSERT_EQ(w.find("\u200d"), std::string::npos) << w;
    }
}

}  // namespace
}  // namespace atrel
