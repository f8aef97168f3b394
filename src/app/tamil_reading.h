#pragma once
// How the shell reads the romanised text as Tamil: the Tamil view's lines, the strict reading
// a word list checks, and the candidates offered for one word. The scheme is ATREL_SCHEME's
// (default, iso, informal). Candidates for one romanised word come ranked: the strict reading
// first when it is a word, then the informal reader's n-best, then the near spellings the
// word list holds, the strict reading last when it is none. The word list is the informal
// reader's (the large one) where its model is installed, else aspell-ta's.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace atrel {

enum class TamilScheme { Default, Iso, Informal };

// ATREL_SCHEME as the tools read it: "iso", "informal", anything else the default scheme.
TamilScheme TamilSchemeFromName(std::string_view name);
std::string_view TamilSchemeName(TamilScheme scheme);

// The Tamil word list (aspell-ta's master list, NFC, joiners removed), loaded the first
// time it is asked for. Empty when aspell or its Tamil list is not installed.
const std::unordered_set<std::string>& TamilWordList();
// For tests: a list of one's own in place of aspell's and the informal reader's (nullptr:
// theirs again).
void SetTamilWordListForTests(const std::unordered_set<std::string>* words);
// For tests: the informal model to read (empty: the installed one, found beside the program
// or in ../share/atrel/). The next reading opens it.
void SetInformalModelForTests(const std::string& path);

struct TamilCandidate {
    std::string tamil;
    bool isWord = false;  // in the word list
};

class TamilReading {
  public:
    explicit TamilReading(TamilScheme scheme) : scheme_(scheme) {}
    TamilScheme Scheme() const { return scheme_; }

    // One line of the editor (its bytes, no line break) in the scheme's Tamil. The bytes are
    // code page 437, except in the ISO scheme, whose text is UTF-8.
    std::string Line(std::string_view bytes) const;
    // The strict reading of a line: the default scheme's, or ISO's in the ISO scheme.
    std::string StrictLine(std::string_view bytes) const;
    // Up to `limit` candidates for one romanised word (code page 437 bytes).
    std::vector<TamilCandidate> Candidates(std::string_view word, size_t limit) const;

    // The default scheme's strict spelling of a Tamil word (t.exe --reverse).
    static std::string StrictSpelling(std::string_view tamil);
    static bool IsWord(std::string_view tamil);
    // Whether there is a word list to check against, and the informal reader's model.
    static bool HaveWordList();
    static bool InformalAvailable();

  private:
    TamilScheme scheme_;
};

// The whole text of a code page 437 line as UTF-8.
std::string Cp437ToUtf8(std::string_view cp437);

// True when the locale the program runs in (LC_ALL, LC_CTYPE, LANG, in that order) is UTF-8.
bool Utf8Locale();

// The code point at utf8[i], advancing i; U+FFFD (one byte taken) for a byte that starts none.
char32_t NextCodePoint(std::string_view utf8, size_t& i);
// Where the cluster starting at `start` ends: its letter and the signs after it, at most four
// code points, as one Tamil cell holds them.
size_t TamilClusterEnd(std::string_view utf8, size_t start);

}  // namespace atrel
