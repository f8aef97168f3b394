#pragma once
// The informal model as the reader holds it: the pieces (1-3 Latin letters paired with 0-2
// Tamil units), the 3-gram model over pieces, the 4-gram model over units learned from the
// word list, and the word list as a trie over units. Read once from the model file
// (model_file.h); nothing changes after.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "romanise/ngram_table.h"
#include "romanise/tamil_units.h"

namespace romanise::detail {

inline constexpr uint32_t kNoNode = 0xFFFFFFFF;

struct PieceInfo {
    uint8_t latin_length = 0;
    uint8_t unit_count = 0;
    Unit units[2] = {0, 0};
};

class InformalModel {
  public:
    // Reads the file's bytes; false with `problem` set when they are not a model file.
    bool Read(std::string_view bytes, std::string& problem);

    const PieceInfo& Piece(uint16_t id) const { return pieces_[id]; }
    // The ids of the pieces spelled by exactly these 1-3 lower-case letters.
    const std::vector<uint16_t>& PiecesSpelled(const char* latin, int length) const {
        return by_latin_[LatinCode(latin, length)];
    }

    const NgramTable& PieceModel() const { return piece_model_; }
    const NgramTable& UnitModel() const { return unit_model_; }

    // The word list: the node reached from `node` by `unit`, or kNoNode.
    uint32_t Child(uint32_t node, Unit unit) const {
        if (node == kNoNode) return kNoNode;
        for (uint32_t e = first_edge_[node], end = first_edge_[node + 1]; e < end; ++e) {
            if (edge_unit_[e] == unit) return edge_target_[e];
            if (edge_unit_[e] > unit) break;  // edges are in unit order
        }
        return kNoNode;
    }
    // The word-list flags (model_file.h) of the word ending at `node`; 0 when none ends there.
    uint8_t WordFlags(uint32_t node) const { return node == kNoNode ? 0 : flags_[node]; }
    uint8_t WordFlags(const Unit* units, size_t count) const;
    // How many listed words start with these units (the word itself included): a large
    // family of inflected forms marks a common stem.
    uint32_t WordsStartingWith(const Unit* units, size_t count) const;
    size_t WordCount() const { return word_count_; }

    static int LatinCode(const char* latin, int length) {
        int code = 0;
        for (int i = 0; i < length; ++i) code = code * 27 + (latin[i] - 'a' + 1);
        return code;
    }

  private:
    std::vector<PieceInfo> pieces_;                 // index: piece id; 0 is the boundary
    std::vector<std::vector<uint16_t>> by_latin_;   // index: LatinCode
    NgramTable piece_model_;
    NgramTable unit_model_;
    std::vector<uint32_t> first_edge_;  // nodes + 1 entries
    std::vector<uint8_t> flags_;
    std::vector<uint8_t> edge_unit_;
    std::vector<uint32_t> edge_target_;
    std::vector<uint32_t> words_below_;  // per node: the words ending at or below it
    size_t word_count_ = 0;
};

}  // namespace romanise::detail
