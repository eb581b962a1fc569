// A cheap playout policy, for playing a deal from any state to its end many times over: it eats
// whenever the rules allow (as the table's computer seats do), discards the highest card outside
// its best arrangement, lays its best arrangement (the one a computer seat lays) and sends every
// card that fits, each onto the first meld it fits in seat order (as the table's send does).
//
// Conventions: deterministic, so the same state always plays out the same way; a search that
// wants variety draws its own moves before handing a state over.
#pragma once

#include "cards/deal_record.h"
#include "search/deal_state.h"
#include "search/moves.h"

namespace phom::search {

// The policy's move in a state that is not over; always a legal one.
Move PlayoutMove(const DealState& state);

// Plays the policy's moves until the deal is over.
void Playout(DealState& state, DealRecord* record = nullptr);

}  // namespace phom::search
