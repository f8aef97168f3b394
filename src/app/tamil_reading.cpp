// The shell's Tamil reading of the editor's text, through the romanisation engine. Invariant:
// the editor's bytes are read as code page 437 and nothing here changes them; a candidate is
// only ever offered as Tamil, whose strict spelling the caller puts into the text.

#include "app/tamil_reading.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>

#include "framework/terminal/cp437.h"
#include "romanise/informal.h"
#include "romanise/romanise.h"

extern char** environ;

namespace atrel {

namespace {

const std::unordered_set<std::string>* testWords = nullptr;
std::string testModel;

// The informal reader, opened the first time it is asked for; nullptr without its model.
struct InformalState {
    bool tried = false;
    std::unique_ptr<romanise::InformalReader> reader;
};
InformalState& Informal() {
    static InformalState state;
    return state;
}
romanise::InformalReader* InformalReader() {
    InformalState& state = Informal();
    if (!state.tried) {
        state.tried = true;
        std::string problem;
        state.reader = testModel.empty()
                           ? romanise::InformalReader::OpenInstalled(problem)
                           : romanise::InformalReader::Open(testModel, problem);
    }
    return state.reader.get();
}

// A romanised word the informal reader takes: ASCII letters and `_` (a `^` is a strict key,
// typed on purpose).
bool InformalWord(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    });
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) out += NextCodePoint(s, i);
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) cp437::AppendUtf8(out, cp);
    return out;
}

// aspell's dump of its Tamil master list, one word a line; nothing when it cannot run.
std::string DumpAspell() {
    int ends[2];
    if (pipe(ends) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A fixed command line, no shell: the encoding is asked for, since without it aspell
    // dumps in an 8-bit code of its own when the locale is not UTF-8.
    std::string words[] = {"aspell", "--encoding=utf-8", "-l", "ta", "dump", "master"};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(),
                    words[4].data(), words[5].data(), nullptr};
    // The child starts with every signal at its default and none blocked, whatever the
    // program itself holds off.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, every;
    sigemptyset(&none);
    sigfillset(&every);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &every);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "aspell", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return {};
    }
    std::string all;
    char buffer[1 << 15];
    for (;;) {
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        all.append(buffer, static_cast<size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return all;
}

bool IsConsonant(char32_t c) {
    return c >= 0x0B95 && c <= 0x0BB9;
}

// Letters one typed key, or a careless vowel, may stand for: each row is one group.
const std::u32string_view kGroups[] = {
    U"நணன", U"லழள", U"ரற", U"அஆ", U"இஈ", U"உஊ", U"எஏ", U"ஒஓ",
    U"\u0BBF\u0BC0", U"\u0BC1\u0BC2", U"\u0BC6\u0BC7", U"\u0BCA\u0BCB",
};
constexpr char32_t kAaSign = 0x0BBE;

// Every spelling one change away: a letter for another of its group, ா added after a bare
// consonant or taken away.
std::vector<std::u32string> NearSpellings(const std::u32string& word) {
    std::vector<std::u32string> out;
    for (size_t i = 0; i < word.size(); ++i) {
        for (std::u32string_view group : kGroups) {
            if (group.find(word[i]) == std::u32string_view::npos) continue;
            for (char32_t other : group) {
                if (other == word[i]) continue;
                std::u32string w = word;
                w[i] = other;
                out.push_back(std::move(w));
            }
        }
        const bool bare = IsConsonant(word[i]) &&
                          (i + 1 == word.size() || word[i + 1] < 0x0BBE || word[i + 1] > 0x0BCD);
        if (bare) out.push_back(word.substr(0, i + 1) + kAaSign + word.substr(i + 1));
        if (word[i] == kAaSign) out.push_back(word.substr(0, i) + word.substr(i + 1));
    }
    return out;
}

}  // namespace

char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return cp;
}

size_t TamilClusterEnd(std::string_view utf8, size_t start) {
    const auto isSign = [](char32_t c) {
        return (c >= 0x0BBE && c <= 0x0BCD) || c == 0x0BD7 || c == 0x0B82;
    };
    size_t end = start;
    NextCodePoint(utf8, end);
    for (int count = 1; end < utf8.size() && count < 4; ++count) {
        size_t next = end;
        if (!isSign(NextCodePoint(utf8, next))) break;
        end = next;
    }
    return end;
}

TamilScheme TamilSchemeFromName(std::string_view name) {
    if (name == "iso") return TamilScheme::Iso;
    if (name == "informal") return TamilScheme::Informal;
    return TamilScheme::Default;
}

std::string_view TamilSchemeName(TamilScheme scheme) {
    switch (scheme) {
        case TamilScheme::Iso:
            return "iso";
        case TamilScheme::Informal:
            return "informal";
        case TamilScheme::Default:
            break;
    }
    return "default";
}

const std::unordered_set<std::string>& TamilWordList() {
    if (testWords != nullptr) return *testWords;
    static const std::unordered_set<std::string> words = [] {
        std::unordered_set<std::string> list;
        const std::string all = DumpAspell();
        for (size_t start = 0; start < all.size();) {
            size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            std::u32string word = Decode(std::string_view(all).substr(start, end - start));
            // Joiners at a word's end are spelling hints of the list, not letters.
            std::erase_if(word, [](char32_t c) { return c == 0x200C || c == 0x200D; });
            if (!word.empty()) list.insert(Encode(word));
            start = end + 1;
        }
        return list;
    }();
    return words;
}

void SetTamilWordListForTests(const std::unordered_set<std::string>* words) {
    testWords = words;
}

void SetInformalModelForTests(const std::string& path) {
    testModel = path;
    Informal() = InformalState{};
}

std::string Cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80)
            out.push_back(c);
        else
            out += cp437::Utf8Of(b);
    }
    return out;
}

std::string TamilReading::StrictLine(std::string_view bytes) const {
    // ISO text comes from UTF-8 files made elsewhere (code page 437 has not its letters), and
    // its bytes are read as they are, as t.exe reads them; the default scheme's text is code
    // page 437, its bytes above 127 standing for their glyphs.
    if (scheme_ == TamilScheme::Iso) return romanise::ToTamil(bytes, romanise::Scheme::Iso);
    return romanise::ToTamil(Cp437ToUtf8(bytes), romanise::Scheme::Default);
}

std::string TamilReading::Line(std::string_view bytes) const {
    if (scheme_ == TamilScheme::Informal) {
        // Without its model the informal scheme reads strictly (the view's title says so).
        if (romanise::InformalReader* reader = InformalReader())
            return reader->ToTamil(Cp437ToUtf8(bytes));
    }
    return StrictLine(bytes);
}

bool TamilReading::InformalAvailable() {
    return InformalReader() != nullptr;
}

std::string TamilReading::StrictSpelling(std::string_view tamil) {
    return romanise::ToRoman(tamil, romanise::Scheme::Default);
}

bool TamilReading::IsWord(std::string_view tamil) {
    if (testWords == nullptr) {
        if (romanise::InformalReader* reader = InformalReader()) return reader->Knows(tamil);
    }
    const auto& words = TamilWordList();
    return words.find(std::string(tamil)) != words.end();
}

bool TamilReading::HaveWordList() {
    if (testWords == nullptr && InformalReader() != nullptr) return true;
    return !TamilWordList().empty();
}

std::vector<TamilCandidate> TamilReading::Candidates(std::string_view word, size_t limit) const {
    std::vector<TamilCandidate> out;
    auto add = [&](std::string tamil, bool isWord) {
        if (out.size() >= limit || tamil.empty()) return;
        for (const TamilCandidate& c : out)
            if (c.tamil == tamil) return;
        out.push_back({std::move(tamil), isWord});
    };
    const std::string strict = StrictLine(word);
    const bool strictIsWord = IsWord(strict);
    if (strictIsWord) add(strict, true);
    if (romanise::InformalReader* reader = InformalReader(); reader != nullptr && InformalWord(word))
        for (romanise::Candidate& c : reader->Candidates(word, limit)) add(std::move(c.tamil), IsWord(c.tamil));
    for (const std::u32string& near : NearSpellings(Decode(strict))) {
        if (out.size() >= limit) break;
        std::string tamil = Encode(near);
        if (IsWord(tamil)) add(std::move(tamil), true);
    }
    // The strict reading is always there to choose, after the others when it is no word.
    if (!strictIsWord) {
        if (out.size() >= limit && !out.empty()) out.pop_back();
        add(strict, false);
    }
    return out;
}

bool Utf8Locale() {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string v;
        for (const char* p = value; *p; ++p) v.push_back(static_cast<char>(std::tolower(*p)));
        return v.find("utf-8") != std::string::npos || v.find("utf8") != std::string::npos;
    }
    return false;
}

}  // namespace atrel
