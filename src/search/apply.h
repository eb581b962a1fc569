// Playing a deal: a move of the current seat and every consequence that follows it without a
// decision, exactly as the table controller plays them (src/table/turn_driver.cpp,
// src/table/settlement.cpp, src/match/player_actions.cpp), in the order of its steps
// (src/match/turn_flow.h):
//   - the first turn: each dealt hand, from the host round the table, is checked for a win
//     without partners (ù khan), then for a win of its melds; without one the host discards;
//   - a take: an eat pays (cards/payments.h EatPayment), then the first-to-lay-down seat hands
//     its last discard to the seat eaten from when that is another seat, and the next seat
//     becomes first to lay down; then the win check after a take (which lays the winning melds);
//   - a discard: the seat lays down when its row holds four cards, else the turn ends;
//   - a lay-down: the send step when sending is on and the seat has laid a meld and still holds
//     cards, else the win check after laying down (only an empty hand wins there);
//   - the end of the send step: that win check;
//   - the turn's end: the deck's end when it is empty (standings and place payments), else the
//     next seat's take.
//
// Conventions: `record`, when given, gets the events the table's record gets, in the same order
// (an eat, its pay, the move it causes; a lay-down that wins before the win's payments; the end
// after them). The state after a move waits for the next decision or is over.
#pragma once

#include "cards/deal_record.h"
#include "search/deal_state.h"
#include "search/moves.h"

namespace phom::search {

// The first turn of a freshly dealt state (search/deal_start.h does this).
void OpenDeal(DealState& state, DealRecord* record);

// Plays a legal move (IsLegal) and what follows it.
void Apply(DealState& state, const Move& move, DealRecord* record = nullptr);

}  // namespace phom::search
