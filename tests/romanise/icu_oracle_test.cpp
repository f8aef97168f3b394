// The ISO reverse reading checked against ICU's Tamil-Latin transform over the word list.
// ICU writes ḥ for ஃ and puts apostrophes between letters it wants kept apart, where we
// write ':' or '_'; both sides lose their separators before they are compared.

#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "romanise/romanise.h"
#include "word_list.h"

namespace romanise {
namespace {

std::string Without(std::string text, std::string_view drop) {
    std::erase_if(text, [&](char c) { return drop.find(c) != std::string_view::npos; });
    return text;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

TEST(IcuOracle, IsoReverseAgreesWithTamilLatin) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> icu(
        icu::Transliterator::createInstance("Tamil-Latin", UTRANS_FORWARD, status));
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    const auto words = testing::TamilWords();
    ASSERT_GE(words.size(), testing::kMinimumWords) << "aspell -l ta dump master";
    size_t failures = 0;
    for (const std::string& word : words) {
        icu::UnicodeString text = icu::UnicodeString::fromUTF8(word);
        icu->transliterate(text);
        std::string expected;
        text.toUTF8String(expected);
        expected = ReplaceAll(Without(expected, "'"), "ḥ", "ḵ");
        const std::string ours = Without(ToRoman(word, Scheme::Iso), ":_");
        if (ours != expected && ++failures <= 20) {
            ADD_FAILURE() << word << ": ours " << ours << ", ICU " << expected;
        }
    }
    EXPECT_EQ(failures, 0u);
}

}  // namespace
}  // namespace romanise
