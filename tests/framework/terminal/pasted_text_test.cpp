// A paste's UTF-8 as code page 437 bytes: line breaks, tabs, letters the code page has,
// letters it lacks (another script among them), bytes that are not UTF-8.

#include "framework/terminal/pasted_text.h"

#include <gtest/gtest.h>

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
        {"another script: each letter and sign a ?", "தமிழ்", "?????"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PastedText(c.pasted), c.held) << c.name;
}

}  // namespace
}  // namespace atrel
