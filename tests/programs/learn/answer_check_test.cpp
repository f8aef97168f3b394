// Checking an answer with the transliterator, and the explanation shown for it: the verdict,
// where the typed keys part from the word and the keys meant there, then the steps.

#include "programs/learn/answer_check.h"

#include <gtest/gtest.h>

#include "programs/learn/answer_view.h"

namespace atrel::learn {
namespace {

TEST(AnswerCheck, RightIsWhateverGivesTheWord) {
    struct Case {
        const char* target;
        const char* typed;
        bool right;
    } cases[] = {
        {"ஆ", "aa", true},
        {"ஆ", "A", true},  // accepted spellings count
        {"பசு", "pasu", true},
        {"பசு", "pacu", true},
        {"தங்கம்", "thangam", true},  // the ng rule
        {"தங்கம்", "thangkam", true},
        {"நான்", "  naan ", true},  // blanks around the answer do not matter
        {"ஆ", "a", false},
        {"பஸ்", "pas", false},
        {"நான்கு", "naangu", false},  // ng before a vowel is ங்க
        {"கை", "KAI", false},        // capitals are other keys
    };
    for (const Case& c : cases) EXPECT_EQ(CheckAnswer(c.target, c.typed).right, c.right) << c.typed;
}

TEST(AnswerCheck, AWrongAnswerNamesTheFirstLetterThatPartsAndTheKeysMeant) {
    struct Case {
        const char* target;
        const char* typed;
        const char* gaveKeys;
        const char* gaveTamil;
        const char* meantKeys;
        const char* meantTamil;
    } cases[] = {
        {"பஸ்", "pas", "s", "ச்", "S", "ஸ்"},
        {"கை", "kaai", "kaa", "கா", "kai", "கை"},
        // Stopping one sign short is a different letter, not a good start.
        {"அம்மா", "amma", "ma", "ம", "maa", "மா"},
        // The typed step covers two letters: the exact keys for both are named.
        {"மாங்காய்", "maangay", "nga", "ங்க", "ngkaa", "ங்கா"},
        {"நான்கு", "naangu", "ngu", "ங்கு", "nku", "ன்கு"},
        // As many letters as the wrong step wrote, not as many bytes: ண் is one letter.
        {"கடல்", "kaNl", "N", "ண்", "ta", "ட"},
        // A single th where the word doubles it: the keys meant go on past the th typed.
        {"புத்தகம்", "puthakam", "tha", "த", "ththa", "த்த"},
        {"மரம்", "x", "x", "க்ஷ்", "mara", "மர"},
        // Too short: nothing typed is wrong, the rest is missing.
        {"பள்ளி", "paL", "", "", "Li", "ளி"},
        // Too long.
        {"அம்மா", "ammaaa", "a", "அ", "", ""},
    };
    for (const Case& c : cases) {
        AnswerCheck a = CheckAnswer(c.target, c.typed);
        EXPECT_FALSE(a.right) << c.typed;
        EXPECT_EQ(a.gaveKeys, c.gaveKeys) << c.typed;
        EXPECT_EQ(a.gaveTamil, c.gaveTamil) << c.typed;
        EXPECT_EQ(a.meantKeys, c.meantKeys) << c.typed;
        EXPECT_EQ(a.meantTamil, c.meantTamil) << c.typed;
    }
}

TEST(AnswerCheck, CarriesWhatTheKeysGaveAndTheExactSpelling) {
    AnswerCheck a = CheckAnswer("தங்கம்", "thangam");
    EXPECT_EQ(a.given, "தங்கம்");
    EXPECT_EQ(a.exact, "thangkam");
    ASSERT_EQ(a.steps.size(), 3u);
    EXPECT_EQ(a.steps[1].keys, "nga");
    EXPECT_EQ(a.steps[1].reason, romanise::Reason::NgInsideWord);
    EXPECT_FALSE(HasAnswer("   "));
    EXPECT_TRUE(HasAnswer(" a"));
}

std::string Screen(const Frame& f) {
    std::string s;
    for (int r = 0; r < f.height; ++r) s += f.Text(r) + "\n";
    return s;
}

TEST(AnswerView, RightWithOtherKeysShowsTheExactOnesAndTheSteps) {
    Frame f(80, 24);
    DrawAnswer(f, 0, 24, CheckAnswer("தங்கம்", "thangam"));
    std::string s = Screen(f);
    EXPECT_NE(s.find("Right!  thangam  gives  தங்கம்"), s.npos) << s;
    EXPECT_NE(s.find("The exact keys are  thangkam"), s.npos) << s;
    EXPECT_NE(s.find(std::string(romanise::DescribeReason(romanise::Reason::NgInsideWord))), s.npos)
        << s;
    Frame same(80, 24);
    DrawAnswer(same, 0, 24, CheckAnswer("தங்கம்", "thangkam"));
    EXPECT_EQ(Screen(same).find("exact keys"), std::string::npos);
}

TEST(AnswerView, WrongShowsWhereAndWhatToType) {
    Frame f(80, 24);
    DrawAnswer(f, 0, 24, CheckAnswer("பஸ்", "pas"));
    std::string s = Screen(f);
    EXPECT_NE(s.find("Not yet:  pas  gives  பச்   instead of  பஸ்"), s.npos) << s;
    EXPECT_NE(s.find("Here  s  gave  ச்   where the word has  ஸ்   so type  S"), s.npos) << s;
    EXPECT_NE(s.find("Type it as  paS"), s.npos) << s;

    Frame shorter(80, 24);
    DrawAnswer(shorter, 0, 24, CheckAnswer("பள்ளி", "paL"));
    EXPECT_NE(Screen(shorter).find("The word goes on with  ளி   so type  Li  as well."),
              std::string::npos);
    Frame longer(80, 24);
    DrawAnswer(longer, 0, 24, CheckAnswer("அம்மா", "ammaaa"));
    EXPECT_NE(Screen(longer).find("Then  a  adds  அ   which the word does not have."),
              std::string::npos);
    // A one-letter answer that is one step off needs no second sentence.
    Frame letter(80, 24);
    DrawAnswer(letter, 0, 24, CheckAnswer("ஆ", "a"));
    EXPECT_EQ(Screen(letter).find("Here"), std::string::npos);
}

// The steps name the rule behind every letter: the n that is ன inside a word, and ஸ்ரீ as
// one key with its long vowel (not "a consonant and the vowel after it").
TEST(AnswerView, StepsNameTheRuleOfTheInnerNAndTheWholeLetterSri) {
    Frame f(80, 24);
    DrawAnswer(f, 0, 24, CheckAnswer("ஸ்ரீ அவன்", "sri avan"));
    const auto rowOf = [&](std::string_view keys) {
        for (int r = 0; r < f.height; ++r)
            if (f.Text(r).starts_with("      " + std::string(keys) + " ")) return f.Text(r);
        return std::string();
    };
    EXPECT_NE(rowOf("sri").find("one key for the whole letter, its vowel included"),
              std::string::npos)
        << Screen(f);
    EXPECT_NE(rowOf("n").find("everywhere else n is ன"), std::string::npos) << Screen(f);
}

// The longest answer the field takes: the verdict runs on over rows, nothing past the edge,
// the word asked for still shown, and a cut Tamil text ends between letters.
TEST(AnswerView, ALongWrongAnswerWrapsInsteadOfRunningOffTheEdge) {
    Frame f(80, 24);
    const std::string typed = "kaNkaNkaNkaNkaNkaNkaNkaNkaNkaNkaNkaNkaNk";
    DrawAnswer(f, 0, 24, CheckAnswer("வீடு", typed));
    std::string s = Screen(f);
    for (int r = 0; r < f.height; ++r)
        for (const Cell& c : f.rows[static_cast<size_t>(r)].cells)
            EXPECT_LE(c.column + TextColumns(c.text), 80) << c.text;
    EXPECT_NE(s.find("Not yet:  " + typed), s.npos) << s;
    EXPECT_NE(s.find("instead of  வீடு"), s.npos) << s;
    EXPECT_NE(s.find("Type it as  viitu"), s.npos) << s;

    Frame hundred(80, 24);  // 80 pulli letters: more than a row holds
    DrawAnswer(hundred, 0, 24, CheckAnswer("க", std::string(40, 'k')));
    std::string h = Screen(hundred);
    EXPECT_NE(h.find("க்..."), h.npos) << h;
    EXPECT_EQ(h.find("க..."), h.npos) << h;
}

TEST(AnswerView, StepsStopAtTheBottomAndSaySo) {
    Frame f(80, 24);
    int end = DrawAnswer(f, 0, 8, CheckAnswer("புத்தகம்", "pu th th a k a m x y z"));
    EXPECT_LE(end, 8);
    EXPECT_EQ(f.Text(7), "      ...");
    EXPECT_EQ(f.Text(8), "");
}

}  // namespace
}  // namespace atrel::learn
