// Pointing out likely misspellings. A word is what the run's scheme reads as one: a run of key
// steps of the forward reading (copied text and braces end it), or a word of the informal
// reader. It is doubtful when its Tamil is missing from the word list; the remark offers the
// listed words among the informal reader's best readings of what was typed. The output is
// never touched.

#include "programs/t/suggest.h"

#include <algorithm>
#include <unordered_set>

#include "romanise/romanise.h"

namespace t_exe {
namespace {

// Readings of a typed word looked at, and listed ones offered at most.
constexpr size_t kReadingsLooked = 12;
constexpr size_t kOffered = 3;
// How much higher (log scale) a listed reading scores than a listed word typed strictly
// before that word is doubted.
constexpr double kClearlyLikelier = 1.0;
// Readings scoring this much below the best are not offered.
constexpr double kOfferWindow = 6.0;

// Both strings grow from the same steps, so keys is exactly what was typed for tamil; line counts
// from 1.
struct Word {
    std::string keys;
    std::string tamil;
    size_t line = 0;
};

// The words of one line of romanised text, as the strict forward reading sees them.
void CollectStrictWords(std::string_view line, size_t number, romanise::Scheme scheme,
                        std::vector<Word>& words) {
    Word current;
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

void CollectInformalWords(std::string_view line, size_t number, romanise::InformalReader& reader,
                          std::vector<Word>& words) {
    for (const romanise::WordSpan& span : romanise::InformalReader::Words(line)) {
        const std::string_view keys = line.substr(span.begin, span.end - span.begin);
        const std::string& tamil = reader.Best(keys);
        if (!tamil.empty()) words.push_back({std::string(keys), tamil, number});
    }
}

}  // namespace

std::vector<std::string> Suggest(std::string_view text, const Invocation& run,
                                 romanise::InformalReader* reader, const std::string& problem) {
    if (run.reverse) return {};
    if (reader == nullptr) return {"t.exe: --suggest: " + problem};
    std::vector<Word> found;
    size_t number = 1;
    // No reading crosses a line end, so the text is read line by line.
    for (size_t start = 0; start <= text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (run.informal) {
            CollectInformalWords(line, number, *reader, found);
        } else {
            CollectStrictWords(line, number, run.scheme, found);
        }
        start = end + 1;
    }
    std::vector<std::string> remarks;
    std::unordered_set<std::string> told;
    const std::string source = run.source == "-" ? "standard input" : run.source;
    for (const Word& word : found) {
        if (!told.insert(word.tamil).second) continue;
        const std::vector<romanise::Candidate> readings =
            reader->Candidates(word.keys, kReadingsLooked);
        // A listed reading is doubtful only when a listed word is much likelier for what was
        // typed (the large word list holds some misspellings too).
        if (reader->Knows(word.tamil)) {
            const auto self = std::find_if(readings.begin(), readings.end(),
                                           [&](const auto& c) { return c.tamil == word.tamil; });
            const bool outranked = !readings.empty() && readings.front().known &&
                                   readings.front().tamil != word.tamil &&
                                   (self == readings.end() ||
                                    readings.front().score - self->score > kClearlyLikelier);
            if (!outranked) continue;
        }
        std::vector<std::string> known;
        for (const romanise::Candidate& c : readings) {
            if (c.score < readings.front().score - kOfferWindow) break;
            if (!c.known || c.tamil == word.tamil) continue;
            if (std::find(known.begin(), known.end(), c.tamil) != known.end()) continue;
            known.push_back(c.tamil);
            if (known.size() >= kOffered) break;
        }
        if (known.empty()) continue;
        std::string remark = "t.exe: " + source + ":" + std::to_string(word.line) + ": \"" +
                             word.keys + "\" reads " + word.tamil +
                             (reader->Knows(word.tamil) ? ", a rare spelling;"
                                                        : ", which the word list lacks;");
        for (size_t k = 0; k < known.size(); ++k) {
            remark += (k == 0 ? " perhaps " : " or ") + known[k] + " (" +
                      romanise::ToRoman(known[k], romanise::Scheme::Default) + ")";
        }
        remarks.push_back(std::move(remark));
    }
    return remarks;
}

}  // namespace t_exe
