// The forward reading, case by case: every key of both schemes, the default scheme's context
// rules, the separators, braces, copied text and line ends, and Explain's account of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "romanise/romanise.h"

namespace romanise {
namespace {

// Feeds romanised text to ToTamil and compares the Tamil that comes back, first for the default
// scheme and then for ISO. Tables of Case go through ExpectForward, and one string often holds
// several words, since a space is copied and ends the word before it. The Explain tests then check
// the same reading step by step, with the keys, output and reason of each step. The Keys test
// walks the scheme's own table and reads each entry forward, so a new key is covered without a new
// case.
struct Case {
    std::string_view romanised;
    std::string_view tamil;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing pair with its
// input.
void ExpectForward(Scheme scheme, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(ToTamil(c.romanised, scheme), c.tamil) << "input: " << c.romanised;
    }
}

// A consonant with no vowel after it takes the pulli, so k gives க். A vowel key after it becomes
// a sign, so kaa gives கா, and a adds nothing, so ka is the bare க.
TEST(DefaultForward, EveryKey) {
    ExpectForward(
        Scheme::Default,
        {
            {"a aa A i ii I u uu U e ee E ai o oo O au", "அ ஆ ஆ இ ஈ ஈ உ ஊ ஊ எ ஏ ஏ ஐ ஒ ஓ ஓ ஔ"},
            {"ka kaa kA ki kii kI ku kuu kU", "க கா கா கி கீ கீ கு கூ கூ"},
            {"ke kee kE kai ko koo kO kau", "கெ கே கே கை கொ கோ கோ கௌ"},
            {"k g c ch s t T d D N th dh n^ n- w p b", "க் க் ச் ச் ச் ட் ட் ட் ட் ண் த் த் ந் ந் ந் ப் ப்"},
            {"m y r l v zh z L R j sh S h ksh x", "ம் ய் ர் ல் வ் ழ் ழ் ள் ற் ஜ் ஷ் ஸ் ஹ் க்ஷ் க்ஷ்"},
            {"ng ng^ nj ny ngaa njaa", "ங் ங் ஞ் ஞ் ஙா ஞா"},
            {"kshaa xi", "க்ஷா க்ஷி"},
            // ஸ்ரீ is a whole syllable: what follows it stands alone.
            {"sri SrI Srii sria", "ஸ்ரீ ஸ்ரீ ஸ்ரீ ஸ்ரீஅ"},
            {"q H aqthu", "ஃ ஃ அஃது"},
        });
}

// The longest key wins at each point. In kai that is k and ai, giving கை; in kaai the longest
// vowel after k is aa, so i is left to stand alone and the result is காஇ.
TEST(DefaultForward, AssemblyIsGreedyAndCaseSensitive) {
    ExpectForward(Scheme::Default,
                  {
                      {"kai kaai kaiu", "கை காஇ கைஉ"},
                      {"thamizh", "தமிழ்"},
                      {"kk ngk RR", "க்க் ங்க் ற்ற்"},
                      // Capitals outside the tables are not keys; a vowel after them stands alone.
                      {"Ka kF B", "Kஅ க்F B"},
                      {"aa_a", "ஆஅ"},
                  });
}

// A plain n depends on its surroundings: ந at the start of a word or before th and dh, ண before t,
// d, T and D, and otherwise ன. The cluster ndr is an exception to the rule for d, so endru gives
// என்று, while ondRu has a capital R, misses the cluster and gives ஒண்ட்று. In vanakkam the n
// stands before a vowel inside the word, so it reads ன.
TEST(DefaultForward, ContextRulesForN) {
    ExpectForward(Scheme::Default,
                  {
                      // n at the start of a word, also after punctuation, digits and braces
                      {"naan n (naan) 5naan {x}naan", "நான் ந் (நான்) 5நான் xநான்"},
                      // a word goes on across ^ and _: there n is not at its start
                      {"_naan", "னான்"},
                      {"panthu cindhu", "பந்து சிந்து"},
                      {"kandaan vantaan anTa anDa", "கண்டான் வண்டான் அண்ட அண்ட"},
                      {"endru ondRu", "என்று ஒண்ட்று"},
                      {"avan kanni vanakkam", "அவன் கன்னி வனக்கம்"},
                      // explicit keys are never changed by a rule
                      {"n^aan n-iir wiir kaNdaan", "நான் நீர் நீர் கண்டான்"},
                  });
}

// Inside a word ng before a vowel also supplies the க, so thangam gives தங்கம், and angkE with its
// k written out gives one க, not two. At the start or end of a word ng is ங alone, and ng^ is ங
// even inside one. nj does the same with ச, and ny is the key that stays ஞ.
TEST(DefaultForward, ContextRulesForNgAndNj) {
    ExpectForward(Scheme::Default, {
                                       {"thangam ingE angkE", "தங்கம் இங்கே அங்கே"},
                                       {"kang kang^aa ngaa", "கங் கஙா ஙா"},
                                       {"panjam manjaL", "பஞ்சம் மஞ்சள்"},
                                       {"kanyaa njaanam panjcam", "கஞா ஞானம் பஞ்சம்"},
                                   });
}

// The underscore writes nothing itself but ends the key before it. an_ga is n then g rather than
// ng, pan_thu keeps ன because the rule for n before th does not fire, and the vowel in k_a stands
// alone instead of joining the consonant.
TEST(DefaultForward, SeparatorKeepsKeysApartAndBlocksRules) {
    ExpectForward(Scheme::Default, {
                                       {"an_ga a_i ka_i k_a", "அன்க அஇ கஇ க்அ"},
                                       {"pan_thu pan_tu kang_a kanj_a", "பன்து பன்டு கங்அ கஞ்அ"},
                                       {"t_ha c_ha s_h", "ட்ஹ ச்ஹ ச்ஹ்"},
                                       {"___", ""},
                                   });
}

// The first closing brace ends the copy, so in {a_b{c} the inner opening brace is plain text. An
// empty pair copies nothing yet still separates, as ka{}i gives கஇ and not கை. A closing brace
// with no opening one is copied, and so is a byte that is not UTF-8.
TEST(DefaultForward, BracesAndCopiedText) {
    ExpectForward(Scheme::Default,
                  {
                      {"{Hello} vanakkam", "Hello வனக்கம்"},
                      {"{a_b{c} ka", "a_b{c க"},
                      {"x{}y ka{}i", "க்ஷ்ய் கஇ"},
                      // an unclosed brace copies the rest of its line only
                      {"{open line\r\nka", "open line\r\nக"},
                      {"{", ""},
                      {"} ka}", "} க}"},
                      {"1, 2; 3! ka. (ki) \"ku\" - @#", "1, 2; 3! க. (கி) \"கு\" - @#"},
                      {"é ka தமிழ் \xFF ki", "é க தமிழ் \xFF கி"},
                      {"", ""},
                  });
}

// CR LF, LF and a lone CR are each copied as they are, and each ends the word: in avan\rnaan the
// second word begins after the CR, so its n reads ந.
TEST(DefaultForward, LineEndsAreKept) {
    ExpectForward(Scheme::Default, {
                                       {"ka\r\nki\n", "க\r\nகி\n"},
                                       {"k\r\nnaan\r\n", "க்\r\nநான்\r\n"},
                                       {"avan\rnaan", "அவன்\rநான்"},
                                       {"\r\n\r\n", "\r\n\r\n"},
                                   });
}

TEST(IsoForward, EveryKey) {
    ExpectForward(Scheme::Iso,
                  {
                      {"a ā i ī u ū e ē ai o ō au", "அ ஆ இ ஈ உ ஊ எ ஏ ஐ ஒ ஓ ஔ"},
                      {"ka ṅa ca ña ṭa ṇa ta na pa ma ya ra", "க ங ச ஞ ட ண த ந ப ம ய ர"},
                      {"la va ḻa ḷa ṟa ṉa ja śa ṣa sa ha kṣa", "ல வ ழ ள ற ன ஜ ஶ ஷ ஸ ஹ க்ஷ"},
                      {"kā ki kī ku kū ke kē kai ko kō kau", "கா கி கீ கு கூ கெ கே கை கொ கோ கௌ"},
                      {"aḵtu nāṉ tamiḻ", "அஃது நான் தமிழ்"},
                  });
}

TEST(IsoForward, NoContextRulesAndNoDefaultKeys) {
    ExpectForward(Scheme::Iso, {
                                   {"nāṉ ntu taṅkam cañcal", "நான் ந்து தங்கம் சஞ்சல்"},
                                   // E is no long vowel here: a capital reads as its small letter
                                   {"zh E", "zஹ் எ"},
                               });
}

// Case means nothing in ISO: a capital reads as its small letter, also one typed as a
// capital and a combining mark; copied text and braces keep their capitals.
TEST(IsoForward, CapitalsReadAsSmallLetters) {
    ExpectForward(Scheme::Iso,
                  {
                      {"Vaṇakkam Kumār TAMIḺ", "வணக்கம் குமார் தமிழ்"},
                      {"Ā Ī Ū Ē Ō Ai Au", "ஆ ஈ ஊ ஏ ஓ ஐ ஔ"},
                      {"Ṅa Ña Ṭa Ṇa Ḻa Ḷa Ṟa Ṉa Śa Ṣa KṢa Ḵ", "ங ஞ ட ண ழ ள ற ன ஶ ஷ க்ஷ ஃ"},
                      {"T\u0323a S\u0301a s\u0301a KA:I", "ட ஶ ஶ கஇ"},
                      {"{Atrel} Xa É", "Atrel Xஅ É"},
                  });
}

// Without the colon ka:i would read as கை. Anywhere but directly between a and i or u the colon is
// ordinary text, so ki:u keeps it and a time such as 10:30 survives. The underscore separates in
// this scheme as well.
TEST(IsoForward, ColonSeparatesOnlyBetweenAAndIOrU) {
    ExpectForward(Scheme::Iso, {
                                   {"ka:i ka:u kai kau a:i", "கஇ கஉ கை கௌ அஇ"},
                                   {"ki:u 10:30 a: :i", "கி:உ 10:30 அ: :இ"},
                                   {"k_i", "க்இ"},
                               });
}

// A letter followed by a combining mark must read like the single composed character: k with
// U+0331 is ḵ and gives ஃ. Without composing first, the k would match as a key and leave the mark
// behind.
TEST(IsoForward, InputIsComposedFirst) {
    ExpectForward(Scheme::Iso,
                  {
                      {"ka\u0304 n\u0331a t\u0323a l\u0331 k\u0331", "கா ன ட ழ் ஃ"},
                      {"n\u0307a n\u0303a n\u0323a l\u0323a r\u0331a s\u0323a", "ங ஞ ண ள ற ஷ"},
                      {"e\u0304 o\u0304 i\u0304 u\u0304", "ஏ ஓ ஈ ஊ"},
                      // Tamil copied through comes out composed as well
                      {"\u0B95\u0BC6\u0BBE \u0B95\u0BC6\u0BD7", "கொ கௌ"},
                      // a mark that composes with nothing stays as it is
                      {"x\u0331", "x\u0331"},
                  });
}

TEST(Explain, StepsForEachRule) {
    struct ExplainCase {
        std::string_view romanised;
        std::vector<Step> steps;
    };
    const std::vector<ExplainCase> cases = {
        {"naan", {{"naa", "நா", Reason::WordStartN}, {"n", "ன்", Reason::NElsewhere}}},
        // A plain n no other rule takes names the rule that makes it ன, with a vowel too.
        {"vanam",
         {{"va", "வ", Reason::ConsonantWithVowel},
          {"na", "ன", Reason::NElsewhere},
          {"m", "ம்", Reason::ConsonantAlone}}},
        // ஸ்ரீ is one key with its long vowel, not a consonant and a vowel typed after it.
        {"sri", {{"sri", "ஸ்ரீ", Reason::WholeSyllable}}},
        {"n^an", {{"n^a", "ந", Reason::ConsonantWithVowel}, {"n", "ன்", Reason::NElsewhere}}},
        {"endru", {{"e", "எ", Reason::IndependentVowel}, {"ndru", "ன்று", Reason::NdrCluster}}},
        {"panthu",
         {{"pa", "ப", Reason::ConsonantWithVowel},
          {"n", "ந்", Reason::NBeforeTh},
          {"thu", "து", Reason::ConsonantWithVowel}}},
        {"kandu",
         {{"ka", "க", Reason::ConsonantWithVowel},
          {"n", "ண்", Reason::NBeforeT},
          {"du", "டு", Reason::ConsonantWithVowel}}},
        {"ingE", {{"i", "இ", Reason::IndependentVowel}, {"ngE", "ங்கே", Reason::NgInsideWord}}},
        {"manjaL",
         {{"ma", "ம", Reason::ConsonantWithVowel},
          {"nja", "ஞ்ச", Reason::NjInsideWord},
          {"L", "ள்", Reason::ConsonantAlone}}},
        {"a_i {x} 12q",
         {{"a", "அ", Reason::IndependentVowel},
          {"_", "", Reason::Separator},
          {"i", "இ", Reason::IndependentVowel},
          {" ", " ", Reason::Copied},
          {"{x}", "x", Reason::Braces},
          {" 12", " 12", Reason::Copied},
          {"q", "ஃ", Reason::Aytham}}},
    };
    for (const ExplainCase& c : cases) {
        const std::vector<Step> steps = Explain(c.romanised, Scheme::Default);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.romanised;
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].keys, c.steps[i].keys) << c.romanised << " step " << i;
            EXPECT_EQ(steps[i].tamil, c.steps[i].tamil) << c.romanised << " step " << i;
            EXPECT_EQ(steps[i].reason, c.steps[i].reason) << c.romanised << " step " << i;
        }
    }
}

// The input ends in a, U+0304, but the last step reports the composed nā, so keys in this scheme
// may differ in bytes from what the caller passed.
TEST(Explain, IsoStepsReadTheComposedInput) {
    const std::vector<Step> steps = Explain("ka:ina\u0304", Scheme::Iso);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].tamil, "க");
    EXPECT_EQ(steps[1].reason, Reason::Separator);
    EXPECT_EQ(steps[2].reason, Reason::IndependentVowel);
    EXPECT_EQ(steps[3].keys, "nā");
    EXPECT_EQ(steps[3].tamil, "நா");
}

TEST(Explain, IsoStepsKeepTheCapitalsTyped) {
    const std::vector<Step> steps = Explain("Kumār", Scheme::Iso);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].keys, "Ku");
    EXPECT_EQ(steps[0].tamil, "கு");
    EXPECT_EQ(steps[1].keys, "mā");
    EXPECT_EQ(steps[2].keys, "r");
}

TEST(Keys, EachLetterHasOneStrictKeyListedFirst) {
    for (const Scheme scheme : {Scheme::Default, Scheme::Iso}) {
        std::vector<std::string_view> seen_keys;
        // A letter counts as seen only together with its kind.
        std::vector<std::pair<std::string_view, KeyKind>> letters;
        KeyKind last_kind = KeyKind::Vowel;
        for (const Key& key : Keys(scheme)) {
            // Kinds may stay the same or rise but not fall, so the table is grouped by kind.
            EXPECT_GE(static_cast<int>(key.kind), static_cast<int>(last_kind)) << key.keys;
            last_kind = key.kind;
            for (std::string_view seen : seen_keys) EXPECT_NE(seen, key.keys);
            seen_keys.push_back(key.keys);
            const std::pair<std::string_view, KeyKind> letter{key.letter, key.kind};
            const bool first = std::find(letters.begin(), letters.end(), letter) == letters.end();
            // Checks both directions: the first key for a letter must be strict and later ones
            // must not. k and g both give க, so just one of them can be strict.
            EXPECT_EQ(key.strict, first) << key.keys;
            if (first) letters.push_back(letter);
            // every key reads forward as its own letter (after `_`, where no rule fires and
            // a vowel stands alone)
            std::string expected = "க்" + std::string(key.letter);
            // A consonant key with nothing after it ends in the pulli: k_t is expected as க்ட்.
            // ஸ்ரீ already carries its vowel and takes none.
            if (key.kind == KeyKind::Consonant && key.letter != "ஸ்ரீ") expected += "்";
            EXPECT_EQ(ToTamil("k_" + std::string(key.keys), scheme), expected) << key.keys;
        }
    }
}

// Names match by exact case, and an unknown one gives nullopt rather than falling back to a
// scheme.
TEST(SchemeNames, KnownAndUnknown) {
    EXPECT_EQ(SchemeFromName("default"), Scheme::Default);
    EXPECT_EQ(SchemeFromName("iso"), Scheme::Iso);
    EXPECT_EQ(SchemeFromName("ISO"), std::nullopt);
    EXPECT_EQ(SchemeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace romanise
