// Reproducible hands for the differential test and the benchmarks.
//
// A case is a function of (seed, index) alone, so any failing case can be rebuilt from the two
// numbers a failure prints, and a corpus can be cut into shards that run independently.
#pragma once

#include <cstdint>
#include <random>

#include "cards/board_model.h"

namespace phom::testing {

struct HandCase {
  CardList hand;
  CardList eaten;
};

// Hands of `size` distinct board cards in random order: any cards, or cards drawn from runs,
// same-number groups and their neighbours.
CardList UniformHand(std::mt19937_64& rng, const BoardModel& board, int size);
CardList MeldRichHand(std::mt19937_64& rng, const BoardModel& board, int size);
// Mostly zero to three cards of the hand; now and then a card from outside it.
CardList RandomEaten(std::mt19937_64& rng, const BoardModel& board, const CardList& hand);

// Case `index` of the mixed corpus: uniform and meld-rich hands alternate, sizes 0 to 11.
HandCase MixedCase(const BoardModel& board, std::uint64_t seed, std::uint64_t index);

}  // namespace phom::testing
