// File names between UTF-8 on disk and code page 437 on the screen: the shown forms, the
// stand-in for what the code page lacks, exact round trips, and names found again in their
// directory when this run never showed them.

#include "framework/dialogs/file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/scratch_directory.h"

namespace atrel {
namespace {

TEST(FileNames, ShownInCodePage437WithAStandInForTheRest) {
    struct Case {
        const char* real;
        const char* shown;
    } cases[] = {
        {"plain/name.txt", "plain/name.txt"},
        {"caf\xC3\xA9.txt", "caf\x82.txt"},                           // é
        {"/home/\xC3\xBC/x", "/home/\x81/x"},                         // ü
        {"p\xC4\x81\xE1\xB9\xAD" "al caf\xC3\xA9.txt", "p\xA8\xA8" "al caf\x82.txt"},  // ā ṭ
        {"\xE0\xAE\xA4.txt", "\xA8.txt"},                            // Tamil ta
        {"caf\xE9.txt", "caf\xA8.txt"},                              // Latin-1, not UTF-8
        {"a\xE2\x98\xBA" "b", "a\xA8" "b"},  // ☺: its glyph sits on a control byte
        {"\xC2\xBF.txt", "\xA8.txt"},        // ¿ itself
        {"tab\there", "tab\there"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownName(c.real), c.shown) << c.real;
        EXPECT_EQ(RealPath(ShownName(c.real)), c.real) << "back exactly: " << c.real;
    }
}

TEST(FileNames, TypedLettersBecomeTheirUtf8) {
    EXPECT_EQ(RealPath("caf\x82.txt"), "caf\xC3\xA9.txt");
    EXPECT_EQ(RealPath("/x/\x81" "ber/"), "/x/\xC3\xBC" "ber/");
    EXPECT_EQ(RealPath("*.TXT"), "*.TXT");
}

TEST(FileNames, ANameNeverShownIsFoundInItsDirectory) {
    testing::ScratchDirectory scratch;
    // Names made for this test only, so no earlier showing is remembered.
    const std::string unique = "n" + std::to_string(getpid()) + "\xC5\x9D.txt";  // ŝ
    std::ofstream(scratch / unique) << "x";
    const std::string shown = "n" + std::to_string(getpid()) + "\xA8.txt";
    EXPECT_EQ(RealPath(shown, scratch.Path()), unique) << "relative, in the base";
    EXPECT_EQ(RealPath(scratch.Path() + shown), scratch.Path() + unique) << "absolute";

    // Two that look alike: neither is guessed.
    const std::string tag = "m" + std::to_string(getpid());
    std::ofstream(scratch / (tag + "\xC4\x81")) << "x";  // ā
    std::ofstream(scratch / (tag + "\xC4\x93")) << "x";  // ē
    EXPECT_EQ(RealPath(tag + "\xA8", scratch.Path()), tag + "\xC2\xBF");
    // Once one has been shown, that one is meant.
    ShownName(tag + "\xC4\x93");
    EXPECT_EQ(RealPath(tag + "\xA8", scratch.Path()), tag + "\xC4\x93");
}

}  // namespace
}  // namespace atrel
