// Tool command lines as one table per concern: the argument strings byte for byte, the
// argument words, and the transliterated file's name.

#include "tools/tool_command_line.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/scoped_variable.h"
#include "platform/scratch_directory.h"
#include "platform/stand_in_settings.h"
#include "program/commands.h"
#include "program/shell_options.h"

namespace atrel {
namespace {

// "{d}" in a text stands for the scratch directory (which ends with '/').
std::string Expand(std::string text, const std::string& directory) {
    for (size_t at = text.find("{d}"); at != std::string::npos; at = text.find("{d}", at)) {
        text.replace(at, 3, directory);
        // The search resumes after the inserted path, so a directory that itself held "{d}" would
        // not be expanded again. With "/s/", "{d}a {d}b" becomes "/s/a {d}b", the search goes on
        // from 3 and the result is "/s/a /s/b".
        at += directory.size();
    }
    return text;
}

// One row: what to set, what to run, and the three results to expect. setUp changes only what
// differs from Baseline, and {} leaves it as it is; file, arguments and words are written with
// "{d}" and expanded by Check.
struct Case {
    const char* name;
    std::function<void(ShellOptions&, StandInSettings&)> setUp;
    uint16_t command;
    std::string file;  // SourceFile for 101-103, the picked file for 104-105
    std::string program;
    std::string arguments;
    std::vector<std::string> words;  // after the program name
};

class ToolCommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only these three are made here. Rows that name "{d}nowhere/" or "{d}gone/" count on
        // those directories being absent.
        scratch_.MakeDirectory("docs");
        scratch_.MakeDirectory("out");
        scratch_.MakeDirectory("work");
    }
    void TearDown() override { SetStandInSettings(StandInSettings{}); }

    // The worked example's settings: Display Auto on a VGA machine, HP Laser on LPT1,
    // extension tam, Permanent, no working directory.
    static void Baseline(ShellOptions& o, StandInSettings& s) {
        o = DefaultOptions("/e/tools/");
        o.TransliteratedFileMode = FileModePermanent;
        o.WorkingDirectory = "";
        s = StandInSettings{};
        s.adapter = Adapter::Vga;
    }

    void Check(const Case& c) {
        SCOPED_TRACE(c.name);
        ShellOptions options;
        StandInSettings settings;
        Baseline(options, settings);
        if (c.setUp) c.setUp(options, settings);
        // Directories in the settings may name the scratch directory too.
        options.WorkingDirectory = Expand(options.WorkingDirectory, scratch_.Path());
        // BuildToolCommandLine is given only the command and the run, so the options and the
        // adapter reach it through these program-wide records, which must be set before the call.
        ShellOptionsRecord() = options;
        SetStandInSettings(settings);

        ToolRun run;
        // For the two disk-file commands Arguments is both input and result: it goes in as the
        // picked path, ".../out/A.TAM", and comes out as ".../out/A.TAM vga" for the viewer. The
        // other commands start from SourceFile and get their program name from the call.
        if (c.command == cmViewDiskFile || c.command == cmPrintDiskFile) {
            run.Arguments = Expand(c.file, scratch_.Path());
            run.ProgramName = "p.exe";  // as the disk-file dialog sets it
        } else {
            run.SourceFile = Expand(c.file, scratch_.Path());
        }
        BuildToolCommandLine(c.command, run);
        EXPECT_EQ(run.ProgramName, c.program);
        EXPECT_EQ(run.Arguments, Expand(c.arguments, scratch_.Path()));
        // The program name leads the list. The words are compared apart from the string because
        // the string keeps doubled or trailing spaces, as in "LETTER.tam  hplaser ", where the
        // list has no empty word.
        std::vector<std::string> words = {c.program};
        for (const std::string& w : c.words) words.push_back(Expand(w, scratch_.Path()));
        EXPECT_EQ(ToolArgumentWords(c.command, run), words);
    }

    // Declared before cache_, whose initializer uses its path; members are built in this order.
    testing::ScratchDirectory scratch_;
    // The user's cache folder, where output goes that has no existing directory.
    testing::ScopedVariable cache_{"XDG_CACHE_HOME", scratch_ / "cache"};
};

// These are built before any test has a scratch directory, so they carry the placeholder until
// Check expands it.
const std::string Letter = "{d}docs/LETTER.TXT";
const std::string LetterTam = "{d}docs/LETTER.tam";
const std::string Picked = "{d}out/A.TAM";

TEST_F(ToolCommandLine, BuildsEveryCommandLineByteForByte) {
    // Each helper returns a setUp for one setting and captures the value by copy, since the setUp
    // runs later, after the helper has returned.
    auto port = [](uint16_t p) {
        return [p](ShellOptions& o, StandInSettings&) { o.OutputPort = p; };
    };
    auto display = [](uint16_t d) {
        return [d](ShellOptions& o, StandInSettings&) { o.Display = d; };
    };
    auto adapter = [](Adapter a) {
        return [a](ShellOptions&, StandInSettings& s) { s.adapter = a; };
    };
    // clang-format off
    const Case cases[] = {
        // The worked example.
        {"101", {}, cmTransliterate, Letter, "t.exe", Letter + " " + LetterTam + " P",
         {Letter, LetterTam, "P"}},
        {"102", {}, cmViewFile, Letter, "p.exe", LetterTam + " vga", {LetterTam, "vga"}},
        {"103", {}, cmPrintFile, Letter, "p.exe", LetterTam + "  hplaser lpt1",
         {LetterTam, "hplaser", "lpt1"}},
        {"104", {}, cmViewDiskFile, Picked, "p.exe", Picked + " vga", {Picked, "vga"}},
        {"105", {}, cmPrintDiskFile, Picked, "p.exe", Picked + "  hplaser lpt1 P",
         {Picked, "hplaser", "lpt1", "P"}},
        {"106", {}, cmLearn, "", "Learn.exe", "vga", {"vga"}},
        // Port Disk File passes no port word.
        {"103 to a disk file", port(PortDiskFile), cmPrintFile, Letter, "p.exe",
         LetterTam + "  hplaser ", {LetterTam, "hplaser"}},
        {"105 to a disk file", port(PortDiskFile), cmPrintDiskFile, Picked, "p.exe",
         Picked + "  hplaser  P", {Picked, "hplaser", "P"}},
        {"dot matrix on COM2",
         [](ShellOptions& o, StandInSettings&) {
             o.Printer = PrinterDotMatrix;
             o.OutputPort = PortCom2;
         },
         cmPrintFile, Letter, "p.exe", LetterTam + "  epson com2", {LetterTam, "epson", "com2"}},
        // Display words, chosen and detected.
        {"LCD", display(DisplayLcd), cmViewFile, Letter, "p.exe", LetterTam + " tga",
         {LetterTam, "tga"}},
        {"HGA chosen", display(DisplayHga), cmLearn, "", "Learn.exe", "hga", {"hga"}},
        {"auto on egamono", adapter(Adapter::EgaMono), cmLearn, "", "Learn.exe", "tga", {"tga"}},
        {"auto on ega64", adapter(Adapter::Ega64), cmLearn, "", "Learn.exe", "ega", {"ega"}},
        {"auto on ega", adapter(Adapter::Ega), cmLearn, "", "Learn.exe", "ega", {"ega"}},
        {"auto on hercules", adapter(Adapter::Hercules), cmLearn, "", "Learn.exe", "hga", {"hga"}},
        {"auto on cga", adapter(Adapter::Cga), cmLearn, "", "Learn.exe", "cga", {"cga"}},
        {"auto without graphics", adapter(Adapter::Mono), cmLearn, "", "Learn.exe", "vga",
         {"vga"}},
        // Values only a damaged file holds: the field's default.
        {"display out of range is Auto",
         [](ShellOptions& o, StandInSettings& s) {
             // With the adapter moved off the baseline's VGA, "cga" shows that 9 leads to
             // detection; "vga" could also have come from a fixed fallback.
             o.Display = 9;
             s.adapter = Adapter::Cga;
         },
         cmLearn, "", "Learn.exe", "cga", {"cga"}},
        {"printer and port out of range",
         [](ShellOptions& o, StandInSettings&) {
             o.Printer = 7;
             o.OutputPort = 9;
         },
         cmPrintFile, Letter, "p.exe", LetterTam + "  hplaser lpt1",
         {LetterTam, "hplaser", "lpt1"}},
    };
    // clang-format on
    for (const Case& c : cases) Check(c);
}

// The rows settle two choices. The base name is the source's, cut at its last dot, or Temp in
// temporary mode. The directory is the source's own when no working directory is set, else the
// working directory; if the one chosen does not exist or lacks its final '/', the user's cache is
// used. So "{d}work" ends in "{d}cache/atrel/" although that directory exists, while a bare source
// stays bare.
TEST_F(ToolCommandLine, NamesTheTransliteratedFile) {
    auto working = [](const char* directory, uint16_t mode) {
        // The pointer is captured, not the text; the rows pass string literals, which last as long
        // as the program.
        return [directory, mode](ShellOptions& o, StandInSettings&) {
            o.WorkingDirectory = directory;
            o.TransliteratedFileMode = mode;
        };
    };
    auto extension = [](const char* e) {
        return [e](ShellOptions& o, StandInSettings&) { o.TransliterationExtension = e; };
    };
    // clang-format off
    const Case cases[] = {
        {"empty extension gives tam", extension(""), cmViewFile, Letter, "p.exe",
         LetterTam + " vga", {LetterTam, "vga"}},
        {"the extension as stored", extension("XyZ"), cmViewFile, Letter, "p.exe",
         "{d}docs/LETTER.XyZ vga", {"{d}docs/LETTER.XyZ", "vga"}},
        {"temporary without working directory", working("", FileModeTemporary), cmViewFile,
         Letter, "p.exe", "{d}docs/Temp.tam vga", {"{d}docs/Temp.tam", "vga"}},
        {"temporary in the working directory", working("{d}work/", FileModeTemporary),
         cmViewFile, Letter, "p.exe", "{d}work/Temp.tam vga", {"{d}work/Temp.tam", "vga"}},
        {"permanent in the working directory", working("{d}work/", FileModePermanent),
         cmViewFile, Letter, "p.exe", "{d}work/LETTER.tam vga", {"{d}work/LETTER.tam", "vga"}},
        {"missing working directory: the user's cache", working("{d}nowhere/", FileModePermanent),
         cmViewFile, Letter, "p.exe", "{d}cache/atrel/LETTER.tam vga",
         {"{d}cache/atrel/LETTER.tam", "vga"}},
        {"working directory without its slash: the user's cache",
         working("{d}work", FileModePermanent), cmViewFile, Letter, "p.exe",
         "{d}cache/atrel/LETTER.tam vga", {"{d}cache/atrel/LETTER.tam", "vga"}},
        {"missing working directory, temporary", working("{d}nowhere/", FileModeTemporary),
         cmViewFile, Letter, "p.exe", "{d}cache/atrel/Temp.tam vga",
         {"{d}cache/atrel/Temp.tam", "vga"}},
        {"source without extension", {}, cmViewFile, "{d}docs/README", "p.exe",
         "{d}docs/README.tam vga", {"{d}docs/README.tam", "vga"}},
        {"only the last dot starts the extension", {}, cmViewFile, "{d}docs/a.b.txt", "p.exe",
         "{d}docs/a.b.tam vga", {"{d}docs/a.b.tam", "vga"}},
        {"a source in a missing directory", {}, cmViewFile, "{d}gone/LETTER.TXT", "p.exe",
         "{d}cache/atrel/LETTER.tam vga", {"{d}cache/atrel/LETTER.tam", "vga"}},
        {"a bare source", {}, cmViewFile, "LETTER.TXT", "p.exe", "LETTER.tam vga",
         {"LETTER.tam", "vga"}},
    };
    // clang-format on
    for (const Case& c : cases) Check(c);
}

TEST_F(ToolCommandLine, TheArgumentStringIsCutAt255BytesButTheWordsAreNot) {
    // The directory part is 5 + 100 + 1 + 100 + 1 = 207 bytes and the file name 10. With a scratch
    // path of L bytes each full name has L + 217, and the joined string 2 * (L + 217) + 3 = 2L +
    // 437.
    std::string deep = "docs/" + std::string(100, 'l') + "/" + std::string(100, 'm') + "/";
    scratch_.MakeDirectory(deep);
    std::string source = scratch_.Path() + deep + "LETTER.TXT";
    std::string output = scratch_.Path() + deep + "LETTER.tam";
    // Each name alone must fit in 255 bytes, so that the cut comes from joining them; this holds
    // up to a scratch path of 38 bytes.
    ASSERT_LE(output.size(), 255u);
    std::string full = source + " " + output + " P";
    ASSERT_GT(full.size(), 255u);

    ShellOptions options;
    StandInSettings settings;
    Baseline(options, settings);
    ShellOptionsRecord() = options;
    SetStandInSettings(settings);
    ToolRun run;
    run.SourceFile = source;
    BuildToolCommandLine(cmTransliterate, run);
    // The cut removes at least the end of the output name and the P, while the words below still
    // hold both whole: they cannot come from splitting this string.
    EXPECT_EQ(run.Arguments, full.substr(0, 255));
    EXPECT_EQ(run.TransliteratedFile, output);
    EXPECT_EQ(ToolArgumentWords(cmTransliterate, run),
              (std::vector<std::string>{"t.exe", source, output, "P"}));
}

TEST_F(ToolCommandLine, WithoutAnyCacheFolderTheNameIsBare) {
    // This hides the fixture's cache folder for the test. HOME must go as well, because the XDG
    // default for the cache lies under it.
    testing::ScopedVariable noCache("XDG_CACHE_HOME", std::nullopt);
    testing::ScopedVariable noHome("HOME", std::nullopt);
    // The source's own directory exists, yet it is not used once a working directory is set: the
    // result is LETTER.tam with no directory.
    Check({"no directory at all: bare name",
           [](ShellOptions& o, StandInSettings&) { o.WorkingDirectory = "{d}nowhere/"; },
           cmViewFile, Letter, "p.exe", "LETTER.tam vga", {"LETTER.tam", "vga"}});
}

}  // namespace
}  // namespace atrel
