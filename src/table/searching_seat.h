// What a seat decides at a searching level (dễ, khó, cao thủ) and what the hint shows: the
// seat's information view built from the table's record of the deal in progress, and the
// search's decision on it.
//
// Conventions:
//   - Pure: the record is a copy taken on the main thread, so these run on a worker.
//   - The view comes from the record, which holds what the table has shown each seat (the
//     dealt hands are in it, but search::ViewOf keeps of another seat's hand only what was shown:
//     its eaten cards), so a decision reads nothing hidden from its seat.
//   - A decision replays from the game's seed: its generator is derived from the seat's view (which
//     the game's seed fixes, and which changes with every move), never from a stream shared with
//     other work whose timing varies, nor from a card the seat cannot see.
//   - A record that does not lead to the seat's decision (a resumed deal whose record was lost,
//     a send option changed during the deal) gives no decision: the caller falls back to the
//     table's own strategies.
#pragma once

#include <optional>
#include <string>

#include "cards/deal_record.h"
#include "match/difficulty.h"
#include "match/player_model.h"
#include "search/decision.h"
#include "search/info_view.h"
#include "search/opponent.h"
#include "search/rng.h"

namespace phom {

// The search level a table level plays with; none for the medium level (the strategies).
std::optional<search::Level> SearchLevelOf(Difficulty difficulty);

// The view of `seat` after the record, into `out`, when it is that seat's turn to decide; else
// what is wrong. `sending`: whether the seat that sent last is still at its send step.
std::string SeatView(const DealRecord& record, bool send_cards, bool sending, int seat,
                     search::InfoView& out);

// The generator of the decision of view.seat at the moment of the view.
search::Rng DecisionRng(const search::InfoView& view);

// The decision of `seat` at `level` after the record; none when the record gives no view.
std::optional<search::Decision> SeatDecision(const DealRecord& record, bool send_cards,
                                             bool sending, int seat, search::Level level);

// The card of `seat`'s hand a move names, or nullptr. The hand holds the seat's eaten cards too.
CardModel* HeldCard(const PlayerModel& seat, search::Card card);

}  // namespace phom
