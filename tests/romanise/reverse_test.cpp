// The reverse reading: strict keys, the explicit keys where a rule would fire, separators
// exactly where keys would join, braces around copied text that would read as keys; and the
// property that reading the result forward gives the Tamil back, over a real word list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "romanise/romanise.h"
#include "word_list.h"

namespace romanise {
namespace {

// Compares ToRoman's output with fixed spellings, then checks that ToTamil undoes it. The tables
// pin the exact keys, separators and braces, while ExpectRoundTrip asks only that the Tamil comes
// back, which lets it run over a whole dictionary. The WordList fixture loads that dictionary once
// and its tests share it read-only. Each of them first asserts a minimum size, because an empty
// list would otherwise pass with nothing checked.
struct Case {
    std::string_view tamil;
    std::string_view romanised;
};

void ExpectReverse(Scheme scheme, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(ToRoman(c.tamil, scheme), c.romanised) << "input: " << c.tamil;
    }
}

// Each letter has one spelling here, so ஈ is ii and not I. The run aaiiuueeoo needs no separators,
// since greedy reading already splits it into the right vowels.
TEST(DefaultReverse, StrictKeys) {
    ExpectReverse(Scheme::Default, {
                                       {"நான் தமிழ் பேசுகிறேன்", "n^aan thamizh peecukiReen"},
                                       {"ஆஈஊஏஓ ஐஔ கொ கோ கௌ", "aaiiuueeoo aiau ko koo kau"},
                                       {"ஜ ஷ ஸ ஹ க்ஷா ஸ்ரீ ஃ", "ja sha Sa ha kshaa sri q"},
                                       {"ழ ள ற ண ட", "zha La Ra Na ta"},
                                   });
}

// A plain n is written only where it would read back as ன. Elsewhere the letter gets a key no rule
// touches, as ந் in pan^thu, or a separator that stops the rule, as in pan_tu. enRu needs neither,
// because no rule fires before R.
TEST(DefaultReverse, ExplicitKeysWhereARuleWouldFire) {
    ExpectReverse(Scheme::Default, {
                                       // ன at the start of a word, also after copied text
                                       {"னா 5ன", "_naa 5_na"},
                                       {"கஙா ஙா தங்கம்", "kang^aa ngaa thangkam"},
                                       {"கஞா ஞானம் பஞ்சம்", "kanyaa njaanam panjcam"},
                                       {"பன்டு பன்து என்று", "pan_tu pan_thu enRu"},
                                       {"பந்து கண்டான்", "pan^thu kaNtaan"},
                                   });
}

// an_yoon_yam would read ny as ஞ without its separators. ஸ்ரீ is a whole syllable, so the a after
// it cannot join and sria needs none; the capital S keeps ஸ்ரி apart from the key sri.
TEST(DefaultReverse, SeparatorWhereKeysWouldJoin) {
    ExpectReverse(Scheme::Default, {
                                       {"க்இ கஇ அஇ அஉ ங்அ", "k_i ka_i a_i a_u ng_a"},
                                       {"கன்ஜ அன்யோன்யம்", "kan_ja an_yoon_yam"},
                                       {"ட்ஹ ச்ஹ", "t_ha c_ha"},
                                       {"ஸ்ரீஅ ஸ்ரி", "sria Sri"},
                                   });
}

// A closing brace cannot stand inside braces, so a}b_c is split around it. In ன்^ the mark is
// braced because n^ would read back as ந். Braces close before a line end, and text that holds no
// keys is left bare.
TEST(DefaultReverse, CopiedTextKeepsItsMeaning) {
    ExpectReverse(Scheme::Default,
                  {
                      {"hello தமிழ்", "{hello} thamizh"},
                      {"a}b_c", "{a}}{b_c}"},
                      {"x\r\nக\n", "{x}\r\nka\n"},
                      {"1, 2; (3)", "1, 2; (3)"},
                      {"ன்^ ன்-", "_n{^} _n{-}"},
                      {"தமிழ்-ஆங்கிலம் “சொல்”", "thamizh-aangkilam “col”"},
                      {"ஶா ௧௨ \xFF", "ஶா ௧௨ \xFF"},
                      // a vowel sign written in two parts reads as the one it composes to
                      {"\u0B95\u0BC6\u0BBE \u0B92\u0BD7", "ko au"},
                      {"", ""},
                  });
}

TEST(IsoReverse, StrictKeysAndSeparators) {
    ExpectReverse(Scheme::Iso, {
                                   {"நான் தமிழ் ஃ", "nāṉ tamiḻ ḵ"},
                                   {"கஇ கஉ க்இ அஇ", "ka:i ka:u k_i a:i"},
                                   {"க்ஷா ஸ்ரீ ங்க", "kṣā srī ṅka"},
                                   {"a:b é ka:", "{a:b é ka:}"},
                                   {"ன்-", "ṉ-"},
                                   {"தமிழ் – “சொல்” a\u0304", "tamiḻ – “col” {a\u0304}"},
                                   {"க\u0304", "ka{\u0304}"},
                                   {"ஶா ஶ்ரீ", "śā śrī"},
                                   // capitals read as keys, so copied ones go in braces
                                   {"Ā É Ṭ க", "{Ā É Ṭ} ka"},
                               });
}

// Every text the reverse reading writes reads forward to the Tamil it came from.
void ExpectRoundTrip(const std::vector<std::string>& texts, Scheme scheme) {
    size_t failures = 0;
    for (const std::string& text : texts) {
        const std::string romanised = ToRoman(text, scheme);
        // The count rises only on a mismatch, and goes on after the first 20 have been printed.
        if (ToTamil(romanised, scheme) != text && ++failures <= 20) {
            ADD_FAILURE() << text << " -> " << romanised << " -> " << ToTamil(romanised, scheme);
        }
    }
    EXPECT_EQ(failures, 0u);
}

TEST(RoundTrip, MixedText) {
    // (ஔ and கௌ written as code points: the round trip gives composed text back)
    const std::vector<std::string> texts = {
        "அவன் வந்தான்.\r\nஅவள் {போனாள்}?\r\n",
        "Email: ravi_k@example.org, ph. 044-2345 - ன் ன ஙு ஞா",
        "ஸ்ரீரங்கம் க்ஷேத்திரம் ஃப ஃஅ \u0B94 \u0B95\u0BCC a:i",
        "ன்த ன்ட ன்ற ன்ய ன்ஜ ன்ங ங்ங ஞ்ஞ ந்ந ண்ண ற்ற ழ்ழ",
        "}{ {{ }} _ ^ - : ⁓ é\u0304",
        "Ā É Ṭ Śa ஶா ஶ் KṢ A:I",
    };
    for (const Scheme scheme : {Scheme::Default, Scheme::Iso}) ExpectRoundTrip(texts, scheme);
}

class WordList : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so the list is not loaded again for each test.
    // Words() may be used only between this and TearDownTestSuite.
    static void SetUpTestSuite() { words_ = new std::vector<std::string>(testing::TamilWords()); }
    static void TearDownTestSuite() {
        delete words_;
        words_ = nullptr;
    }
    static const std::vector<std::string>& Words() { return *words_; }

  private:
    static std::vector<std::string>* words_;
};
// A static member that is not inline needs this definition outside the class.
std::vector<std::string>* WordList::words_ = nullptr;

TEST_F(WordList, EveryWordRoundTripsInTheDefaultScheme) {
    ASSERT_GE(Words().size(), testing::kMinimumWords) << "aspell -l ta dump master";
    ExpectRoundTrip(Words(), Scheme::Default);
}

TEST_F(WordList, EveryWordRoundTripsInIso) {
    ASSERT_GE(Words().size(), testing::kMinimumWords) << "aspell -l ta dump master";
    ExpectRoundTrip(Words(), Scheme::Iso);
}

TEST_F(WordList, ExplainAccountsForEveryByte) {
    ASSERT_GE(Words().size(), testing::kMinimumWords);
    std::string text;
    // The space ends each word, so the next one is read from a word start.
    for (const std::string& word : Words()) text += ToRoman(word, Scheme::Default) + " ";
    std::string keys;
    std::string tamil;
    for (const Step& step : Explain(text, Scheme::Default)) {
        keys += step.keys;
        tamil += step.tamil;
    }
    // The keys joined in order must give back the input exactly, so no byte is skipped or counted
    // twice.
    EXPECT_EQ(keys, text);
    EXPECT_EQ(tamil, ToTamil(text, Scheme::Default));
}

}  // namespace
}  // namespace romanise
