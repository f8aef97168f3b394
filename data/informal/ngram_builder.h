#pragma once
// Counting id sequences into an interpolated Witten-Bell n-gram model, written in the back-off
// form the reader scores with (model_file.h): a seen n-gram keeps its interpolated
// probability, an unseen one is its context's back-off weight times the shorter estimate.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "romanise/model_file.h"

namespace informal_model {

class NgramBuilder {
  public:
    // Ids 1 ... vocabulary - 1; 0 marks the start and the end of every sequence.
    NgramBuilder(int order, uint16_t vocabulary) : order_(order), vocabulary_(vocabulary) {}
    void Add(const std::vector<uint16_t>& sequence, double weight);
    // Estimates the model and appends its section to `out`.
    void Write(romanise::detail::ByteWriter& out) const;

  private:
    int order_;
    uint16_t vocabulary_;
    // Counts per order; each key's sum is taken in the order of Add, so it does not depend on
    // the hashing.
    std::vector<std::unordered_map<uint64_t, double>> counts_ =
        std::vector<std::unordered_map<uint64_t, double>>(4);
};

}  // namespace informal_model
