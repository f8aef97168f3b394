/*
 * Checks how ParseCommandLine turns a list of words into a Command, and that the usage text fits a
 * terminal. One table lists words that must give View or Print with the right printer, port and
 * quiet flag. The other lists words that must come back Incomplete with a problem text. The calls
 * share no state, so rows can be added in any order.
 */
#include "programs/p/command_line.h"

#include <gtest/gtest.h>

#include <string_view>

namespace atrel::p {
namespace {

TEST(CommandLineTest, TheWordsTheEnvironmentSends) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        Printer printer;
        Port port;
        bool quiet;
    } cases[] = {
        {{"T.tam", "vga"}, Action::View, Printer::HpLaser, Port::DiskFile, false},
        {{"T.tam", "TGA"}, Action::View, Printer::HpLaser, Port::DiskFile, false},
        {{"T.tam", "hplaser", "lpt1"}, Action::Print, Printer::HpLaser, Port::Lpt1, false},
        {{"T.tam", "epson", "com2", "P"}, Action::Print, Printer::Epson, Port::Com2, true},
        {{"T.tam", "color", "lpt2", "P"}, Action::Print, Printer::Colour, Port::Lpt2, true},
        {{"T.tam", "color"}, Action::Print, Printer::Colour, Port::DiskFile, false},  // Disk File
        {{"T.tam", "epson", "P"}, Action::Print, Printer::Epson, Port::DiskFile, true},
        {{"T.tam", "hplaser", "COM1"}, Action::Print, Printer::HpLaser, Port::Com1, false},
    };
    for (const Case& c : cases) {
        const Command command = ParseCommandLine(c.args);
        EXPECT_EQ(command.action, c.action) << c.args[1];
        EXPECT_EQ(command.file, "T.tam");
        // View rows still need a printer and a port to fill the struct, but those values are never
        // compared.
        if (c.action == Action::Print) {
            EXPECT_EQ(command.printer, c.printer) << c.args[1];
            EXPECT_EQ(command.port, c.port) << c.args.size();
        }
        EXPECT_EQ(command.quiet, c.quiet) << c.args.back();
    }
    EXPECT_EQ(ParseCommandLine({"T.tam", "ega"}).display, "ega");
}

TEST(CommandLineTest, AnythingMissingOrUnknownIsIncomplete) {
    // Besides words left out, this covers words in the wrong place: P is refused after a display
    // word, and a fifth word is refused after a full print command.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"T.tam"},
        {"", "vga"},
        {"T.tam", "svga"},
        {"T.tam", "vga", "P"},
        {"T.tam", "hplaser", "lpt3"},
        {"T.tam", "hplaser", "lpt1", "P", "extra"},
    };
    for (const auto& args : cases) {
        const Command command = ParseCommandLine(args);
        EXPECT_EQ(command.action, Action::Incomplete) << args.size();
        EXPECT_FALSE(command.problem.empty());
    }
    EXPECT_EQ(ParseCommandLine({"--help"}).action, Action::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).action, Action::Version);
}

// The usage is printed to a terminal: every line within 80 columns, so none is broken.
TEST(CommandLineTest, UsageLinesFitEightyColumns) {
    std::string_view usage = Usage();
    for (size_t start = 0; start < usage.size();) {
        size_t end = usage.find('\n', start);
        // The last line may have no newline. Without this, end + 1 would wrap from npos to 0 and
        // the loop would start over for ever.
        if (end == usage.npos) end = usage.size();
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
        start = end + 1;
    }
}

}  // namespace
}  // namespace atrel::p
