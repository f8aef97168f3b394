#include "framework/dialogs/message_format.h"

#include <gtest/gtest.h>

namespace atrel {
namespace {

struct FormatCase {
    const char* format;
    FormatArgs args;
    const char* want;
};

TEST(FormatMessage, PlaceholdersTakeArgumentsInOrder) {
    const FormatCase cases[] = {
        {"%s has been modified. Save?",
         {std::string("/w/a.txt")},
         "/w/a.txt has been modified. Save?"},
        {"Could not open %s.", {}, "Could not open ."},  // missing argument inserts nothing
        {"%s and %s", {std::string("one")}, "one and "},
        {"%d lines", {42L}, "42 lines"},
        {"%d%%", {-7L}, "-7%"},
        {"100%% sure", {}, "100% sure"},
        {"%s: %d", {std::string("code"), 5L}, "code: 5"},
        {"%s", {3L}, "3"},                     // a number under %s prints its digits
        {"%d", {std::string("x")}, "x"},       // a text under %d prints itself
        {"50%x", {std::string("a")}, "50%x"},  // unknown sequences stand as written
        {"trailing %", {}, "trailing %"},
        {"no placeholders", {std::string("unused")}, "no placeholders"},
        {"", {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMessage(c.format, c.args), c.want) << c.format;
}

TEST(FormatMessage, ArgumentTextIsNotReinterpreted) {
    EXPECT_EQ(FormatMessage("[%s]", {std::string("%s%d%%")}), "[%s%d%%]");
}

}  // namespace
}  // namespace atrel
