// Reading the informal model file into the tables the decoder walks. Every count and index
// is checked against the bytes and against the tables it points into, so a damaged or
// foreign file is refused with a reason and never read out of bounds later.

#include "romanise/informal_model.h"

#include <cstring>

namespace romanise::detail {
namespace {

// LatinCode reads letters as base-27 digits from 1 to 26, never 0, so codes of different lengths
// cannot collide: "a" is 1, "aa" is 28, and "zzz" is 19682, the last slot of the table.
constexpr int kLatinCodes = 27 * 27 * 27;

// The length is checked before the resize, so a damaged count cannot ask for more memory than the
// file's own bytes justify.
template <typename T>
bool ReadArray(ByteReader& reader, uint32_t count, std::vector<T>& out) {
    if (!reader.Fits(count, sizeof(T))) return false;
    std::string_view raw;
    if (!reader.Bytes(size_t{count} * sizeof(T), raw)) return false;
    out.resize(count);
    if (count != 0) std::memcpy(out.data(), raw.data(), raw.size());
    return true;
}

}  // namespace

// Call this once on a fresh object: word_count_ adds to what it already holds, and a false return
// can leave the tables half filled.
bool InformalModel::Read(std::string_view bytes, std::string& problem) {
    ByteReader reader(bytes);
    std::string_view magic;
    uint32_t version = 0;
    if (!reader.Bytes(kModelMagic.size(), magic) || magic != kModelMagic ||
        !reader.Number(version)) {
        problem = "not an informal model file";
        return false;
    }
    if (version != kModelVersion) {
        problem = "a model file of another version (" + std::to_string(version) + ")";
        return false;
    }
    // Set ahead of the checks so that every bare return below already carries its reason; cleared
    // only at the very end.
    problem = "damaged model file";
    uint32_t count = 0;
    // Ids run from 1 to count and are stored as uint16_t, so the count has to stay within that
    // range.
    if (!reader.Number(count) || count >= 0xFFFF || !reader.Fits(count, 2)) return false;
    pieces_.assign(count + 1, PieceInfo{});
    by_latin_.assign(kLatinCodes, {});
    for (uint32_t id = 1; id <= count; ++id) {
        PieceInfo& p = pieces_[id];
        std::string_view latin;
        std::string_view units;
        if (!reader.Number(p.latin_length) || p.latin_length < 1 || p.latin_length > 3 ||
            !reader.Bytes(p.latin_length, latin) || !reader.Number(p.unit_count) ||
            p.unit_count > 2 || !reader.Bytes(p.unit_count, units)) {
            return false;
        }
        // Any other character would take LatinCode outside by_latin_.
        for (const char c : latin) {
            if (c < 'a' || c > 'z') return false;
        }
        for (size_t i = 0; i < units.size(); ++i) {
            p.units[i] = static_cast<Unit>(units[i]);
            // Unit 0 marks the word's boundary in the n-gram models, so no piece may spell it.
            if (p.units[i] == 0 || p.units[i] >= kUnitCount) return false;
        }
        by_latin_[LatinCode(latin.data(), p.latin_length)].push_back(static_cast<uint16_t>(id));
    }
    if (!piece_model_.Read(reader) || !unit_model_.Read(reader)) return false;
    uint32_t nodes = 0;
    if (!reader.Number(nodes) || nodes == 0 || !ReadArray(reader, nodes + 1, first_edge_) ||
        !ReadArray(reader, nodes, flags_)) {
        return false;
    }
    uint32_t edges = 0;
    if (!reader.Number(edges) || !ReadArray(reader, edges, edge_unit_) ||
        !ReadArray(reader, edges, edge_target_) || !reader.AtEnd()) {
        return false;
    }
    // Offsets that never fall, start at 0 and end at the edge count keep each node's range inside
    // the edge arrays. Offsets 0, 2, 2 give node 0 two edges and node 1 none.
    for (uint32_t n = 0; n < nodes; ++n) {
        if (first_edge_[n] > first_edge_[n + 1]) return false;
        if (flags_[n] & kWordEnds) ++word_count_;
    }
    if (first_edge_[0] != 0 || first_edge_[nodes] != edges) return false;
    // A child always comes after its parent (the generator numbers nodes as it makes them),
    // so one backward pass adds each node's words into its parent's.
    std::vector<uint32_t> parent(nodes, kNoNode);
    for (uint32_t n = 0; n < nodes; ++n) {
        for (uint32_t e = first_edge_[n]; e < first_edge_[n + 1]; ++e) {
            const uint32_t child = edge_target_[e];
            // Later-numbered children rule out cycles, and a single parent keeps a word from being
            // counted twice.
            if (child >= nodes || child <= n || parent[child] != kNoNode) return false;
            parent[child] = n;
        }
    }
    words_below_.assign(nodes, 0);
    // With words ending at nodes 1 and 2 of a chain 0, 1, 2, the totals become 1 for node 2, then
    // 2 for node 1 and 2 for the root.
    for (uint32_t n = nodes; n-- > 0;) {
        if (flags_[n] & kWordEnds) ++words_below_[n];
        if (parent[n] != kNoNode) words_below_[parent[n]] += words_below_[n];
    }
    problem.clear();
    return true;
}

// No units leaves the walk at the root, which counts every word below it; a missing step gives 0.
uint32_t InformalModel::WordsStartingWith(const Unit* units, size_t count) const {
    uint32_t node = 0;
    for (size_t i = 0; i < count && node != kNoNode; ++i) node = Child(node, units[i]);
    return node == kNoNode ? 0 : words_below_[node];
}

uint8_t InformalModel::WordFlags(const Unit* units, size_t count) const {
    uint32_t node = 0;
    for (size_t i = 0; i < count && node != kNoNode; ++i) node = Child(node, units[i]);
    return WordFlags(node);
}

}  // namespace romanise::detail
