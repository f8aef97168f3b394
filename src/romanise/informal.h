#pragma once
// The informal scheme: romanised Tamil as people type it with no scheme learned (vanakkam,
// tamizh, nanri, Chennai). Each word is read by a model learned from native speakers' own
// romanisations and checked against a large Tamil word list; the reading is a guess by
// design, chosen explicitly, and the strict schemes of romanise.h never guess.
//
// Case: a capital at the start of a word is capitalisation (Chennai); a capital inside a word
// is the default scheme's strict key for that letter (vaNakkam is வணக்கம், paLLi is பள்ளி).
// `_` splits a word's spelling without splitting the word; braces, digits, punctuation,
// blanks and line ends are read as the default scheme reads them. Whatever is typed, each
// word comes out as Tamil letters only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace romanise {

// The name of the model file (model and word list in one) that the build writes beside the
// tools and installs into <prefix>/share/atrel/.
inline constexpr std::string_view kInformalModelFile = "informal.model";

// Where a data file of the tools is at run time: beside the running executable, else in
// <prefix>/share/atrel/ seen from an installed executable (in <prefix>/libexec/atrel/ or
// <prefix>/bin/). nullopt when it is in none of them.
std::optional<std::filesystem::path> FindDataFile(std::string_view name);

// One reading of a romanised word. `score` is a log-scale value: higher is likelier, and
// only scores of the same word's candidates compare. `known` says the word list has it.
struct Candidate {
    std::string tamil;  // UTF-8, NFC, Tamil letters only
    double score = 0;
    bool known = false;
};

// A romanised word of a text as the informal reader sees it: bytes [begin, end) of the text.
struct WordSpan {
    size_t begin = 0;
    size_t end = 0;
};

class InformalReader {
  public:
    // Reads a model file; nullptr with `problem` set (file and cause) when it cannot.
    static std::unique_ptr<InformalReader> Open(const std::filesystem::path& model_file,
                                                std::string& problem);
    // The model file found by FindDataFile.
    static std::unique_ptr<InformalReader> OpenInstalled(std::string& problem);
    ~InformalReader();
    InformalReader(const InformalReader&) = delete;
    InformalReader& operator=(const InformalReader&) = delete;

    // Up to `count` readings of one romanised word (ASCII letters, `_` and capitals as typed),
    // best first, no two alike. Never empty for a word with at least one letter.
    std::vector<Candidate> Candidates(std::string_view word, size_t count) const;

    // The best reading of one word, remembered: a word read before costs a lookup.
    const std::string& Best(std::string_view word);

    // A whole text (UTF-8): each word its best reading, everything else as the default
    // scheme reads it (braces copied without them, digits, punctuation, line ends kept).
    std::string ToTamil(std::string_view text);

    // The words ToTamil reads in `text`, in order (text in braces holds none).
    static std::vector<WordSpan> Words(std::string_view text);

    // Whether the word list has this Tamil word (UTF-8).
    bool Knows(std::string_view tamil) const;

    // How many entries the word list holds.
    size_t WordListSize() const;

    struct Impl;

  private:
    explicit InformalReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace romanise
