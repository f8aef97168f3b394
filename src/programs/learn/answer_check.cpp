// Answer checking. Invariant: `right` depends on nothing but the transliterator's reading
// of the typed keys, so every accepted spelling (A for aa, s for ச...) counts, and the
// explanation never contradicts what the learner would get in a real text.

#include "programs/learn/answer_check.h"

namespace atrel::learn {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Tamil vowel signs, the pulli and the au length mark: they belong to the letter before
// them, so a text that stops just before one has not finished that letter.
bool IsSign(std::string_view text, size_t at) {
    if (at + 3 > text.size()) return false;
    auto b = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (b(0) != 0xE0) return false;
    unsigned cp = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    return (cp >= 0x0BBE && cp <= 0x0BCD) || cp == 0x0BD7;
}

// Code points that are not signs: the letters a text writes (க்ஷ் is two, கை one).
size_t Letters(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && !IsSign(text, i)) ++n;
    return n;
}

// True when `done` is the start of `target` and ends between two letters.
bool WholeLettersOf(std::string_view target, std::string_view done) {
    return target.starts_with(done) && !IsSign(target, done.size());
}

}  // namespace

bool HasAnswer(std::string_view typed) {
    return !Trim(typed).empty();
}

AnswerCheck CheckAnswer(std::string_view target, std::string_view typed) {
    using romanise::Scheme;
    AnswerCheck c;
    c.target = std::string(target);
    c.typed = std::string(Trim(typed));
    c.given = romanise::ToTamil(c.typed, Scheme::Default);
    c.exact = romanise::ToRoman(c.target, Scheme::Default);
    c.right = c.given == c.target;
    c.steps = romanise::Explain(c.typed, Scheme::Default);
    if (c.right) return c;

    // The typed steps that still spell the start of the word, letter by letter.
    std::string done;
    size_t i = 0;
    for (; i < c.steps.size(); ++i) {
        if (!WholeLettersOf(c.target, done + c.steps[i].tamil)) break;
        done += c.steps[i].tamil;
    }
    if (i < c.steps.size()) {
        c.gaveKeys = c.steps[i].keys;
        c.gaveTamil = c.steps[i].tamil;
    }
    // The steps of the exact spelling from where the typed ones parted, as many letters of
    // the word as the wrong step wrote (to its end when the typed keys stopped early): the
    // x of க்ஷ் stands for two letters, N for one, whatever their lengths in bytes. Keys meant
    // that the learner typed already (th where tha gave த but the word has த்த) say nothing
    // new: the next step goes with them.
    const size_t letters = c.gaveTamil.empty() ? c.target.size() : Letters(c.gaveTamil);
    size_t at = 0, meant = 0;
    for (const romanise::Step& s : romanise::Explain(c.exact, Scheme::Default)) {
        size_t next = at + s.tamil.size();
        const bool typedAlready =
            !c.gaveKeys.empty() && !c.meantKeys.empty() && c.gaveKeys.starts_with(c.meantKeys);
        if (next > done.size() && (meant < letters || typedAlready)) {
            c.meantKeys += s.keys;
            c.meantTamil += s.tamil;
            meant += Letters(s.tamil);
        }
        at = next;
    }
    return c;
}

}  // namespace atrel::learn
