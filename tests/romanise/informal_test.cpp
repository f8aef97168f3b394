// The informal reader on the model file the build makes: the case, brace and separator rules
// as a table, everyday words of each class of letters that informal writers confuse, the
// n-best list's order and flags, and model files that are not what they should be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "romanise/informal.h"
#include "romanise/romanise.h"
#include "romanise/utf8.h"

namespace {

using romanise::InformalReader;

InformalReader& Reader() {
    static std::unique_ptr<InformalReader> reader = [] {
        std::string problem;
        auto r = InformalReader::Open(ATREL_INFORMAL_MODEL, problem);
        EXPECT_NE(r, nullptr) << problem;
        return r;
    }();
    return *reader;
}

// No Latin letter survives in what the reader writes for words.
bool HasLatinLetter(std::string_view text) {
    for (const char c : text) {
        if (romanise::detail::IsAsciiLetter(c)) return true;
    }
    return false;
}

TEST(Informal, CaseBracesAndSeparatorsAsTheDefaultScheme) {
    struct Case {
        const char* typed;
        const char* tamil;
    };
    const Case cases[] = {
        {"vanakkam", "வணக்கம்"},
        {"Vanakkam", "வணக்கம்"},           // a capital first is capitalisation
        {"Chennai", "சென்னை"},
        {"VANAKKAM", "வணக்கம்"},           // all capitals: emphasis, not strict keys
        {"vaNakkam", "வணக்கம்"},           // a capital inside is the strict key
        {"paLLi", "பள்ளி"},
        {"palli", "பள்ளி"},
        {"kaN", "கண்"},
        {"{Atrel} vanakkam", "Atrel வணக்கம்"},
        {"{open brace vanakkam\nnanri", "open brace vanakkam\nநன்றி"},
        {"vanakkam, 2024!\r\nnanri\r\n", "வணக்கம், 2024!\r\nநன்றி\r\n"},
        {"  \t", "  \t"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reader().ToTamil(c.typed), c.tamil) << c.typed;
    }
    // A letter beyond ASCII ends the word and is copied.
    const std::string cafe = Reader().ToTamil("caf\xC3\xA9");
    EXPECT_TRUE(cafe.ends_with("\xC3\xA9")) << cafe;
    EXPECT_FALSE(HasLatinLetter(cafe)) << cafe;
    // `_` keeps letters from joining: a then i is not ஐ.
    EXPECT_NE(Reader().ToTamil("ka_i"), Reader().ToTamil("kai"));
    EXPECT_EQ(Reader().ToTamil("_"), "");
}

TEST(Informal, EveryWordComesOutAsTamilLettersOnly) {
    const std::string long_word(300, 'k');
    for (const std::string typed :
         {"xqzfw", "AEIOU", "bcdfg", "hhhh", "aaaaaaa", "qwertyuiop", "zZzZ", "NLRTDSH",
          long_word.c_str(), "a_b_c_d", "nGaNa"}) {
        const std::string tamil = Reader().ToTamil(typed);
        EXPECT_FALSE(tamil.empty()) << typed;
        EXPECT_FALSE(HasLatinLetter(tamil)) << typed << " -> " << tamil;
    }
}

TEST(Informal, EverydayWordsOfEachConfusedClass) {
    struct Case {
        const char* typed;
        const char* tamil;
    };
    const Case cases[] = {
        // ண / ன / ந
        {"vanakkam", "வணக்கம்"}, {"nanri", "நன்றி"}, {"kannan", "கண்ணன்"}, {"panam", "பணம்"},
        // ழ / ள / ல
        {"tamizh", "தமிழ்"}, {"mazhai", "மழை"}, {"vellai", "வெள்ளை"}, {"kalvi", "கல்வி"},
        {"aval", "அவள்"},
        // ற / ர
        {"maram", "மரம்"}, {"vetri", "வெற்றி"},
        // long and short vowels
        {"veedu", "வீடு"}, {"paal", "பால்"}, {"naadu", "நாடு"}, {"oor", "ஊர்"},
        {"thaai", "தாய்"},
        // doubled consonants
        {"amma", "அம்மா"}, {"appa", "அப்பா"}, {"pakkam", "பக்கம்"},
        // tr and ndr for ற்ற and ன்ற
        {"kaatru", "காற்று"}, {"nandri", "நன்றி"}, {"ondru", "ஒன்று"},
        // s, sh and ch
        {"Chennai", "சென்னை"}, {"kaasu", "காசு"}, {"vishayam", "விஷயம்"},
        {"kashtam", "கஷ்டம்"},
        // t, th and d for ட and த
        {"thambi", "தம்பி"}, {"kattu", "கட்டு"}, {"padam", "படம்"}, {"adi", "அடி"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reader().ToTamil(c.typed), c.tamil) << c.typed;
    }
}

TEST(Informal, CandidatesAreRankedDistinctAndFlagged) {
    const auto candidates = Reader().Candidates("palli", 8);
    ASSERT_GE(candidates.size(), 2U);
    EXPECT_EQ(candidates.front().tamil, Reader().ToTamil("palli"));
    for (size_t i = 0; i < candidates.size(); ++i) {
        EXPECT_EQ(candidates[i].known, Reader().Knows(candidates[i].tamil)) << candidates[i].tamil;
        EXPECT_FALSE(HasLatinLetter(candidates[i].tamil));
        for (size_t k = 0; k < i; ++k) EXPECT_NE(candidates[i].tamil, candidates[k].tamil);
        if (i > 0) {
            EXPECT_LE(candidates[i].score, candidates[i - 1].score);
        }
    }
    // Both lizard and school are words; both are offered.
    bool lizard = false;
    for (const auto& c : candidates) lizard = lizard || c.tamil == "பல்லி";
    EXPECT_TRUE(lizard);
    EXPECT_LE(Reader().Candidates("palli", 1).size(), 1U);
    EXPECT_TRUE(Reader().Candidates("", 5).empty());
    EXPECT_TRUE(Reader().Candidates("_", 5).empty());
    EXPECT_GT(Reader().WordListSize(), 200000U);
}

TEST(Informal, WordsAreTheLetterRunsOutsideBraces) {
    const std::string text = "naan {Atrel x} vanakkam_solren, 42 ok";
    std::vector<std::string> words;
    for (const auto& span : InformalReader::Words(text))
        words.push_back(text.substr(span.begin, span.end - span.begin));
    EXPECT_EQ(words, (std::vector<std::string>{"naan", "vanakkam_solren", "ok"}));
}

TEST(Informal, ModelFilesThatAreNotModelsAreRefused) {
    const auto dir = std::filesystem::temp_directory_path() / "atrel_informal_test";
    std::filesystem::create_directories(dir);
    std::ifstream real(ATREL_INFORMAL_MODEL, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
    const std::string contents[] = {"", "hello", bytes.substr(0, 12), bytes.substr(0, bytes.size() / 2),
                                    bytes + "x"};
    for (const std::string& c : contents) {
        const auto path = dir / "model";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c;
        std::string problem;
        EXPECT_EQ(InformalReader::Open(path, problem), nullptr) << c.size();
        EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
    }
    std::string problem;
    EXPECT_EQ(InformalReader::Open(dir / "missing", problem), nullptr);
    EXPECT_NE(problem.find("cannot be opened"), std::string::npos) << problem;
    std::filesystem::remove_all(dir);
}

}  // namespace
