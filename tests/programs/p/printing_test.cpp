// Disk File names, queues, and lp started with its words: a script named lp in PATH records
// what it was given and answers as the test says.
#include "programs/p/printing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/scratch_directory.h"

namespace atrel::p {
namespace {

TEST(PrintingTest, DiskFileGoesBesideTheFileWithThePdfExtension) {
    // Each row is an input path and its target. a.b.tam loses only its last extension, while
    // README and .hidden have none to lose and just gain .pdf.
    const std::pair<std::string, std::string> cases[] = {
        {"/w/Temp.tam", "/w/Temp.pdf"},
        {"Temp.tam", "Temp.pdf"},
        {"/w/README", "/w/README.pdf"},
        {"/w.d/README", "/w.d/README.pdf"},  // the dot of a directory is no extension
        {"/w/.hidden", "/w/.hidden.pdf"},
        {"/w/a.b.tam", "/w/a.b.pdf"},
        {"/w/x.pdf", "/w/x.pdf.pdf"},  // never over the input itself
    };
    for (const auto& [file, target] : cases) EXPECT_EQ(DiskFileTarget(file), target) << file;
}

TEST(PrintingTest, PortsNameQueuesAndLpt1FallsBackToTheDefault) {
    std::map<std::string, std::string> env = {{"ATREL_LPT2", "office"}, {"ATREL_COM1", ""}};
    // Answers as getenv does, with a null pointer for a name that is not set, so the test never
    // touches the real environment.
    const auto lookup = [&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    // An empty queue name means the default destination, which differs from nullopt, where the
    // port has no queue. Of the ports tried here only Lpt1 falls back to it.
    EXPECT_EQ(QueueForPort(Port::Lpt1, lookup), std::optional<std::string>(""));
    EXPECT_EQ(QueueForPort(Port::Lpt2, lookup), std::optional<std::string>("office"));
    EXPECT_EQ(QueueForPort(Port::Com1, lookup), std::nullopt);  // empty: not set
    EXPECT_EQ(QueueForPort(Port::Com2, lookup), std::nullopt);
    env["ATREL_LPT1"] = "front";
    EXPECT_EQ(QueueForPort(Port::Lpt1, lookup), std::optional<std::string>("front"));
}

// PATH holds nothing but the scratch directory during a test, so a real lp can never be started.
// For the same reason the script names /bin/sh and /bin/cp by their full paths.
class FakeLpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        setenv("PATH", dir_.Path().c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    // An lp that records its words and a copy of the file it was given, then exits `code`.
    void InstallLp(int code, const std::string& message) {
        // Brackets and one line per word show where each word ends, even with blanks inside. The
        // message stands in single quotes in the script, so it must not contain one itself.
        std::ofstream lp(dir_ / "lp");
        lp << "#!/bin/sh\n"
           << "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > " << dir_ / "words"
           << "\n"
           << "for a in \"$@\"; do last=\"$a\"; done; /bin/cp \"$last\" " << dir_ / "job"
           << "\n"
           << "echo 'request id is q-1 (1 file(s))'\n"
           << "echo '" << message << "' >&2\n"
           << "exit " << code << "\n";
        // Closing writes the script out, and Linux refuses to run a file that is still open for
        // writing.
        lp.close();
        chmod((dir_ / "lp").c_str(), 0755);
    }
    // A file that was never written reads as an empty string.
    std::string Read(const std::string& name) {
        std::ifstream in(dir_ / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testing::ScratchDirectory dir_;
    std::string savedPath_;
};

TEST_F(FakeLpTest, LpGetsQueueTitleColourModeAndThePdf) {
    InstallLp(0, "");
    const std::vector<uint8_t> pdf = {'%', 'P', 'D', 'F', '-', '1'};
    // The title holds a semicolon and blanks to show that it reaches lp as one word and is not
    // read by a shell.
    const SubmitResult result = SubmitToLp(pdf, "office", "Temp; rm -rf x.tam", false);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.output, "request id is q-1 (1 file(s))");
    const std::string words = Read("words");
    // The last word is the path of the temporary copy, which differs from run to run, so the
    // comparison stops before it.
    EXPECT_EQ(words.substr(0, words.rfind("[/")),
              "[-d]\n[office]\n[-t]\n[Temp; rm -rf x.tam]\n[-o]\n[print-color-mode=monochrome]\n");
    EXPECT_EQ(Read("job"), "%PDF-1");
    // The temporary copy is gone once lp has it.
    const std::string temp = words.substr(words.rfind("[/") + 1);
    struct stat st {};
    // The recorded path still ends in a bracket and a newline; those two characters are cut off
    // before the file is looked for.
    EXPECT_NE(stat(temp.substr(0, temp.size() - 2).c_str(), &st), 0);

    InstallLp(0, "");
    ASSERT_TRUE(SubmitToLp(pdf, "", "T", true).ok);
    // A match at position 0 means that nothing, and so no -d, comes before the title.
    EXPECT_EQ(Read("words").rfind("[-t]\n[T]\n[-o]\n[print-color-mode=color]\n", 0), 0u)
        << "no -d: the default destination";
}

TEST_F(FakeLpTest, ARefusalCarriesLpsOwnWords) {
    InstallLp(1, "lp: Destination \"q\" is not accepting jobs.");
    const SubmitResult result = SubmitToLp({}, "q", "T", true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "lp: Destination \"q\" is not accepting jobs.");

    InstallLp(3, "");
    // The script still prints a bare newline to its error output here. That counts as no message,
    // so the exit code is reported instead.
    EXPECT_EQ(SubmitToLp({}, "q", "T", true).message, "lp ended with exit code 3");
}

TEST_F(FakeLpTest, NoLpIsAFailureInWords) {
    // No script was installed, so the search through PATH finds nothing to start.
    const SubmitResult result = SubmitToLp({}, "", "T", true);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("not found"), std::string::npos);
}

}  // namespace
}  // namespace atrel::p
