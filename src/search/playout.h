// A cheap playout policy, for playing a deal from any state to its end many times over: it eats
// whenever the rules allow (as the table's computer seats do), discards the highest card outside
// its best arrangement, lays its best arrangement (the one a computer seat lays) and sends every
// card that fits, each onto the first meld it fits in seat order (as the table's send does).
//
// Conventions: deterministic, so the same state always plays out the same way; a search that
// wants variety draws its own moves before handing a state over.
#pragma once

#include <cstdint>

#include "cards/deal_record.h"
#include "search/deal_state.h"
#include "search/moves.h"

namespace phom::search {

// kPlain reads only the current seat's hand and what lies on the table. kWary also keeps from
// feeding the next seat: of the loose cards it throws the highest one the next hand cannot eat,
// as the table's stronger strategies do, which only a search over a determinization may use.
enum class Policy : std::uint8_t { kPlain, kWary };

// The policy's move in a state that is not over; always a legal one.
Move PlayoutMove(const DealState& state, Policy policy = Policy::kPlain);

// Plays the policy's moves until the deal is over.
void Playout(DealState& state, DealRecord* record = nullptr, Policy policy = Policy::kPlain);

}  // namespace phom::search
