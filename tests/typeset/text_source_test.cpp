#include "typeset/text_source.h"

#include <gtest/gtest.h>

namespace atrel::typeset {
namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(CleanTextTest, LineEndsAndDamagedBytes) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"\xE0\xAE\x95\xE0\xAF\x8A\r\nab\r\n", "\xE0\xAE\x95\xE0\xAF\x8A\nab\n"},  // கொ CR LF
        {"a\rb\n\rc", "a\nb\n\nc"},                                                // lone CR, LF CR
        {"a\tb", "a\tb"},                                                          // tab kept
        {"a\xFF"
         "b",
         "a" + kBad + "b"},                               // a byte that is never UTF-8
        {"\xC0\xAF", kBad + kBad},                        // overlong '/'
        {"\xED\xA0\x80", kBad + kBad + kBad},             // a surrogate
        {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},  // above U+10FFFF
        {"x\xE0\xAE", "x" + kBad + kBad},                 // cut off at the end of the file
        {std::string("a\0b", 3), "a" + kBad + "b"},
        {"\x1b[2J", kBad + "[2J"},  // no escape reaches a terminal
        {"\xC2\x9B"
         "2J",
         kBad + "2J"},                                             // nor the one-character CSI
        {"\xEF\xBF\xBE\xEF\xB7\x90\xF0\x9F\xBF\xBF", kBad + kBad + kBad},  // noncharacters
        {"\xC2\xA0\xF0\x9F\x98\x80\xEF\xBF\xBD", "\xC2\xA0\xF0\x9F\x98\x80\xEF\xBF\xBD"},  // kept
    };
    for (const Case& c : cases) EXPECT_EQ(CleanText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace atrel::typeset
