// The informal reader: the model file loaded once, each word ranked by informal_ranking, the
// best readings remembered, and a whole text split into words and everything else. Outside
// words the text is read as the default scheme reads it (braces copied without them, every
// other character as it stands), so only the words themselves differ between the schemes.

#include <fstream>
#include <unordered_map>

#include "romanise/informal.h"
#include "romanise/informal_ranking.h"
#include "romanise/utf8.h"

namespace romanise {

using detail::DecodeInput;
using detail::RankedReading;

struct InformalReader::Impl {
    detail::InformalModel model;
    std::unordered_map<std::string, std::string> best;  // typed word -> its best reading
};

namespace {

// Remembered readings before the memory is given back and filling starts over.
constexpr size_t kCacheLimit = 1 << 17;
// A word this long (in letters) is read in parts of kPartLetters letters each.
constexpr size_t kLongWord = 40;
constexpr size_t kPartLetters = 24;

bool IsWordByte(char c) {
    return detail::IsAsciiLetter(c) || c == '_';
}

std::string ReadWhole(const std::filesystem::path& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = path.string() + ": cannot be opened";
        return {};
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) problem = path.string() + ": cannot be read";
    return bytes;
}

std::vector<RankedReading> Rank(const detail::InformalModel& model, const DecodeInput& input) {
    std::vector<RankedReading> ranked = RankReadings(model, input, detail::DefaultRanking());
    if (ranked.empty()) {
        // Strict keys no piece could meet: read the letters for their sound alone.
        DecodeInput loose = input;
        for (auto& r : loose.requirements) r = {};
        ranked = RankReadings(model, loose, detail::DefaultRanking());
    }
    if (ranked.empty()) {
        RankedReading plain;
        plain.units = detail::PlainReading(input);
        ranked.push_back(std::move(plain));
    }
    return ranked;
}

// The best reading of a prepared word, a long one part by part.
std::string BestOf(const detail::InformalModel& model, const DecodeInput& input) {
    if (input.latin.size() <= kLongWord) {
        const std::vector<RankedReading> ranked = Rank(model, input);
        return detail::FromUnits(ranked.front().units);
    }
    std::string out;
    for (size_t at = 0; at < input.latin.size(); at += kPartLetters) {
        DecodeInput part;
        const size_t end = std::min(input.latin.size(), at + kPartLetters);
        part.latin = input.latin.substr(at, end - at);
        part.requirements.assign(input.requirements.begin() + static_cast<std::ptrdiff_t>(at),
                                 input.requirements.begin() + static_cast<std::ptrdiff_t>(end));
        part.cut.assign(input.cut.begin() + static_cast<std::ptrdiff_t>(at),
                        input.cut.begin() + static_cast<std::ptrdiff_t>(end));
        part.cut[0] = false;
        out += detail::FromUnits(Rank(model, part).front().units);
    }
    return out;
}

}  // namespace

InformalReader::InformalReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
InformalReader::~InformalReader() = default;

std::unique_ptr<InformalReader> InformalReader::Open(const std::filesystem::path& model_file,
                                                     std::string& problem) {
    problem.clear();
    const std::string bytes = ReadWhole(model_file, problem);
    if (!problem.empty()) return nullptr;
    auto impl = std::make_unique<Impl>();
    std::string why;
    if (!impl->model.Read(bytes, why)) {
        problem = model_file.string() + ": " + why;
        return nullptr;
    }
    return std::unique_ptr<InformalReader>(new InformalReader(std::move(impl)));
}

std::unique_ptr<InformalReader> InformalReader::OpenInstalled(std::string& problem) {
    const auto path = FindDataFile(kInformalModelFile);
    if (!path) {
        problem = std::string(kInformalModelFile) +
                  ": not found beside the program nor in <prefix>/share/atrel/ (the build makes it)";
        return nullptr;
    }
    return Open(*path, problem);
}

std::vector<Candidate> InformalReader::Candidates(std::string_view word, size_t count) const {
    std::vector<Candidate> out;
    const DecodeInput input = detail::PrepareWord(word);
    if (input.latin.empty() || count == 0) return out;
    if (input.latin.size() > kLongWord) {
        out.push_back({BestOf(impl_->model, input), 0, false});
        return out;
    }
    for (const RankedReading& r : Rank(impl_->model, input)) {
        if (out.size() >= count) break;
        out.push_back({detail::FromUnits(r.units), r.score, (r.flags & detail::kWordEnds) != 0});
    }
    return out;
}

const std::string& InformalReader::Best(std::string_view word) {
    auto& cache = impl_->best;
    const std::string key(word);
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    std::string reading;
    size_t letters = 0;
    for (const char c : word) letters += detail::IsAsciiLetter(c) ? 1 : 0;
    if (letters > kLongWord) {
        // A run of letters this long is no word: it is read in parts, each remembered, so a
        // huge run of the same letters costs a few lookups per part.
        size_t begin = 0;
        size_t in_part = 0;
        for (size_t i = 0; i <= word.size(); ++i) {
            if (i == word.size() || (detail::IsAsciiLetter(word[i]) && in_part == kPartLetters)) {
                reading += Best(word.substr(begin, i - begin));  // copied before the next call
                begin = i;
                in_part = 0;
            }
            if (i < word.size() && detail::IsAsciiLetter(word[i])) ++in_part;
        }
    } else {
        const DecodeInput input = detail::PrepareWord(word);
        if (!input.latin.empty()) reading = BestOf(impl_->model, input);
    }
    if (cache.size() >= kCacheLimit) cache.clear();
    return cache.emplace(key, std::move(reading)).first->second;
}

std::vector<WordSpan> InformalReader::Words(std::string_view text) {
    std::vector<WordSpan> words;
    for (size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (c == '{') {
            // As the default scheme: up to the `}` on the same line, else the line's end.
            while (pos < text.size() && text[pos] != '}' && text[pos] != '\n' && text[pos] != '\r')
                ++pos;
            if (pos < text.size() && text[pos] == '}') ++pos;
            continue;
        }
        if (!IsWordByte(c)) {
            ++pos;
            continue;
        }
        const size_t begin = pos;
        while (pos < text.size() && IsWordByte(text[pos])) ++pos;
        words.push_back({begin, pos});
    }
    return words;
}

std::string InformalReader::ToTamil(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3 + 16);
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '{') {
            size_t end = pos + 1;
            while (end < text.size() && text[end] != '}' && text[end] != '\n' && text[end] != '\r')
                ++end;
            out.append(text.substr(pos + 1, end - pos - 1));
            pos = end < text.size() && text[end] == '}' ? end + 1 : end;
        } else if (IsWordByte(c)) {
            const size_t begin = pos;
            while (pos < text.size() && IsWordByte(text[pos])) ++pos;
            out += Best(text.substr(begin, pos - begin));
        } else {
            const size_t length = detail::DecodeAt(text, pos).length;
            out.append(text.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

bool InformalReader::Knows(std::string_view tamil) const {
    const auto units = detail::ToUnits(tamil);
    return units && (impl_->model.WordFlags(units->data(), units->size()) & detail::kWordEnds);
}

size_t InformalReader::WordListSize() const { return impl_->model.WordCount(); }

}  // namespace romanise
