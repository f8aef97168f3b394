// A paste's UTF-8 as the editor's code page 437 bytes: line breaks, tabs, letters the code
// page has, letters it lacks, bytes that are not UTF-8, and Tamil script romanised so that
// transliterating the result gives the pasted text again.

#include "framework/terminal/pasted_text.h"

#include <gtest/gtest.h>

#include "romanise/romanise.h"

namespace atrel {
namespace {

TEST(PastedTextTest, BecomesCodePageBytes) {
    struct Case {
        const char* name;
        std::string pasted;
        std::string held;
    };
    const Case cases[] = {
        {"plain lines", "ab\r\ncd", "ab\r\ncd"},
        {"every break form as CR LF", "x\ny\rz\r\r\n", "x\r\ny\r\nz\r\n\r\n"},
        {"tabs kept, controls dropped",
         "a\tb\x01\x1b"
         "c",
         "a\tbc"},
        {"a letter the code page has", "caf\xc3\xa9", "caf\x82"},
        {"a letter it lacks shows as ?", "p\xc4\x81t", "p?t"},
        {"a byte that is not UTF-8 shows as ?",
         "a\xff"
         "b",
         "a?b"},
        {"a cut-off sequence shows as ? and the next letter stays",
         "a\xe0\xae"
         "b",
         "a??b"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PastedText(c.pasted), c.held) << c.name;
}

TEST(PastedTextTest, TamilScriptIsRomanisedSoTransliterationGivesItBack) {
    const std::string pasted[] = {
        "வணக்கம் நண்பர்களே",
        "இது ஒரு சோதனை. Atrel 2026",
        "நன்றி\nபழம், வாழை",
    };
    for (const std::string& tamil : pasted) {
        const std::string held = PastedText(tamil);
        for (char c : held) EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << held;
        std::string asLf = held;
        for (size_t at; (at = asLf.find("\r\n")) != std::string::npos;) asLf.replace(at, 2, "\n");
        EXPECT_EQ(romanise::ToTamil(asLf, romanise::Scheme::Default), tamil) << held;
    }
    EXPECT_EQ(PastedText("வணக்கம்"), "vaNakkam");
}

}  // namespace
}  // namespace atrel
