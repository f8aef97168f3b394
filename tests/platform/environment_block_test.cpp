// The environment block: its layout at start-up, variable lookup, in-place edits that
// either fit or change nothing, the PROMPT mark and the children's environment.

#include "platform/environment_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace atrel {
namespace {

// Builds the program's block from a list of variables and hands out its reference.
class EnvironmentBlock : public ::testing::Test {
  protected:
    EnvironmentRef Build(std::vector<std::string> variables,
                         std::string programPath = "/e/tools/atrel") {
        // The array points into the strings of the by-value parameter, so it is valid only until
        // this function returns. The null pointer marks its end, as in the envp of a C program.
        std::vector<const char*> envp;
        for (const std::string& v : variables) envp.push_back(v.c_str());
        envp.push_back(nullptr);
        BuildEnvironmentBlock(envp.data(), programPath);
        EnvironmentRef ref;
        GetOwnEnvironment(ref);
        return ref;
    }
    static std::vector<uint8_t> Bytes(const EnvironmentRef& ref) {
        // The bytes are copied out, so a snapshot taken before an edit still shows the old
        // contents afterwards and can be compared with a second one.
        return std::vector<uint8_t>(ref.block, ref.block + ref.size);
    }
    static std::string Text(const std::vector<uint8_t>& bytes, size_t length) {
        return std::string(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
    }
};

// A string without '=' is left out: with "noequals" in the list the used length is still 10 + 12 =
// 22, the two proper variables with their terminators.
TEST_F(EnvironmentBlock, IsBuiltInTheDosLayoutAndSizedInSixteens) {
    EnvironmentRef ref = Build({"PATH=/bin", "PROMPT=$p$g", "noequals"}, "/e/tools/atrel");
    ASSERT_NE(ref.block, nullptr);
    // "PATH=/bin\0PROMPT=$p$g\0" (22), "\0", count 01 00, "/e/tools/atrel\0" (15): 40 -> 48.
    EXPECT_EQ(ref.size, 48);
    std::vector<uint8_t> bytes = Bytes(ref);
    // The length 40 is given because the text holds zero bytes; without it the string would end
    // after "PATH=/bin".
    std::string expected("PATH=/bin\0PROMPT=$p$g\0\0\x01\x00/e/tools/atrel\0", 40);
    EXPECT_EQ(Text(bytes, 40), expected);
    for (size_t i = 40; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;
    // The used length counts each variable's terminator but not the final empty string, which
    // would make it 23.
    EXPECT_EQ(EnvironmentUsedLength(ref.block), 22);
    EXPECT_EQ(EnvironmentUsedLength(nullptr), 0);
    EXPECT_EQ(ProgramPathFromEnvironment(), "/e/tools/atrel");
    EXPECT_EQ(DosVersion(), 0x0700);
}

// Each big variable takes 2 + 30000 + 1 = 30003 bytes. Two of them fit and three do not. Dropping
// goes strictly from the end, so the tiny "D=1" is lost before C, although it would have fitted
// beside A and B.
TEST_F(EnvironmentBlock, DropsVariablesFromTheEndUntilItFits) {
    std::string big(30000, 'x');
    EnvironmentRef ref = Build({"A=" + big, "B=" + big, "C=" + big, "D=1"});
    EXPECT_LE(ref.size, MaxEnvironmentBlockSize);
    EXPECT_EQ(ref.size % 16, 0);
    std::vector<std::string> kept = EnvironmentVariables(ref.block);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1], "B=" + big);
    EXPECT_EQ(ProgramPathFromEnvironment(), "/e/tools/atrel");
}

// The result is the byte offset of the variable in the block: "PROMPTX=no" takes 11 bytes with its
// terminator and "path=/lower" takes 12, so PROMPT starts at 23. The name asked for is raised to
// upper case but the stored one is compared as it is. It must match up to the '=', so neither
// PROMPTX nor the shorter PROM is taken for PROMPT.
TEST_F(EnvironmentBlock, FindsVariablesByTheirUpperCaseNameWithEquals) {
    EnvironmentRef ref = Build({"PROMPTX=no", "path=/lower", "PROMPT=$p$g"});
    EXPECT_EQ(FindEnvironmentVariable(ref.block, "prompt="), 23);
    EXPECT_EQ(FindEnvironmentVariable(ref.block, "PROMPT"), 23);
    EXPECT_EQ(FindEnvironmentVariable(ref.block, "promptx"), 0);
    EXPECT_EQ(FindEnvironmentVariable(ref.block, "PATH"), -1);  // stored in lower case
    EXPECT_EQ(FindEnvironmentVariable(ref.block, "PROM"), -1);
    EXPECT_EQ(EnvironmentValue(ref.block, "prompt").value_or("?"), "$p$g");
    EXPECT_FALSE(EnvironmentValue(ref.block, "COMSPEC").has_value());
}

TEST_F(EnvironmentBlock, MarkPromptAppendsTheMarkAndMovesPromptToTheEnd) {
    // The returned reference is not needed here: MarkPrompt takes no argument and works on the
    // block that ShellEnvironment gives.
    Build({"PROMPT=$p$g", "PATH=/bin"});
    MarkPrompt();
    EnvironmentRef& ref = ShellEnvironment();
    ASSERT_NE(ref.block, nullptr);
    EXPECT_EQ(EnvironmentVariables(ref.block),
              (std::vector<std::string>{"PATH=/bin", "PROMPT=$p$g[Atrel] "}));
    // The edit clears what stood behind the variables, the program path included.
    EXPECT_EQ(ProgramPathFromEnvironment(), "");
}

// No default prompt is put in front of the mark when the variable is missing.
TEST_F(EnvironmentBlock, MarkPromptWithoutPromptGivesTheMarkAlone) {
    Build({"PATH=/bin"});
    MarkPrompt();
    EXPECT_EQ(EnvironmentValue(ShellEnvironment().block, "PROMPT").value_or("?"), "[Atrel] ");
}

// Removing "B=2" closes the gap, so the used length falls from 12 to 8. The name is matched
// without regard to the caller's case. Removing a variable that is not there counts as success and
// changes nothing.
TEST_F(EnvironmentBlock, AnEmptyValueRemovesTheVariable) {
    EnvironmentRef ref = Build({"A=1", "B=2", "C=3"});
    EXPECT_TRUE(SetEnvironmentVariable(ref, "b", ""));
    EXPECT_EQ(EnvironmentVariables(ref.block), (std::vector<std::string>{"A=1", "C=3"}));
    EXPECT_EQ(EnvironmentUsedLength(ref.block), 8);
    EXPECT_TRUE(SetEnvironmentVariable(ref, "ABSENT", ""));
    EXPECT_EQ(EnvironmentVariables(ref.block), (std::vector<std::string>{"A=1", "C=3"}));
}

TEST_F(EnvironmentBlock, AValueThatDoesNotFitLeavesTheBlockByteForByteUnchanged) {
    EnvironmentRef ref = Build({"A=1", "PROMPT=$p$g"}, "/p");
    // 16 bytes used of 32 ("A=1\0PROMPT=$p$g\0", then \0, count, "/p\0").
    ASSERT_EQ(ref.size, 32);
    // Both the size and this snapshot matter: the refusals below must not even leave PROMPT
    // removed, as an edit that deleted first and checked the room later would.
    std::vector<uint8_t> before = Bytes(ref);
    // Replacing PROMPT frees its 12 bytes: "PROMPT=" and a value of 19 bytes fill the block
    // up to its final empty string, 20 would push that out of it.
    EXPECT_FALSE(SetEnvironmentVariable(ref, "PROMPT", std::string(20, 'v')));
    EXPECT_EQ(Bytes(ref), before);
    EXPECT_FALSE(SetEnvironmentVariable(ref, "NEWNAME", std::string(60000, 'v')));
    EXPECT_EQ(Bytes(ref), before);
    // An empty name is refused, and so is a value with a zero byte inside, which would split the
    // variable in two in the block. The explicit length 3 is what carries that byte into the
    // string.
    EXPECT_FALSE(SetEnvironmentVariable(ref, "", "x"));
    EXPECT_FALSE(SetEnvironmentVariable(ref, "A", std::string("x\0y", 3)));
    EXPECT_EQ(Bytes(ref), before);

    // The count is 4 for "A=1", 7 for "PROMPT=", 19 for the value and 1 for its terminator, 31 in
    // all, which leaves one byte of the 32. The program path's bytes are given up for the
    // variable.
    EXPECT_TRUE(SetEnvironmentVariable(ref, "PROMPT", std::string(19, 'v')));
    EXPECT_EQ(EnvironmentUsedLength(ref.block), 31);  // the last byte is the final empty string
    EXPECT_EQ(EnvironmentVariables(ref.block),
              (std::vector<std::string>{"A=1", "PROMPT=" + std::string(19, 'v')}));
}

// "B=" with ten characters is 12 bytes, and the 2 added are its own terminator and the block's
// final empty string. Nine characters would still come to 17, so eight is the longest value that
// fits 16.
TEST_F(EnvironmentBlock, ANewVariableNeedsRoomForItsOwnTerminator) {
    EnvironmentRef ref = Build({"A=1"}, "/p");  // 4 used of 16
    ASSERT_EQ(ref.size, 16);
    std::vector<uint8_t> before = Bytes(ref);
    EXPECT_FALSE(SetEnvironmentVariable(ref, "B", std::string(10, 'v')));  // 4+12+2 > 16
    EXPECT_EQ(Bytes(ref), before);
    EXPECT_TRUE(SetEnvironmentVariable(ref, "B", std::string(8, 'v')));  // 4+10+2 = 16
    EXPECT_EQ(EnvironmentVariables(ref.block),
              (std::vector<std::string>{"A=1", "B=" + std::string(8, 'v')}));
}

// HOME comes first because marking the prompt puts PROMPT back at the end. The null pointer after
// the last variable is the end mark that the exec functions rely on.
TEST_F(EnvironmentBlock, ChildrenReceiveTheBlocksVariables) {
    Build({"PROMPT=$p$g", "HOME=/root"});
    MarkPrompt();
    ChildEnvironment child;
    char* const* envp = child.Envp();
    ASSERT_NE(envp[0], nullptr);
    EXPECT_STREQ(envp[0], "HOME=/root");
    EXPECT_STREQ(envp[1], "PROMPT=$p$g[Atrel] ");
    EXPECT_EQ(envp[2], nullptr);
}

TEST_F(EnvironmentBlock, AProgramPathOverTheCapacityIsNotKept) {
    // The path is 301 bytes long. It is dropped whole, not cut short, since a cut path would name
    // some other file.
    Build({"A=1"}, "/" + std::string(300, 'p'));
    EXPECT_EQ(ProgramPathFromEnvironment(), "");
}

}  // namespace
}  // namespace atrel
