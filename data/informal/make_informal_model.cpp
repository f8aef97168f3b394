// The build's generator of the informal model file: learns the pieces and their 3-gram model
// from the romanisation lexicon's train split, reads and cleans the Tamil word lists, and
// writes pieces, models and the word list's trie in the layout of romanise/model_file.h.
// The same inputs always give the same bytes: every table is walked in sorted order.
//
// Usage: make_informal_model TRAIN.tsv TESSERACT_WORDS ASPELL_WORDS OUTPUT

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "alignment.h"
#include "ngram_builder.h"
#include "romanise/model_file.h"
#include "romanise/tamil_units.h"

namespace {

using informal_model::Example;
using informal_model::Piece;
using romanise::detail::ByteWriter;
using romanise::detail::Unit;
namespace d = romanise::detail;

constexpr int kEmRounds = 6;
constexpr int kPieceOrder = 3;

std::vector<std::string> ReadLines(const std::string& path, bool required) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (required) throw std::runtime_error(path + ": cannot be read");
        std::cerr << "make_informal_model: " << path << " is missing; left out\n";
        return {};
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// A word-list entry as it is meant: the joiners left out, the letters composed (NFC).
std::string Cleaned(const std::string& word) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(word);
    text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x200C)), icu::UnicodeString());
    text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x200D)), icu::UnicodeString());
    const icu::UnicodeString composed = nfc->normalize(text, status);
    std::string out;
    if (U_SUCCESS(status)) composed.toUTF8String(out);
    return out;
}

std::vector<Example> ReadLexicon(const std::string& path) {
    std::vector<Example> examples;
    for (const std::string& line : ReadLines(path, true)) {
        std::istringstream fields(line);
        std::string tamil, latin, count;
        if (!std::getline(fields, tamil, '\t') || !std::getline(fields, latin, '\t')) continue;
        std::getline(fields, count, '\t');
        bool letters = !latin.empty();
        for (char& c : latin) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            letters = letters && c >= 'a' && c <= 'z';
        }
        auto units = d::ToUnits(Cleaned(tamil));
        if (!letters || !units) continue;
        const double weight = 1.0;
        examples.push_back({latin, std::move(*units), weight});
    }
    return examples;
}

// Pieces for every letter whatever the lexicon holds, so any word can be read: a consonant
// letter as its usual consonant (dead, or bare before a vowel's sign), a vowel letter as
// its vowel or its sign.
std::vector<uint32_t> FallbackPieces() {
    std::vector<uint32_t> keys;
    for (char latin = 'a'; latin <= 'z'; ++latin) {
        const char32_t tamil = d::UsualLetter(latin);
        if (const int c = d::ConsonantIndex(tamil); c >= 0) {
            const Unit dead = static_cast<Unit>(d::kFirstDead + c);
            const Unit bare = static_cast<Unit>(d::kFirstBare + c);
            keys.push_back(informal_model::PieceKey(&latin, 1, &dead, 1));
            keys.push_back(informal_model::PieceKey(&latin, 1, &bare, 1));
        } else {
            const int v = d::VowelIndex(tamil);
            const Unit vowel = static_cast<Unit>(d::kFirstVowel + v);
            const Unit sign = static_cast<Unit>(d::kInherentA + v);
            keys.push_back(informal_model::PieceKey(&latin, 1, &vowel, 1));
            keys.push_back(informal_model::PieceKey(&latin, 1, &sign, 1));
        }
    }
    return keys;
}

struct TrieNode {
    std::vector<std::pair<Unit, uint32_t>> children;  // in unit order
    uint8_t flags = 0;
};

void WriteTrie(const std::map<std::vector<Unit>, uint8_t>& words, ByteWriter& out) {
    std::vector<TrieNode> nodes(1);
    for (const auto& [units, flags] : words) {
        uint32_t node = 0;
        for (const Unit u : units) {
            auto& kids = nodes[node].children;
            if (kids.empty() || kids.back().first != u) {
                // Words come in order, so a new child is always the last in unit order.
                kids.emplace_back(u, static_cast<uint32_t>(nodes.size()));
                nodes.emplace_back();
            }
            node = nodes[node].children.back().second;
        }
        nodes[node].flags = flags | d::kWordEnds;
    }
    out.Number(static_cast<uint32_t>(nodes.size()));
    uint32_t edge = 0;
    for (const TrieNode& n : nodes) {
        out.Number(edge);
        edge += static_cast<uint32_t>(n.children.size());
    }
    out.Number(edge);
    for (const TrieNode& n : nodes) out.Number(n.flags);
    out.Number(edge);
    for (const TrieNode& n : nodes) {
        for (const auto& kid : n.children) out.Number(kid.first);
    }
    for (const TrieNode& n : nodes) {
        for (const auto& kid : n.children) out.Number(kid.second);
    }
}

int Run(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_informal_model TRAIN.tsv TESSERACT_WORDS ASPELL_WORDS OUTPUT\n";
        return 2;
    }
    const std::vector<Example> examples = ReadLexicon(argv[1]);
    const std::vector<std::vector<uint32_t>> cuts = informal_model::Align(examples, kEmRounds);

    // Piece ids in key order, from 1 (0 is the word boundary).
    const std::vector<uint32_t> fallback = FallbackPieces();
    std::set<uint32_t> keys(fallback.begin(), fallback.end());
    for (const auto& cut : cuts) keys.insert(cut.begin(), cut.end());
    std::map<uint32_t, uint16_t> id_of;
    for (const uint32_t key : keys) id_of.emplace(key, static_cast<uint16_t>(id_of.size() + 1));

    ByteWriter out;
    out.Bytes(d::kModelMagic);
    out.Number(d::kModelVersion);
    out.Number(static_cast<uint32_t>(keys.size()));
    for (const uint32_t key : keys) {
        const Piece piece = informal_model::PieceOf(key);
        out.Number(static_cast<uint8_t>(piece.latin.size()));
        out.Bytes(piece.latin);
        out.Number(static_cast<uint8_t>(piece.units.size()));
        for (const Unit u : piece.units) out.Number(u);
    }

    informal_model::NgramBuilder pieces(kPieceOrder, static_cast<uint16_t>(keys.size() + 1));
    for (size_t i = 0; i < examples.size(); ++i) {
        if (cuts[i].empty()) continue;
        std::vector<uint16_t> ids;
        for (const uint32_t key : cuts[i]) ids.push_back(id_of.at(key));
        pieces.Add(ids, examples[i].weight);
    }
    pieces.Write(out);

    // The word list: both lists cleaned, with the lexicon's train words.
    std::map<std::vector<Unit>, uint8_t> words;
    const auto add_list = [&](const std::string& path, uint8_t flag) {
        for (const std::string& line : ReadLines(path, false)) {
            if (auto units = d::ToUnits(Cleaned(line))) words[*units] |= flag;
        }
    };
    add_list(argv[2], d::kFromTesseract);
    add_list(argv[3], d::kFromAspell);
    for (const Example& ex : examples) words[ex.units] |= d::kFromLexicon;

    informal_model::NgramBuilder letters(4, d::kUnitCount);
    for (const auto& [units, flags] : words) {
        letters.Add(std::vector<uint16_t>(units.begin(), units.end()), 1.0);
    }
    letters.Write(out);
    WriteTrie(words, out);

    const std::string& bytes = out.Result();
    std::ofstream file(argv[4], std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
        std::cerr << "make_informal_model: " << argv[4] << ": cannot be written\n";
        return 1;
    }
    std::cerr << "make_informal_model: " << examples.size() << " romanisations, " << keys.size()
              << " pieces, " << words.size() << " words, " << bytes.size() << " bytes\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "make_informal_model: " << e.what() << "\n";
        return 1;
    }
}
