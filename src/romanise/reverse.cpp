// The reverse reading: Tamil script to the scheme's strict spelling. Each Tamil letter gets
// its strict key; the default scheme's explicit keys stand where a context rule would fire,
// and a separator goes exactly where the forward reading would join two keys, so reading the
// result forward gives the Tamil back. One pass with one letter of lookahead.

#include <array>
#include <string>

#include "romanise/compose.h"
#include "romanise/romanise.h"
#include "romanise/scheme_table.h"
#include "romanise/utf8.h"

namespace romanise {
namespace {

using detail::DecodeAt;
using detail::KeyIndex;
using detail::SchemeTable;

constexpr char32_t kBlock = 0x0B80;  // the Tamil block, U+0B80-0BFF
constexpr char32_t kPulli = 0x0BCD;
constexpr char32_t kNnna = 0x0BA9;  // ன, the bare n
constexpr std::string_view kKssa = "க்ஷ";
constexpr std::string_view kSri = "ஸ்ரீ";

bool InBlock(char32_t cp) {
    return cp >= kBlock && cp < kBlock + 0x80;
}

// The table turned round: for each code point of the Tamil block, its strict key as a
// consonant, an independent vowel or a vowel sign.
struct ReverseIndex {
    std::array<const Key*, 0x80> consonant{};
    std::array<const Key*, 0x80> vowel{};
    std::array<const Key*, 0x80> sign{};
    // The explicit key that keeps a letter plain inside a word where a rule would change it.
    std::array<const Key*, 0x80> inside_word{};
    const Key* bare_a = nullptr;  // the vowel without a sign
    const Key* aytham = nullptr;
    const Key* kssa = nullptr;  // க்ஷ as one key
    const Key* sri = nullptr;   // ஸ்ரீ as one key
    // Bytes that some key of the scheme contains: copied text holding them needs braces.
    std::array<bool, 256> key_byte{};

    explicit ReverseIndex(const SchemeTable& table) {
        for (const Key& key : table.keys) {
            for (const char c : key.keys) key_byte[static_cast<unsigned char>(c)] = true;
            const char32_t letter = detail::SingleCodePoint(key.letter);
            const size_t slot = InBlock(letter) ? letter - kBlock : 0;
            if (!key.strict) {
                if (table.context_rules && key.kind == KeyKind::Consonant && InBlock(letter) &&
                    inside_word[slot] == nullptr) {
                    inside_word[slot] = &key;
                }
                continue;
            }
            switch (key.kind) {
                case KeyKind::Vowel:
                    if (InBlock(letter)) vowel[slot] = &key;
                    if (key.sign.empty()) {
                        bare_a = &key;
                    } else if (const char32_t s = detail::SingleCodePoint(key.sign); InBlock(s)) {
                        sign[s - kBlock] = &key;
                    }
                    break;
                case KeyKind::Consonant:
                    if (InBlock(letter)) consonant[slot] = &key;
                    if (key.letter == kKssa) kssa = &key;
                    if (key.letter == kSri) sri = &key;
                    break;
                case KeyKind::Aytham:
                    aytham = &key;
                    break;
            }
        }
        // Only ங and ஞ have rules that fire on them inside a word (ng, nj + vowel).
        for (size_t i = 0; i < inside_word.size(); ++i) {
            if (kBlock + i != 0x0B99 && kBlock + i != 0x0B9E) inside_word[i] = nullptr;
        }
    }
};

const ReverseIndex& ReverseIndexOf(Scheme scheme) {
    static const ReverseIndex default_index(detail::DefaultSchemeTable());
    static const ReverseIndex iso_index(detail::IsoSchemeTable());
    return scheme == Scheme::Iso ? iso_index : default_index;
}

enum class TokenKind { Consonant, Syllable, Vowel, Aytham, Literal, End };

// One letter of the input: a consonant with its vowel (nullptr: the pulli), a whole
// syllable, an independent vowel, ஃ, or one character copied as it stands.
struct Token {
    TokenKind kind = TokenKind::End;
    const Key* key = nullptr;
    const Key* vowel = nullptr;
    char32_t letter = 0;
    std::string_view literal;
};

class Tokenizer {
  public:
    Tokenizer(std::string_view text, const ReverseIndex& index) : text_(text), index_(index) {}

    Token Next() {
        if (pos_ >= text_.size()) return {};
        const detail::Decoded d = DecodeAt(text_, pos_);
        if (InBlock(d.cp)) {
            const size_t slot = d.cp - kBlock;
            if (d.cp == 0x0B83 && index_.aytham)
                return Take(d.length, TokenKind::Aytham, index_.aytham);
            if (d.cp == 0x0B92 && Follows(pos_ + d.length, 0x0BD7) && index_.vowel[0x14]) {
                return Take(d.length + 3, TokenKind::Vowel, index_.vowel[0x14]);  // ஒ + ௗ is ஔ
            }
            if (index_.vowel[slot]) return Take(d.length, TokenKind::Vowel, index_.vowel[slot]);
            if (index_.consonant[slot]) return Consonant(d);
        }
        Token token;
        token.kind = TokenKind::Literal;
        token.literal = text_.substr(pos_, d.length);
        pos_ += d.length;
        return token;
    }

  private:
    Token Take(size_t length, TokenKind kind, const Key* key) {
        pos_ += length;
        Token token;
        token.kind = kind;
        token.key = key;
        return token;
    }

    bool Follows(size_t at, char32_t cp) const {
        return at < text_.size() && DecodeAt(text_, at).cp == cp;
    }

    Token Consonant(const detail::Decoded& d) {
        const std::string_view rest = text_.substr(pos_);
        if (index_.sri && rest.starts_with(kSri))
            return Take(kSri.size(), TokenKind::Syllable, index_.sri);
        Token token;
        token.kind = TokenKind::Consonant;
        token.letter = d.cp;
        token.key = index_.consonant[d.cp - kBlock];
        size_t at = pos_ + d.length;
        if (index_.kssa && rest.starts_with(kKssa)) {
            token.key = index_.kssa;
            token.letter = 0;
            at = pos_ + kKssa.size();
        }
        token.vowel = index_.bare_a;
        if (at < text_.size()) {
            const detail::Decoded next = DecodeAt(text_, at);
            const char32_t second = at + next.length < text_.size()
                                        ? DecodeAt(text_, at + next.length).cp
                                        : detail::kInvalid;
            char32_t sign = next.cp;
            size_t length = next.length;
            // A two-part vowel sign reads as the one letter it composes to.
            if ((next.cp == 0x0BC6 || next.cp == 0x0BC7) && second == 0x0BBE) {
                sign = next.cp == 0x0BC6 ? 0x0BCA : 0x0BCB, length += 3;
            } else if (next.cp == 0x0BC6 && second == 0x0BD7) {
                sign = 0x0BCC, length += 3;
            }
            if (next.cp == kPulli) {
                token.vowel = nullptr;
                at += next.length;
            } else if (InBlock(sign) && index_.sign[sign - kBlock]) {
                token.vowel = index_.sign[sign - kBlock];
                at += length;
            }
        }
        pos_ = at;
        return token;
    }

    std::string_view text_;
    const ReverseIndex& index_;
    size_t pos_ = 0;
};

bool IsWordChar(char c) {
    return detail::IsAsciiLetter(c) || c == '^' || c == '_';
}

class Writer {
  public:
    Writer(const SchemeTable& table, const KeyIndex& keys, const ReverseIndex& index,
           std::string& out)
        : table_(table), keys_(keys), index_(index), out_(out) {}

    void Write(const Token& token, const Token& next) {
        if (token.kind == TokenKind::Literal) {
            WriteLiteral(token.literal);
            return;
        }
        CloseBraces();
        const bool word_start = out_.empty() || !IsWordChar(out_.back());
        // ன has no key of its own that the word-start rule leaves alone: _ keeps it ன.
        if (table_.context_rules && token.letter == kNnna && word_start) out_ += '_';
        const std::string_view text = KeyText(token, word_start);
        out_.append(text);
        std::string_view last = text;
        if (token.kind == TokenKind::Consonant && token.vowel) {
            out_.append(token.vowel->keys);
            last = token.vowel->keys;
        }
        last_key_ = last;
        if (next.kind != TokenKind::End && next.kind != TokenKind::Literal) {
            if (const char separator = SeparatorBefore(token, last, next)) out_ += separator;
        }
    }

    void Finish() { CloseBraces(); }

  private:
    std::string_view KeyText(const Token& token, bool word_start) const {
        if (token.kind == TokenKind::Consonant && table_.context_rules && !word_start &&
            token.vowel && token.letter != 0) {
            if (const Key* key = index_.inside_word[token.letter - kBlock]) return key->keys;
        }
        return token.key->keys;
    }

    // The separator to write between `token` (whose last key is `last`) and `next`, or 0.
    char SeparatorBefore(const Token& token, std::string_view last, const Token& next) const {
        const std::string_view next_text = KeyText(next, false);
        bool needed =
            token.kind == TokenKind::Consonant && !token.vowel && next.kind == TokenKind::Vowel;
        if (!needed) {
            std::string joined(last);
            joined.append(next_text);
            needed = keys_.LongestLength(joined) > last.size();
        }
        if (!needed && table_.context_rules && token.letter == kNnna && !token.vowel) {
            const char c = next_text.front();
            needed = c == 't' || c == 'd' || c == 'T' || c == 'D';
        }
        if (!needed) return 0;
        if (table_.vowel_separator != 0 && last.back() == 'a' && next.kind == TokenKind::Vowel &&
            (next_text.front() == 'i' || next_text.front() == 'u')) {
            return table_.vowel_separator;
        }
        return '_';
    }

    // Characters the forward reading would take as keys or marks go inside braces; the
    // braces never hold a `}` or a line end, which the forward reading would stop at.
    bool NeedsBraces(std::string_view literal) const {
        // Where capitals read as small letters (ISO), a capital is what its small letter is.
        std::string folded;
        const std::string_view ch =
            table_.fold_case ? (folded = detail::SmallLetters(literal)) : literal;
        const char c = ch.front();
        // Letters, the separators and the brace read as keys or marks wherever they stand.
        if (detail::IsAsciiLetter(c) || c == '_' || c == '{') return true;
        if (table_.vowel_separator != 0 && c == table_.vowel_separator) return true;
        if (keys_.StartsKey(ch)) return true;
        // A character inside some key (the default scheme's ^ and -) matters only where it
        // would lengthen the key written just before it.
        if (index_.key_byte[static_cast<unsigned char>(c)] && !last_key_.empty()) {
            std::string joined(last_key_);
            joined.append(ch);
            if (keys_.LongestLength(joined) > last_key_.size()) return true;
        }
        // Where input is composed first, a combining mark could join the letter before it.
        if (!table_.compose_input) return false;
        const char32_t cp = DecodeAt(ch, 0).cp;
        return cp >= 0x0300 && cp <= 0x036F;
    }

    // Copied characters that need no braces wait while braces are open: they go inside
    // only when another character that needs them follows, else after the closing brace.
    void WriteLiteral(std::string_view ch) {
        WriteLiteralCharacter(ch);
        last_key_ = {};
    }

    void WriteLiteralCharacter(std::string_view ch) {
        const char c = ch.front();
        if (c == '}' || c == '\n' || c == '\r') {
            CloseBraces();
            out_.append(ch);
        } else if (NeedsBraces(ch)) {
            if (!in_braces_) out_ += '{';
            in_braces_ = true;
            out_.append(pending_);
            pending_.clear();
            out_.append(ch);
        } else if (in_braces_) {
            pending_.append(ch);
        } else {
            out_.append(ch);
        }
    }

    void CloseBraces() {
        if (!in_braces_) return;
        out_ += '}';
        out_.append(pending_);
        pending_.clear();
        in_braces_ = false;
    }

    const SchemeTable& table_;
    const KeyIndex& keys_;
    const ReverseIndex& index_;
    std::string& out_;
    bool in_braces_ = false;
    std::string pending_;
    std::string_view last_key_;  // the key written last, while nothing else followed it
};

}  // namespace

std::string ToRoman(std::string_view tamil, Scheme scheme) {
    std::string out;
    out.reserve(tamil.size());
    Tokenizer tokenizer(tamil, ReverseIndexOf(scheme));
    Writer writer(detail::TableOf(scheme), detail::IndexOf(scheme), ReverseIndexOf(scheme), out);
    Token token = tokenizer.Next();
    while (token.kind != TokenKind::End) {
        const Token next = tokenizer.Next();
        writer.Write(token, next);
        token = next;
    }
    writer.Finish();
    return out;
}

std::string RomaniseTamilIn(std::string_view text) {
    // Tamil's block is U+0B80 to U+0BFF: E0 AE 80 to E0 AF BF in UTF-8.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xE0 &&
            (static_cast<unsigned char>(text[i + 1]) == 0xAE ||
             static_cast<unsigned char>(text[i + 1]) == 0xAF))
            return ToRoman(text, Scheme::Default);
    return std::string(text);
}

}  // namespace romanise
