// Seeded deals stopped part of the way through by the playout policy: states with eaten cards,
// discards, passes, laid melds and sends in them, as a searching seat meets them.
#pragma once

#include <cstdint>

#include "search/apply.h"
#include "search/deal_start.h"
#include "search/playout.h"
#include "search/rng.h"

namespace phom::search::testing {

// The deal of `seed` after `moves` moves of the policy (or at its end, if it ends before).
inline DealState Midway(std::uint64_t seed, int moves) {
  Rng rng(seed);
  DealState state = StartDeal(
      ShuffledDeal(rng, static_cast<int>(seed % kSeatCount), {5000, 5000, 5000, 5000}, true));
  for (int k = 0; k < moves && !state.over(); ++k) Apply(state, PlayoutMove(state));
  return state;
}

}  // namespace phom::search::testing
