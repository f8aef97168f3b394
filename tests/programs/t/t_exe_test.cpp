// t.exe as the environment and a shell user start it: the built binary run with words,
// ATREL_SCHEME and standard input, checked by exit code, standard error and DEST, which a
// failed run must leave exactly as it was, with no temporary file beside it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/scratch_directory.h"
#include "romanise/romanise.h"
#include "support/signal_during_write.h"

namespace {

using atrel::testing::ScratchDirectory;

// Runs the built program as a child process and compares what it leaves behind with fixed
// expectations. A test fills a ScratchDirectory, describes the run in a Start and passes both to
// RunT, which forks, points the three standard streams at files, waits, and returns a Ran. Sources
// must be in place before RunT is called, and relative names among the words resolve in the
// scratch directory, because the child changes into it before the program starts. The runner's own
// files have names beginning with .std, which is how FilesIn keeps them out of its listing.
struct Ran {
    int code = -1;
    std::string out;
    std::string err;
};

struct Start {
    std::vector<std::string> args = {};
    std::vector<std::string> env = {};  // beside PATH
    std::string input = {};             // standard input
    std::string stdout_path = {};       // empty: a file of the scratch directory
    rlim_t address_space = 0;           // a limit for the run, 0: none
    std::string stdin_path = {};        // instead of `input`: this file
    bool append_stdout = false;         // stdout_path opened for appending (>>), not emptied
    rlim_t file_size = 0;               // a limit on the files the run writes, 0: none
};

Ran RunT(const ScratchDirectory& dir, const Start& start,
         const std::string& program = ATREL_T_EXE) {
    const std::string in =
        start.stdin_path.empty() ? dir.WriteFile(".stdin", start.input) : start.stdin_path;
    const std::string out = start.stdout_path.empty() ? dir / ".stdout" : start.stdout_path;
    const std::string err = dir / ".stderr";
    std::vector<std::string> words = {program};
    words.insert(words.end(), start.args.begin(), start.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
    env.insert(env.end(), start.env.begin(), start.env.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Ran ran;
    const pid_t child = fork();
    if (child == 0) {
        if (start.address_space != 0) {
            const rlimit limit{start.address_space, start.address_space};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (start.file_size != 0) {
            const rlimit limit{start.file_size, start.file_size};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const int fd_in = open(in.c_str(), O_RDONLY);
        const int fd_out = open(
            out.c_str(), O_WRONLY | O_CREAT | (start.append_stdout ? O_APPEND : O_TRUNC), 0644);
        const int fd_err = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (dup2(fd_in, 0) < 0 || dup2(fd_out, 1) < 0 || dup2(fd_err, 2) < 0) _exit(126);
        if (chdir(dir.Path().c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (start.stdout_path.empty()) ran.out = dir.ReadFile(".stdout");
    ran.err = dir.ReadFile(".stderr");
    return ran;
}

// The files of the directory other than the runner's own.
std::vector<std::string> FilesIn(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        const std::string name = entry.path().filename();
        if (!name.starts_with(".std")) names.push_back(name);
    }
    // directory_iterator gives entries in no set order, so they are sorted to compare equal with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// The first newline must also be the last character: "a\n" passes, while "a\nb\n" fails because
// its first newline is at 1 and not at 3. Text without a final newline fails too.
bool IsOneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST(TExe, ConvertsFilesAndFilters) {
    struct Case {
        const char* what;
        Start start;
        std::string source;  // written to in.txt when not empty
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"code page 437 and CR LF kept",
         {{"in.txt", "out.tam"}},
         "n^aan \x82\x94 {Atrel}\r\nvaNakkam\r\n",
         "நான் éö Atrel\r\nவணக்கம்\r\n"},
        {"UTF-8 read as UTF-8", {{"in.txt", "out.tam"}}, "n^aan — © ௧\r\n", "நான் — © ௧\r\n"},
        {"the encoding forced",
         {{"--input-encoding", "cp437", "in.txt", "out.tam"}},
         "\xC3\xA9",
         "├⌐"},
        {"P changes nothing but the talk", {{"in.txt", "out.tam", "P"}}, "thamizh", "தமிழ்"},
        {"an empty file gives an empty file", {{"in.txt", "out.tam"}}, "", ""},
        {"ISO by option", {{"--scheme", "iso", "in.txt", "out.tam"}}, "tamiḻ\n", "தமிழ்\n"},
        {"ISO by ATREL_SCHEME", {{"in.txt", "out.tam"}, {"ATREL_SCHEME=iso"}}, "nāṉ", "நான்"},
        {"the option before the setting",
         {{"--scheme=default", "in.txt", "out.tam"}, {"ATREL_SCHEME=iso"}},
         "naan",
         "நான்"},
        {"an empty setting is the default", {{"in.txt", "out.tam"}, {"ATREL_SCHEME="}}, "q", "ஃ"},
        {"reverse reads UTF-8", {{"--reverse", "in.txt", "out.tam"}}, "நான் é\r\n", "n^aan é\r\n"},
        {"reverse to ISO", {{"--reverse", "--scheme", "iso", "in.txt", "out.tam"}}, "கஇ", "ka:i"},
        // A stray byte (Latin-1, a surrogate, a cut sequence) becomes U+FFFD, never DEST's.
        {"ISO input that is not UTF-8",
         {{"--scheme", "iso", "in.txt", "out.tam"}},
         "ka\xE9 ta\xED\xA0\x80\n",
         "க\uFFFD த\uFFFD\uFFFD\uFFFD\n"},
        {"reverse input that is not UTF-8",
         {{"--reverse", "in.txt", "out.tam"}},
         "நான்\xFF\xE0\xAE\r\n",
         "n^aan\uFFFD\uFFFD\uFFFD\r\n"},
        {"ISO keeps a byte order mark",
         {{"--scheme", "iso", "in.txt", "out.tam"}},
         "\xEF\xBB\xBFka",
         "\xEF\xBB\xBFக"},
        {"informal by option, code page 437 and CR LF kept",
         {{"--scheme", "informal", "in.txt", "out.tam"}},
         "vanakkam \x82 {Atrel}\r\ntamizh\r\n",
         "வணக்கம் é Atrel\r\nதமிழ்\r\n"},
        {"informal by ATREL_SCHEME",
         {{"in.txt", "out.tam"}, {"ATREL_SCHEME=informal"}},
         "nanri",
         "நன்றி"},
        {"informal reverse is the strict spelling",
         {{"--reverse", "--scheme=informal", "in.txt", "out.tam"}},
         "நான்",
         "n^aan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir;
        dir.WriteFile("in.txt", c.source);
        const Ran ran = RunT(dir, c.start);
        EXPECT_EQ(ran.code, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        EXPECT_EQ(dir.ReadFile("out.tam"), c.expected);
        EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"in.txt", "out.tam"}));
    }
}

// The second run feeds the Tamil of the first back through --reverse and must give the starting
// text.
TEST(TExe, FilterReadsStandardInputAndWritesStandardOutput) {
    ScratchDirectory dir;
    Ran ran = RunT(dir, {{"-", "-"}, {}, "engkaL uur\n"});
    EXPECT_EQ(ran.code, 0);
    EXPECT_EQ(ran.out, "எங்கள் ஊர்\n");
    ran = RunT(dir, {{"--reverse", "-", "-"}, {}, "எங்கள் ஊர்\n"});
    EXPECT_EQ(ran.out, "engkaL uur\n");
}

// t.exe reads a piece at a time; a text of many pieces, with lines longer than a piece,
// reads as the engine reads it whole.
TEST(TExe, LongTextReadsAsAWhole) {
    // Each repeat adds 31 bytes, so 33826 of them are needed to pass 1 MiB. As 31 shares no factor
    // with a power of two, boundaries of pieces of such a size would fall at shifting places in
    // the line.
    std::string text;
    while (text.size() < (1 << 20)) text += "n^aan {Atrel} ingE vandhEn_a\r\n\x82";
    // One line of 400000 letters, then a last word with no line end after it.
    text += std::string(400000, 'k') + "\nendru";
    std::string decoded;
    // ToTamil takes UTF-8, so the one byte outside ASCII is decoded here by hand before the
    // expected text is made.
    for (const char c : text) decoded += c == '\x82' ? std::string("é") : std::string(1, c);
    const std::string expected = romanise::ToTamil(decoded, romanise::Scheme::Default);
    ScratchDirectory dir;
    dir.WriteFile("in.txt", text);
    Ran ran = RunT(dir, {{"in.txt", "out.tam"}});
    EXPECT_EQ(ran.code, 0) << ran.err;
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of text.
    EXPECT_TRUE(dir.ReadFile("out.tam") == expected);
    ran = RunT(dir, {{"-", "-"}, {}, text});
    EXPECT_TRUE(ran.out == expected);
}

TEST(TExe, HelpAndVersion) {
    ScratchDirectory dir;
    for (const char* option : {"--help", "--version"}) {
        const Ran ran = RunT(dir, {{option}});
        EXPECT_EQ(ran.code, 0) << option;
        EXPECT_NE(ran.out.find("t.exe"), std::string::npos) << option;
        EXPECT_EQ(ran.err, "") << option;
    }
}

// Every failure: its exit code, one line on standard error naming the file (nothing with
// P), and DEST as it was, with nothing left beside it.
TEST(TExe, FailuresLeaveDestUntouched) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> env;
        int code;
        std::string named;  // what the line on standard error must name
    };
    const std::vector<Case> cases = {
        {"no words", {}, {}, 2, "incomplete command line"},
        {"no DEST", {"in.txt"}, {}, 2, "incomplete command line"},
        {"a fourth word", {"in.txt", "out.tam", "P", "x"}, {}, 2, "incomplete command line"},
        {"a third word that is not P", {"in.txt", "out.tam", "Q"}, {}, 2, "Q"},
        {"an unknown option", {"--fast", "in.txt", "out.tam"}, {}, 2, "--fast"},
        {"an unknown scheme", {"--scheme", "latin", "in.txt", "out.tam"}, {}, 2, "latin"},
        {"--scheme without a name", {"--scheme"}, {}, 2, "--scheme"},
        {"an unknown input encoding",
         {"--input-encoding=latin1", "in.txt", "out.tam"},
         {},
         2,
         "latin1"},
        {"--input-encoding without a name", {"--input-encoding"}, {}, 2, "--input-encoding"},
        {"an unknown setting", {"in.txt", "out.tam"}, {"ATREL_SCHEME=ascii"}, 2, "ATREL_SCHEME"},
        {"a missing SOURCE", {"missing.txt", "out.tam"}, {}, 3, "missing.txt"},
        {"SOURCE a directory", {"sub", "out.tam"}, {}, 3, "sub"},
        {"DEST a directory", {"in.txt", "sub"}, {}, 5, "sub"},
        {"DEST in a missing directory", {"in.txt", "none/out.tam"}, {}, 5, "none/out.tam"},
        {"DEST is SOURCE", {"out.tam", "out.tam"}, {}, 5, "out.tam"},
        {"DEST is SOURCE by another name", {"out.tam", "./sub/../out.tam"}, {}, 5, "out.tam"},
    };
    for (const Case& c : cases) {
        for (const bool quiet : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (quiet ? " with P" : ""));
            ScratchDirectory dir;
            dir.WriteFile("in.txt", "vanakkam");
            dir.WriteFile("out.tam", "old contents");
            dir.MakeDirectory("sub");
            std::vector<std::string> args = c.args;
            if (quiet && args.size() == 2) args.push_back("P");
            if (quiet && args.size() != 3) continue;
            const Ran ran = RunT(dir, {args, c.env});
            EXPECT_EQ(ran.code, c.code);
            if (quiet && args.back() == "P") {
                EXPECT_EQ(ran.err, "");
            } else {
                EXPECT_TRUE(IsOneLine(ran.err)) << ran.err;
                EXPECT_NE(ran.err.find(c.named), std::string::npos) << ran.err;
            }
            EXPECT_EQ(dir.ReadFile("out.tam"), "old contents");
            EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"in.txt", "out.tam", "sub"}));
        }
    }
}

// A device as DEST is written as it stands, not replaced: /dev/null takes everything,
// /dev/full fails as a write error.
TEST(TExe, DeviceDestIsWrittenInPlace) {
    ScratchDirectory dir;
    dir.WriteFile("in.txt", "vanakkam");
    Ran ran = RunT(dir, {{"in.txt", "/dev/null"}});
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    // /dev/full opens normally and then refuses writes as a full disk does.
    ran = RunT(dir, {{"in.txt", "/dev/full"}});
    EXPECT_EQ(ran.code, 5);
    EXPECT_NE(ran.err.find("/dev/full"), std::string::npos) << ran.err;
}

// `t.exe f.txt - >> f.txt` would read its own output for ever: standard output that is
// SOURCE's file is refused like a DEST that is SOURCE, and the file is left as it was.
TEST(TExe, StandardOutputThatIsSourceIsRefused) {
    ScratchDirectory dir;
    const std::string source = dir.WriteFile("f.txt", "vanakkam\n");
    for (const bool from_stdin : {false, true}) {
        SCOPED_TRACE(from_stdin ? "t.exe - - < f.txt >> f.txt" : "t.exe f.txt - >> f.txt");
        Start start{{from_stdin ? "-" : "f.txt", "-"}};
        start.stdout_path = source;
        start.append_stdout = true;
        start.file_size = 1 << 20;  // a run that reads its own output ends at the limit
        if (from_stdin) start.stdin_path = source;
        const Ran ran = RunT(dir, start);
        EXPECT_EQ(ran.code, 5);
        EXPECT_NE(ran.err.find("standard output"), std::string::npos) << ran.err;
        EXPECT_EQ(dir.ReadFile("f.txt"), "vanakkam\n");
    }
    // Another file on standard output is the ordinary filter.
    Start start{{"f.txt", "-"}};
    start.stdout_path = dir.WriteFile("g.txt", "");
    start.append_stdout = true;
    EXPECT_EQ(RunT(dir, start).code, 0);
    EXPECT_EQ(dir.ReadFile("g.txt"), "வனக்கம்\n");
}

// The tools store no path, so the editor's 255-byte limit does not bind them: SOURCE and
// DEST as long as the host takes.
TEST(TExe, PathsLongerThanTheEditorsLimit) {
    ScratchDirectory dir;
    const std::string deep = std::string(200, 'd') + "/" + std::string(120, 'e');
    dir.MakeDirectory(deep);
    const std::string source = deep + "/in.txt";
    const std::string dest = deep + "/out.tam";
    ASSERT_GT(dest.size(), 255u);
    dir.WriteFile(source, "thamizh\r\n");
    const Ran ran = RunT(dir, {{source, dest}});
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(dir.ReadFile(dest), "தமிழ்\r\n");
    EXPECT_EQ(FilesIn(dir / deep), (std::vector<std::string>{"in.txt", "out.tam"}));
}

// SIGTERM, SIGINT or SIGHUP while DEST is being written ends t.exe by that signal, with no
// temporary file left beside DEST and DEST as it was. The run is stopped while its temporary
// file is there, so that the signal surely comes during the write.
TEST(TExe, ASignalDuringTheWriteLeavesNoTemporaryFile) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        ScratchDirectory dir;
        dir.WriteFile("in.txt", std::string(24 << 20, 'k'));  // 144 MB of Tamil to write
        bool caught = false;
        for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
            dir.WriteFile("out.tam", "old contents");
            const std::optional<int> status = atrel::testing::SignalDuringWrite(
                dir,
                [&] {
                    if (chdir(dir.Path().c_str()) != 0) _exit(126);
                    execl(ATREL_T_EXE, "t.exe", "in.txt", "out.tam", static_cast<char*>(nullptr));
                },
                sig);
            if (!status) continue;  // the write was not caught under way: try again
            caught = true;
            EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == sig) << "status " << *status;
            EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"in.txt", "out.tam"}));
            EXPECT_EQ(dir.ReadFile("out.tam"), "old contents");
        }
        EXPECT_TRUE(caught) << "the write was never caught under way";
    }
}

// A DEST past the file-size limit is a write error like any other, not a death by SIGXFSZ.
TEST(TExe, ADestPastTheFileSizeLimitIsAWriteError) {
    ScratchDirectory dir;
    dir.WriteFile("in.txt", std::string(400000, 'k'));  // 2.4 MB of Tamil
    dir.WriteFile("out.tam", "old contents");
    Start start{{"in.txt", "out.tam"}};
    start.file_size = 1 << 20;
    const Ran ran = RunT(dir, start);
    EXPECT_EQ(ran.code, 5);
    EXPECT_NE(ran.err.find("out.tam"), std::string::npos) << ran.err;
    EXPECT_EQ(dir.ReadFile("out.tam"), "old contents");
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"in.txt", "out.tam"}));
}

TEST(TExe, StandardOutputThatCannotBeWrittenIsAWriteError) {
    ScratchDirectory dir;
    const Ran ran = RunT(dir, {{"-", "-"}, {}, "ka", "/dev/full"});
    EXPECT_EQ(ran.code, 5);
    EXPECT_NE(ran.err.find("standard output"), std::string::npos) << ran.err;
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__has_feature)
#define ATREL_LIMITS_MEMORY 1
#elif defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define ATREL_LIMITS_MEMORY 1
#endif
#endif

#ifdef ATREL_LIMITS_MEMORY
TEST(TExe, RunningOutOfMemoryIsExitCodeFour) {
    ScratchDirectory dir;
    dir.WriteFile("in.txt", std::string(48 << 20, 'k'));
    dir.WriteFile("out.tam", "old contents");
    const Ran ran = RunT(dir, {{"in.txt", "out.tam"}, {}, "", "", rlim_t{96} << 20});
    EXPECT_EQ(ran.code, 4) << ran.err;
    EXPECT_NE(ran.err.find("memory"), std::string::npos) << ran.err;
    EXPECT_EQ(dir.ReadFile("out.tam"), "old contents");
}

TEST(TExe, NoMemoryForTheInformalModelIsExitCodeFour) {
    ScratchDirectory dir;
    dir.WriteFile("in.txt", "vanakkam");
    dir.WriteFile("out.tam", "old contents");
    // Room for the program, not for its model and word list.
    const Ran ran =
        RunT(dir, {{"--scheme", "informal", "in.txt", "out.tam"}, {}, "", "", rlim_t{28} << 20});
    EXPECT_EQ(ran.code, 4) << ran.err;
    EXPECT_NE(ran.err.find("memory"), std::string::npos) << ran.err;
    EXPECT_EQ(dir.ReadFile("out.tam"), "old contents");
}
#endif

TEST(TExe, InformalWithoutItsModelIsAnInputNotFound) {
    ScratchDirectory dir;
    // t.exe copied where no informal.model lies beside it nor in ../share/atrel/.
    const std::string copy = dir / "t.exe";
    std::filesystem::copy_file(ATREL_T_EXE, copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    dir.WriteFile("in.txt", "vanakkam");
    dir.WriteFile("out.tam", "old contents");
    Start start{{"--scheme", "informal", "in.txt", "out.tam"}};
    Ran ran = RunT(dir, start, copy);
    EXPECT_EQ(ran.code, 3) << ran.err;
    EXPECT_NE(ran.err.find("informal.model"), std::string::npos) << ran.err;
    EXPECT_EQ(dir.ReadFile("out.tam"), "old contents");
    // The strict schemes need no model.
    ran = RunT(dir, {{"in.txt", "out.tam"}}, copy);
    EXPECT_EQ(ran.code, 0) << ran.err;
}

TEST(TExe, SuggestNamesDoubtfulWordsAndLeavesDestAlone) {
    ScratchDirectory dir;
    dir.WriteFile("in.txt", "n^aan\r\nvanakkam solkiReen\r\n");
    // This run without the option gives the reference that the --suggest output must equal byte
    // for byte.
    Ran ran = RunT(dir, {{"in.txt", "plain.tam"}});
    ASSERT_EQ(ran.code, 0);
    ran = RunT(dir, {{"--suggest", "in.txt", "out.tam"}});
    EXPECT_EQ(ran.code, 0);
    EXPECT_EQ(dir.ReadFile("out.tam"), dir.ReadFile("plain.tam"));
    EXPECT_NE(ran.err.find("in.txt:2: \"vanakkam\""), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("வணக்கம் (vaNakkam)"), std::string::npos) << ran.err;
    EXPECT_EQ(ran.err.find("n^aan"), std::string::npos) << ran.err;
    ran = RunT(dir, {{"--suggest", "in.txt", "out.tam", "P"}});
    EXPECT_EQ(ran.code, 0);
    EXPECT_EQ(ran.err, "");
}

}  // namespace
