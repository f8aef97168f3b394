#pragma once
// Aligning romanised spellings with their Tamil words: each word pair is cut into pieces of
// 1-3 Latin letters paired with 0-2 Tamil units, and the pieces' probabilities are learned
// by expectation maximisation over every way of cutting.

#include <cstdint>
#include <string>
#include <vector>

#include "romanise/tamil_units.h"

namespace informal_model {

using romanise::detail::Unit;

struct Example {
    std::string latin;        // lower-case a-z
    std::vector<Unit> units;  // the Tamil word
    double weight = 1;
};

// A piece: its Latin letters and its units, packed into one number (PieceKey).
struct Piece {
    std::string latin;
    std::vector<Unit> units;
};

uint32_t PieceKey(const char* latin, int latin_length, const Unit* units, int unit_count);
Piece PieceOf(uint32_t key);

// Whether a piece of this shape may be learned at all.
bool PieceAllowed(int latin_length, const Unit* units, int unit_count);

// The most likely cut of every example after `iterations` rounds of EM: one list of piece
// keys per example (empty when an example cannot be cut).
std::vector<std::vector<uint32_t>> Align(const std::vector<Example>& examples, int iterations);

}  // namespace informal_model
