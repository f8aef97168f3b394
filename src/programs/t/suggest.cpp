// Pointing out likely misspellings. A word is a run of key steps of the forward reading
// (copied text and braces end it); it is doubtful when its Tamil is missing from the word
// list and one of its near spellings is there. The groups of letters that writers confuse
// are data; the output is never touched.

#include "programs/t/suggest.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "romanise/romanise.h"

// Reads romanised text again to find doubtful words and returns one remark for each. The shorter
// Suggest fetches the word list from an aspell child process and hands it to the longer one, which
// cuts the text into lines, collects the words of each and looks them up. A word the list lacks is
// varied one place at a time, and only variants found in the list reach the remark. Code points
// are used just for making variants; lookups and remarks work on UTF-8. An empty word set stands
// for a list that could not be loaded.
extern char** environ;

namespace t_exe {
namespace {

// Letters that one and the same typed key (or a careless vowel) may stand for.
constexpr std::array<std::array<char32_t, 3>, 3> kConsonantGroups = {{
    {U'ந', U'ண', U'ன'},
    {U'ல', U'ழ', U'ள'},
    {U'ர', U'ற', 0},
}};

// Short and long vowels, and the English-style ee and oo read as ஏ, ஓ for ஈ, ஊ.
struct VowelPair {
    char32_t a;
    char32_t b;
};
// Read in both directions, and a letter may stand in two pairs: ஏ yields both எ and ஈ. Signs have
// code points of their own, hence their own pairs. அ has no sign to pair with ா, so NearSpellings
// handles that case itself.
constexpr VowelPair kVowelPairs[] = {
    {U'அ', U'ஆ'},     {U'இ', U'ஈ'},     {U'உ', U'ஊ'},     {U'எ', U'ஏ'},     {U'ஒ', U'ஓ'},
    {U'ஏ', U'ஈ'},     {U'ஓ', U'ஊ'},     {0x0BBF, 0x0BC0}, {0x0BC1, 0x0BC2}, {0x0BC6, 0x0BC7},
    {0x0BCA, 0x0BCB}, {0x0BC7, 0x0BC0}, {0x0BCB, 0x0BC2},
};
constexpr char32_t kAaSign = 0x0BBE;

bool IsConsonant(char32_t cp) {
    return cp >= 0x0B95 && cp <= 0x0BB9;
}
bool IsSignOrPulli(char32_t cp) {
    return cp >= 0x0BBE && cp <= 0x0BCD;
}

// Expects well-formed UTF-8. The mask keeps the lead byte's payload, 0x0F for three bytes: E0 AE
// A8 gives 0, then 0x2E, then 0x0BA8, which is ந. The bound on i + k keeps a sequence cut short
// from reading past the end.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? b : b & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out += cp;
        i += length;
    }
    return out;
}

// Tamil letters take the three-byte branch: 0x0BBE becomes E0 AE BE.
std::string Encode(std::u32string_view text) {
    std::string out;
    for (const char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Both strings grow from the same steps, so keys is exactly what was typed for tamil; line counts
// from 1.
struct Word {
    std::string keys;
    std::string tamil;
    size_t line = 0;
};

// The words of one line of romanised text, as the forward reading sees them.
void CollectWords(std::string_view line, size_t number, romanise::Scheme scheme,
                  std::vector<Word>& words) {
    Word current;
    // Runs at each break and once more at the line's end, for a word with nothing after it. Two
    // breaks in a row add nothing, since tamil is then empty; the reset gives the moved-from word
    // a known state.
    const auto finish = [&] {
        if (!current.tamil.empty()) words.push_back(std::move(current));
        current = Word{};
    };
    for (const romanise::Step& step : romanise::Explain(line, scheme)) {
        if (step.reason == romanise::Reason::Copied || step.reason == romanise::Reason::Braces) {
            finish();
            continue;
        }
        current.keys += step.keys;
        current.tamil += step.tamil;
        current.line = number;
    }
    finish();
}

}  // namespace

// Starts aspell on every call and reads its whole dump. A failed pipe, spawn or exit all give the
// empty set.
std::unordered_set<std::string> LoadTamilWords() {
    std::unordered_set<std::string> words;
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return words;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the write end must become standard output before
    // the original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Without the encoding aspell dumps in its own 8-bit code when the locale is not UTF-8.
    std::string command[] = {"aspell", "--encoding=utf-8", "-l", "ta", "dump", "master"};
    char* argv[] = {command[0].data(),
                    command[1].data(),
                    command[2].data(),
                    command[3].data(),
                    command[4].data(),
                    command[5].data(),
                    nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "aspell", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end has to go before the reading starts, or read would never report
    // the end of the data.
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        return words;
    }
    std::string all;
    char buffer[1 << 15];
    for (;;) {
        const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        all.append(buffer, static_cast<size_t>(got));
    }
    // The pipe is drained before the wait: a child blocked on a full pipe would never exit.
    close(pipe_ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Some systems report a program that cannot be started only through the child's exit status,
    // so a good spawn result is not enough. Output from a failed run is dropped whole.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return words;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        if (end > start) words.emplace(all.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Each variant differs from the word in one place; two slips in one word are not combined. For
// நலம் there are six: ண or ன for ந, ழ or ள for ல, and ா added after ந or after ல. The ம gets none,
// as the pulli follows it.
std::vector<std::string> NearSpellings(std::string_view word) {
    const std::u32string letters = Decode(word);
    std::vector<std::string> near;
    const auto add = [&](std::u32string variant) { near.push_back(Encode(variant)); };
    for (size_t i = 0; i < letters.size(); ++i) {
        const char32_t cp = letters[i];
        for (const auto& group : kConsonantGroups) {
            if (std::find(group.begin(), group.end(), cp) == group.end()) continue;
            for (const char32_t other : group) {
                // The 0 only fills up the group of two.
                if (other == 0 || other == cp) continue;
                std::u32string variant = letters;
                variant[i] = other;
                add(variant);
            }
        }
        for (const VowelPair& pair : kVowelPairs) {
            if (cp != pair.a && cp != pair.b) continue;
            std::u32string variant = letters;
            variant[i] = cp == pair.a ? pair.b : pair.a;
            add(variant);
        }
        // The vowel a has no sign: a consonant that carries it may have meant ா, and back.
        if (IsConsonant(cp) && (i + 1 == letters.size() || !IsSignOrPulli(letters[i + 1]))) {
            std::u32string variant = letters;
            variant.insert(variant.begin() + static_cast<std::ptrdiff_t>(i) + 1, kAaSign);
            add(variant);
        }
        if (cp == kAaSign && i > 0 && IsConsonant(letters[i - 1])) {
            std::u32string variant = letters;
            variant.erase(i, 1);
            add(variant);
        }
    }
    return near;
}

std::vector<std::string> Suggest(std::string_view text, const Invocation& run) {
    const std::unordered_set<std::string> words = LoadTamilWords();
    // Without this line a missing list would look the same as a text with nothing to remark.
    if (words.empty()) {
        return {"t.exe: --suggest: the Tamil word list (aspell with aspell-ta) is not available"};
    }
    return Suggest(text, run, words);
}

std::vector<std::string> Suggest(std::string_view text, const Invocation& run,
                                 const std::unordered_set<std::string>& words) {
    if (run.reverse) return {};
    std::vector<Word> found;
    size_t number = 1;
    // No reading crosses a line end, so the text is read line by line.
    for (size_t start = 0; start <= text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        CollectWords(text.substr(start, end - start), number, run.scheme, found);
        start = end + 1;
    }
    std::vector<std::string> remarks;
    std::unordered_set<std::string> told;
    const std::string source = run.source == "-" ? "standard input" : run.source;
    for (const Word& word : found) {
        // A word missing from the list is examined only at its first occurrence, so the remark
        // gives that line and later repeats cost no new search.
        if (words.contains(word.tamil) || !told.insert(word.tamil).second) continue;
        std::vector<std::string> known;
        for (std::string& near : NearSpellings(word.tamil)) {
            // Different changes can lead to the same spelling, hence the second test; the order of
            // NearSpellings is kept.
            if (words.contains(near) &&
                std::find(known.begin(), known.end(), near) == known.end()) {
                known.push_back(std::move(near));
            }
        }
        if (known.empty()) continue;
        std::string remark = "t.exe: " + source + ":" + std::to_string(word.line) + ": \"" +
                             word.keys + "\" reads " + word.tamil + ", which the word list lacks;";
        for (size_t k = 0; k < known.size(); ++k) {
            // Gives each spelling with its romanisation in the run's own scheme, joined as:
            // perhaps X (x) or Y (y).
            remark += (k == 0 ? " perhaps " : " or ") + known[k] + " (" +
                      romanise::ToRoman(known[k], run.scheme) + ")";
        }
        remarks.push_back(std::move(remark));
    }
    return remarks;
}

}  // namespace t_exe
