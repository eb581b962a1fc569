// The differential check of the meld search: the product's search against the literal one, on
// one hand and its eaten cards.
#pragma once

#include <cstdint>
#include <string>

#include "cards/card_list.h"

namespace phom::testing {

// Empty when both searches agree on everything: the whole candidate list (candidate, meld and
// card order, and which candidates share a meld list), the eaten-card filter on that list, both
// choosers and the eating test; otherwise what differs first.
std::string DiffAgainstLiteral(const CardList& hand, const CardList& eaten);

// PHOM_TEST_SEED from the environment when set (to replay a failure), else a fixed seed.
std::uint64_t CorpusSeed();

// Checks cases [first, first + count) of the mixed corpus; reports the seed and case of every
// difference (the first few in full).
void ExpectCorpusAgrees(std::uint64_t seed, std::uint64_t first, std::uint64_t count);

}  // namespace phom::testing
