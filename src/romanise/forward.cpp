// The forward reading: romanised text to Tamil script, as one left-to-right pass that takes
// the longest key at each position. Every step consumes at least one byte and writes its
// Tamil at once, so the pass is linear; ToTamil and Explain share it and cannot disagree.

#include <string>
#include <vector>

#include "romanise/compose.h"
#include "romanise/romanise.h"
#include "romanise/scheme_table.h"
#include "romanise/utf8.h"

namespace romanise {
namespace {

using detail::KeyIndex;
using detail::SchemeTable;

constexpr std::string_view kPulli = "்";
constexpr std::string_view kNa = "ந";        // dental na
constexpr std::string_view kNna = "ண";       // retroflex na
constexpr std::string_view kNnna = "ன";      // alveolar na
constexpr std::string_view kKaAfter = "்க";   // ங்க: ng inside a word
constexpr std::string_view kCaAfter = "்ச";   // ஞ்ச: nj inside a word
constexpr std::string_view kRraAfter = "்ற";  // ன்ற: ndr

// A sink receives each step: the input bytes [begin, end), its Tamil in up to three pieces
// and why: Take(begin, end, a, b, c, reason). ToTamil's keeps only the Tamil.
// A word goes on while the characters before are ASCII letters, ^ or _; anything else
// (the start of the text included) begins a new one.
bool AtWordStart(std::string_view text, size_t pos) {
    if (pos == 0) return true;
    const char before = text[pos - 1];
    return !(detail::IsAsciiLetter(before) || before == '^' || before == '_');
}

// `text` is what copied text comes from; `keys` the same text as keys are matched in (its
// capitals small where the scheme folds case), of the same length, offset for offset.
template <typename Sink>
class ForwardReader {
  public:
    ForwardReader(std::string_view text, std::string_view keys, const SchemeTable& table,
                  const KeyIndex& index, Sink& sink)
        : text_(text), keys_(keys), table_(table), index_(index), sink_(sink) {}

    void Run() {
        size_t pos = 0;
        while (pos < text_.size()) pos = ReadAt(pos);
    }

  private:
    size_t ReadAt(size_t pos) {
        const char c = text_[pos];
        if (c == '{') return ReadBraces(pos);
        if (c == '_' || IsVowelSeparator(pos)) {
            sink_.Take(pos, pos + 1, {}, {}, {}, Reason::Separator);
            return pos + 1;
        }
        const Key* key = KeyAt(pos);
        if (key == nullptr) {
            const size_t length = detail::DecodeAt(text_, pos).length;
            sink_.Take(pos, pos + length, text_.substr(pos, length), {}, {}, Reason::Copied);
            return pos + length;
        }
        const size_t after = pos + key->keys.size();
        switch (key->kind) {
            case KeyKind::Vowel:
                sink_.Take(pos, after, key->letter, {}, {}, Reason::IndependentVowel);
                return after;
            case KeyKind::Aytham:
                sink_.Take(pos, after, key->letter, {}, {}, Reason::Aytham);
                return after;
            case KeyKind::Consonant:
                break;
        }
        if (detail::IsSyllable(*key)) {
            sink_.Take(pos, after, key->letter, {}, {}, Reason::WholeSyllable);
            return after;
        }
        return ReadConsonant(pos, *key);
    }

    // `{...}` up to the first `}` on the same line; without one, the rest of the line.
    size_t ReadBraces(size_t pos) {
        size_t end = pos + 1;
        while (end < text_.size() && text_[end] != '}' && text_[end] != '\n' &&
               text_[end] != '\r') {
            ++end;
        }
        const std::string_view inner = text_.substr(pos + 1, end - pos - 1);
        const size_t next = (end < text_.size() && text_[end] == '}') ? end + 1 : end;
        sink_.Take(pos, next, inner, {}, {}, Reason::Braces);
        return next;
    }

    bool IsVowelSeparator(size_t pos) const {
        if (table_.vowel_separator == 0 || keys_[pos] != table_.vowel_separator) return false;
        if (pos == 0 || pos + 1 >= keys_.size() || keys_[pos - 1] != 'a') return false;
        return keys_[pos + 1] == 'i' || keys_[pos + 1] == 'u';
    }

    // The longest key at `pos`. A consonant looks at the key after it, which is where the
    // reading goes on when that key is no vowel: the answer is kept for that next step.
    const Key* KeyAt(size_t pos) {
        if (pos != known_pos_) {
            known_pos_ = pos;
            known_key_ = index_.Match(keys_.substr(pos));
        }
        return known_key_;
    }

    const Key* VowelAt(size_t pos) {
        const Key* key = KeyAt(pos);
        return key != nullptr && key->kind == KeyKind::Vowel ? key : nullptr;
    }

    size_t ReadConsonant(size_t pos, const Key& key) {
        size_t after = pos + key.keys.size();
        std::string_view letter = key.letter;
        std::string_view cluster;  // what a context rule adds after the letter
        Reason reason = Reason::ConsonantAlone;
        bool ruled = false;
        if (table_.context_rules) {
            const std::string_view rest = keys_.substr(after);
            if (key.keys == "n") {
                ruled = true;
                if (AtWordStart(keys_, pos)) {
                    letter = kNa, reason = Reason::WordStartN;
                } else if (rest.starts_with("dr")) {
                    letter = kNnna, cluster = kRraAfter, reason = Reason::NdrCluster;
                    after += 2;
                } else if (rest.starts_with("th") || rest.starts_with("dh")) {
                    letter = kNa, reason = Reason::NBeforeTh;
                } else if (!rest.empty() &&
                           (rest[0] == 't' || rest[0] == 'd' || rest[0] == 'T' || rest[0] == 'D')) {
                    letter = kNna, reason = Reason::NBeforeT;
                } else {
                    reason = Reason::NElsewhere;
                }
            } else if ((key.keys == "ng" || key.keys == "nj") && !AtWordStart(keys_, pos) &&
                       VowelAt(after) != nullptr) {
                ruled = true;
                if (key.keys == "ng") {
                    cluster = kKaAfter, reason = Reason::NgInsideWord;
                } else {
                    cluster = kCaAfter, reason = Reason::NjInsideWord;
                }
            }
        }
        if (const Key* vowel = VowelAt(after)) {
            sink_.Take(pos, after + vowel->keys.size(), letter, cluster, vowel->sign,
                       ruled ? reason : Reason::ConsonantWithVowel);
            return after + vowel->keys.size();
        }
        sink_.Take(pos, after, letter, cluster, kPulli, ruled ? reason : Reason::ConsonantAlone);
        return after;
    }

    std::string_view text_;
    std::string_view keys_;
    const SchemeTable& table_;
    const KeyIndex& index_;
    Sink& sink_;
    size_t known_pos_ = std::string_view::npos;
    const Key* known_key_ = nullptr;
};

class TamilSink {
  public:
    explicit TamilSink(std::string& out) : out_(out) {}
    void Take(size_t, size_t, std::string_view a, std::string_view b, std::string_view c, Reason) {
        out_.append(a);
        if (!b.empty()) out_.append(b);
        if (!c.empty()) out_.append(c);
    }

  private:
    std::string& out_;
};

class ExplainSink {
  public:
    ExplainSink(std::string_view text, std::vector<romanise::Step>& steps)
        : text_(text), steps_(steps) {}
    void Take(size_t begin, size_t end, std::string_view a, std::string_view b, std::string_view c,
              Reason reason) {
        const std::string_view keys = text_.substr(begin, end - begin);
        // Runs of copied characters read as one step.
        if (reason == Reason::Copied && !steps_.empty() && steps_.back().reason == reason) {
            steps_.back().keys.append(keys);
            steps_.back().tamil.append(a);
            return;
        }
        std::string tamil;
        tamil.reserve(a.size() + b.size() + c.size());
        tamil.append(a).append(b).append(c);
        steps_.push_back({std::string(keys), std::move(tamil), reason});
    }

  private:
    std::string_view text_;
    std::vector<romanise::Step>& steps_;
};

// The text the reader sees: ISO input composed first, so precomposed keys match.
std::string_view Prepared(std::string_view romanised, const SchemeTable& table,
                          std::string& composed) {
    if (!table.compose_input) return romanised;
    composed = detail::ComposeLetters(romanised);
    return composed;
}

// The text keys are matched in: `text` itself, or with its capitals small.
std::string_view KeysOf(std::string_view text, const SchemeTable& table, std::string& folded) {
    if (!table.fold_case) return text;
    folded = detail::SmallLetters(text);
    return folded;
}

}  // namespace

std::string ToTamil(std::string_view romanised, Scheme scheme) {
    const SchemeTable& table = detail::TableOf(scheme);
    std::string composed;
    const std::string_view text = Prepared(romanised, table, composed);
    std::string folded;
    const std::string_view keys = KeysOf(text, table, folded);
    std::string out;
    // Each Tamil letter takes three bytes (six with a sign) for one to four bytes of keys;
    // the reserve is address space, and only what is written is touched.
    out.reserve(text.size() * 3 + 16);
    TamilSink sink(out);
    ForwardReader(text, keys, table, detail::IndexOf(scheme), sink).Run();
    return out;
}

std::vector<Step> Explain(std::string_view romanised, Scheme scheme) {
    const SchemeTable& table = detail::TableOf(scheme);
    std::string composed;
    const std::string_view text = Prepared(romanised, table, composed);
    std::string folded;
    const std::string_view keys = KeysOf(text, table, folded);
    std::vector<Step> steps;
    ExplainSink sink(text, steps);
    ForwardReader(text, keys, table, detail::IndexOf(scheme), sink).Run();
    return steps;
}

}  // namespace romanise
