// The help compiler. The first pass reads the lines into topics whose paragraphs are runs of
// plain text and references by name; the second pass, once every topic and title is known,
// resolves the names to topic numbers and lays the references' offsets into each topic's
// text. Every error names its source line, and a source with errors yields no file.

#include "framework/help/help_compiler.h"

#include <cstdio>
#include <map>
#include <optional>

#include "framework/help/help_file_format.h"
#include "framework/terminal/cp437.h"

namespace atrel {

namespace {

// Turns help source text into numbered topics for the encoder. Run cuts the source into lines, and
// Line passes each to Directive or TextLine, which fill topics_; the last entry there is the
// current topic, and its position is its number. Pieces and ToCp437 turn UTF-8 into code page 437
// runs on the way in. Only after the last line does Resolve have Assemble build the final topics,
// since a reference may name a topic, or show a title, that comes later in the source. Problems
// are gathered in result_ and do not stop the run, so one pass over a source can report many.
struct Piece {
    std::string text;  // code page 437; tabs still in it
    bool isRef = false;
    bool autoText = false;  // shown as the target's title
    // Set for references only. Pieces checks that it has the form of a name; whether such a topic
    // exists is not known until Assemble looks it up.
    std::string target;
    // Kept because an unknown target is found only in the second pass, when the source line is no
    // longer at hand.
    int line = 0;
};

// An empty piece list stands for a blank source line: a line with text yields at least one piece,
// so Assemble can tell the two apart by that alone.
struct DraftParagraph {
    bool wraps = true;
    std::vector<Piece> pieces;
};

struct DraftTopic {
    std::string name;
    std::string title;
    int line = 0;
    std::vector<DraftParagraph> paragraphs;
    // True from the first wrapping line until a blank or verbatim line. Comment lines and
    // directives leave it alone, so a paragraph goes on after a ';' line in its middle.
    bool open = false;  // the last paragraph still takes wrapping lines
};

const std::map<char32_t, uint8_t>& UnicodeToCp437() {
    static const std::map<char32_t, uint8_t> table = [] {
        std::map<char32_t, uint8_t> t;
        // Counts down so that, should two bytes stand for the same character, the lower byte is
        // written last and wins. Byte 0 is left out.
        for (int b = 255; b >= 1; --b)
            t[cp437::ToUnicode(static_cast<uint8_t>(b))] = static_cast<uint8_t>(b);
        // Set after the loop so that a tab maps to itself whatever the table gave it; Assemble
        // needs to find real tabs to expand them.
        t[U'\t'] = '\t';
        return t;
    }();
    return table;
}

// Decodes one UTF-8 character at `at` and moves past it; empty for a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view s, size_t& at) {
    const auto b = static_cast<uint8_t>(s[at]);
    size_t extra = 0;
    char32_t cp = b;
    if (b >= 0x80) {
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return std::nullopt;
        }
    }
    // The lead byte and its `extra` followers must all be there. With 2 bytes left and extra = 2,
    // 2 <= 2 refuses the sequence before s[at + i] could pass the end.
    if (s.size() - at <= extra) return std::nullopt;
    for (size_t i = 1; i <= extra; ++i) {
        const auto c = static_cast<uint8_t>(s[at + i]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    at += extra + 1;
    return cp;
}

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsName(std::string_view s) {
    if (s.empty() || !IsNameStart(s[0])) return false;
    for (char c : s)
        if (!IsNameStart(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// Accepts decimal or 0x-prefixed hex from 0 to 65535, without a sign. "0x1F" gives 1, then 1 * 16
// + 15 = 31. A bare "0x" is too short for the prefix test, is read as decimal and fails at the
// 'x'.
std::optional<uint16_t> ParseNumber(std::string_view s) {
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    unsigned long value = 0;
    for (char c : s) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : 99;
        // One test covers both bases: a stray character counts as 99, and 'a' as 10, which is too
        // large for decimal but fine for hex.
        if (digit >= base) return std::nullopt;
        value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
        // Checked after each digit, so value is at most 65535 before the next multiplication and
        // cannot overflow however long the word is.
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

// The words are views into `s`, not copies, so they last only as long as the source text does.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

class Compiler {
  public:
    HelpCompileResult Run(std::string_view source);

  private:
    void Error(int line, const std::string& what) {
        result_.errors.push_back("line " + std::to_string(line) + ": " + what);
    }
    void Line(std::string_view text, int line);
    void Directive(std::string_view text, int line);
    void TextLine(std::string_view text, int line);
    // Converts UTF-8 with escapes to code page 437 pieces; false after reporting an error.
    bool Pieces(std::string_view text, int line, std::vector<Piece>& out);
    bool ToCp437(std::string_view text, int line, std::string& out, bool escapes);
    void Resolve();
    HelpTopic Assemble(const DraftTopic& draft);

    HelpCompileResult result_;
    std::vector<DraftTopic> topics_;
    // Topic name to position in topics_. After a duplicate .topic the name keeps its first number;
    // the error already rules out a usable result.
    std::map<std::string, uint16_t> topicNumbers_;
    // Filled by .context and read by .topic as the lines go by, so a context name must be defined
    // above the topic that uses it.
    std::map<std::string, uint16_t> contextNames_;
    // Which topic took each context number, so that a second claim can be refused with the first
    // owner's name in the message.
    std::map<uint16_t, std::string> contextOwners_;
    // 0 means no index yet, which works because Run numbers the lines from 1.
    int indexLine_ = 0;
    std::string indexName_;
};

bool Compiler::ToCp437(std::string_view text, int line, std::string& out, bool escapes) {
    const auto& table = UnicodeToCp437();
    size_t at = 0;
    while (at < text.size()) {
        // Skips the backslash so that the next character is taken as it is: "\\[" in the source
        // text gives "[". A backslash at the very end has nothing to escape and stays as itself.
        if (escapes && text[at] == '\\' && at + 1 < text.size()) ++at;
        auto cp = NextCodePoint(text, at);
        if (!cp) {
            Error(line, "the text is not UTF-8");
            return false;
        }
        auto it = table.find(*cp);
        if (it == table.end()) {
            Error(
                line, "character U+" + [&] {
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(*cp));
                    return std::string(buf);
                }() + " has no place in code page 437");
            return false;
        }
        out.push_back(static_cast<char>(it->second));
    }
    return true;
}

bool Compiler::Pieces(std::string_view text, int line, std::vector<Piece>& out) {
    std::string plain;  // UTF-8 with escapes, up to the next reference
    // Turns the plain text gathered so far into one piece. It runs before each reference and once
    // at the end, which keeps the pieces in reading order; with nothing gathered it adds no piece.
    auto flush = [&]() {
        if (plain.empty()) return true;
        Piece p;
        p.line = line;
        bool ok = ToCp437(plain, line, p.text, true);
        plain.clear();
        if (ok) out.push_back(std::move(p));
        return ok;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            // The backslash is kept, for ToCp437 removes it later; here the pair is only kept from
            // opening a reference. If a multi-byte character follows, its first byte goes along
            // now and the rest through the plain branch, so `plain` is whole again before it is
            // decoded.
            plain.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (text.compare(i, 2, "[[") != 0) {
            plain.push_back(text[i++]);
            continue;
        }
        if (!flush()) return false;
        size_t close = text.find("]]", i + 2);
        if (close == std::string_view::npos) {
            Error(line, "a cross-reference \"[[\" is not closed with \"]]\"");
            return false;
        }
        std::string_view inner = text.substr(i + 2, close - i - 2);
        size_t bar = inner.find('|');
        Piece ref;
        ref.isRef = true;
        ref.line = line;
        // Without a bar, `bar` is npos and substr takes the whole of `inner`. "[[ Keys |the
        // keys]]" gives the target "Keys" and the text "the keys"; only the target is trimmed.
        ref.target = std::string(Trim(inner.substr(0, bar)));
        if (!IsName(ref.target)) {
            Error(line, "a cross-reference needs a topic name, not \"" + ref.target + "\"");
            return false;
        }
        if (bar == std::string_view::npos) {
            ref.autoText = true;
        } else if (!ToCp437(inner.substr(bar + 1), line, ref.text, true)) {
            return false;
        } else if (ref.text.empty()) {
            // A reference of length 0 has nothing to show, and CheckTopic would refuse it at
            // encoding, where the source line is no longer known.
            Error(line, "the cross-reference to " + ref.target + " shows no text");
            return false;
        }
        out.push_back(std::move(ref));
        i = close + 2;
    }
    return flush();
}

void Compiler::Directive(std::string_view text, int line) {
    std::vector<std::string_view> words = Words(text);
    std::string_view what = words.empty() ? std::string_view() : words[0];
    if (what == ".context") {
        if (words.size() != 3 || !IsName(words[1])) {
            Error(line, ".context needs a name and a number");
            return;
        }
        auto value = ParseNumber(words[2]);
        if (!value) {
            Error(line, "\"" + std::string(words[2]) + "\" is not a number from 0 to 65535");
            return;
        }
        if (!contextNames_.emplace(std::string(words[1]), *value).second)
            Error(line, "the context name " + std::string(words[1]) + " is defined twice");
        return;
    }
    if (what == ".topic") {
        if (words.size() < 2 || !IsName(words[1])) {
            Error(line, ".topic needs a topic name (letters, digits and _)");
            return;
        }
        DraftTopic topic;
        topic.name = std::string(words[1]);
        topic.title = topic.name;
        topic.line = line;
        // Taken before the push at the end of this branch, so it is the position the new topic is
        // about to get, and the one that contexts and references will use.
        uint16_t number = static_cast<uint16_t>(topics_.size());
        if (!topicNumbers_.emplace(topic.name, number).second)
            Error(line, "the topic " + topic.name + " is defined twice");
        for (size_t k = 2; k < words.size(); ++k) {
            std::string word(words[k]);
            std::optional<uint16_t> context = ParseNumber(word);
            if (!context) {
                auto named = contextNames_.find(word);
                if (named == contextNames_.end()) {
                    Error(line, "\"" + word + "\" is neither a number nor a defined context name");
                    // A bad context drops only itself. The topic is still added below, so that the
                    // lines after it do not land in the topic before.
                    continue;
                }
                context = named->second;
            }
            auto [owner, fresh] = contextOwners_.emplace(*context, topic.name);
            if (!fresh) {
                Error(line, "help context " + std::to_string(*context) + " already belongs to " +
                                owner->second);
                continue;
            }
            result_.document.contexts.emplace_back(*context, number);
        }
        topics_.push_back(std::move(topic));
        return;
    }
    // .context and .topic have returned by now; what is left works on the current topic and needs
    // topics_.back() to exist.
    if (topics_.empty()) {
        Error(line, std::string(what) + " before the first .topic");
        return;
    }
    if (what == ".title") {
        std::string title;
        // Cut from the line itself rather than joined from `words`, so that runs of blanks inside
        // the title survive.
        std::string_view rest = Trim(Trim(text).substr(what.size()));
        if (!ToCp437(rest, line, title, true)) return;
        // The limit comes from the file format, which stores the title's length in one byte.
        if (title.empty() || title.size() > 255) {
            Error(line, ".title needs a text of 1 to 255 characters");
            return;
        }
        topics_.back().title = title;
        return;
    }
    if (what == ".index") {
        if (words.size() != 1) Error(line, ".index takes nothing after it");
        if (indexLine_ != 0) {
            Error(line, "the index is already " + indexName_ + " (line " +
                            std::to_string(indexLine_) + ")");
            return;
        }
        indexLine_ = line;
        indexName_ = topics_.back().name;
        result_.document.indexTopic = static_cast<uint16_t>(topics_.size() - 1);
        return;
    }
    Error(line, "unknown directive \"" + std::string(what) + "\"");
}

void Compiler::TextLine(std::string_view text, int line) {
    const bool blank = Trim(text).empty();
    if (topics_.empty()) {
        if (!blank) Error(line, "text before the first .topic");
        return;
    }
    DraftTopic& topic = topics_.back();
    if (blank) {
        // Kept as a paragraph of its own so that the gap shows. Assemble drops those at either end
        // of the topic, which cannot be told here since more text may follow.
        topic.paragraphs.push_back(DraftParagraph{false, {}});
        topic.open = false;
        return;
    }
    // The first byte can be read without a check because a line that is not blank is not empty
    // either.
    const bool verbatim = text[0] == ' ' || text[0] == '\t';
    std::string_view body = verbatim ? text : Trim(text);
    while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.remove_suffix(1);
    std::vector<Piece> pieces;
    // Returns before the topic is touched, so a line with an error adds nothing to it, not even
    // the joining blank below.
    if (!Pieces(body, line, pieces)) return;
    if (verbatim) {
        topic.paragraphs.push_back(DraftParagraph{false, std::move(pieces)});
        topic.open = false;
        return;
    }
    if (!topic.open) {
        topic.paragraphs.push_back(DraftParagraph{true, {}});
        topic.open = true;
    } else {
        // The line break between two joined lines becomes one blank, in a piece of its own so that
        // it belongs to no reference. The lines "press" and "[[Keys]]" give three pieces: "press",
        // " " and the reference.
        Piece space;
        space.text = " ";
        topic.paragraphs.back().pieces.push_back(space);
    }
    auto& into = topic.paragraphs.back().pieces;
    into.insert(into.end(), pieces.begin(), pieces.end());
}

void Compiler::Line(std::string_view text, int line) {
    // Comes first so that in a file with CRLF line ends a bare "\r" counts as an empty line and no
    // directive carries the "\r" in its last word.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (!text.empty() && text[0] == ';') return;
    if (!text.empty() && text[0] == '.') {
        Directive(text, line);
        return;
    }
    TextLine(text, line);
}

HelpTopic Compiler::Assemble(const DraftTopic& draft) {
    HelpTopic topic;
    topic.title = draft.title;
    size_t first = 0;
    size_t last = draft.paragraphs.size();
    auto empty = [](const DraftParagraph& p) { return p.pieces.empty(); };
    while (first < last && empty(draft.paragraphs[first])) ++first;
    while (last > first && empty(draft.paragraphs[last - 1])) --last;
    if (first == last) Error(draft.line, "the topic " + draft.name + " has no text");

    size_t offset = 0;
    for (size_t k = first; k < last; ++k) {
        const DraftParagraph& draftParagraph = draft.paragraphs[k];
        HelpParagraph paragraph;
        paragraph.wraps = draftParagraph.wraps;
        for (const Piece& piece : draftParagraph.pieces) {
            std::string shown = piece.text;
            if (piece.isRef) {
                auto it = topicNumbers_.find(piece.target);
                if (it == topicNumbers_.end()) {
                    Error(piece.line, "cross-reference to the unknown topic " + piece.target);
                    continue;
                }
                // Read from the draft and not stored in the piece, as the target's .title may
                // stand further down than the reference.
                if (piece.autoText) shown = topics_[it->second].title;
                // Offsets count from the start of the topic, over all paragraphs joined as
                // HelpTopic::Text does. After a paragraph of 10 characters, a reference behind
                // "See " in the next one starts at 10 + 4 = 14.
                size_t at = offset + paragraph.text.size();
                // Keeps the 16-bit casts below within range. A reference skipped here is not lost
                // unnoticed: its text is still appended, which takes the topic over the limit and
                // raises the error at the end.
                if (at + shown.size() <= HelpMaxTopicText)
                    topic.crossRefs.push_back(HelpCrossRef{static_cast<uint16_t>(at),
                                                           static_cast<uint16_t>(shown.size()),
                                                           it->second});
            }
            // Tabs stand for blanks up to the next multiple of eight of the line's column.
            for (char c : shown) {
                if (c != '\t') {
                    paragraph.text.push_back(c);
                    continue;
                }
                // The blank is added before the test, so a tab gives at least one. At column 3 it
                // adds 5, up to 8; at column 8 it adds a full 8, up to 16.
                do paragraph.text.push_back(' ');
                while (paragraph.text.size() % 8 != 0);
            }
        }
        offset += paragraph.text.size();
        topic.paragraphs.push_back(std::move(paragraph));
    }
    if (offset > HelpMaxTopicText)
        Error(draft.line, "the topic " + draft.name + " is longer than 65535 characters");
    return topic;
}

void Compiler::Resolve() {
    // Keeps the order of topics_, so the numbers handed out in the first pass are also positions
    // in the document.
    for (const DraftTopic& draft : topics_) result_.document.topics.push_back(Assemble(draft));
}

HelpCompileResult Compiler::Run(std::string_view source) {
    int line = 0;
    size_t at = 0;
    while (at < source.size()) {
        size_t end = source.find('\n', at);
        if (end == std::string_view::npos) end = source.size();
        Line(source.substr(at, end - at), ++line);
        // Steps over the newline. A last line without one sets `at` past the size, which ends the
        // loop, and a newline at the very end starts no further line.
        at = end + 1;
    }
    if (topics_.empty()) Error(line, "the source has no topic");
    // Runs even after errors in the first pass, so that unknown references and topics without text
    // are reported in the same run.
    Resolve();
    // Moves the result out, so a Compiler serves for one source only; CompileHelpSource makes a
    // new one for each call.
    return std::move(result_);
}

}  // namespace

HelpCompileResult CompileHelpSource(std::string_view source) {
    return Compiler().Run(source);
}

std::string BuildHelpFile(std::string_view source, std::vector<std::string>& errors) {
    HelpCompileResult compiled = CompileHelpSource(source);
    // Replaces whatever the caller had in `errors`, so on success the list is empty.
    errors = compiled.errors;
    if (!compiled.Ok()) return {};
    std::string why;
    auto bytes = EncodeHelpFile(compiled.document, why);
    if (!bytes) {
        // A reason from the encoder concerns the document as a whole and carries no line number,
        // unlike those of the compiler.
        errors.push_back(why);
        return {};
    }
    return std::move(*bytes);
}

}  // namespace atrel
