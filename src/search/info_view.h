// What one seat knows of a deal: its own hand, and everything the table shows (the discard rows,
// the cards each seat has eaten and not yet laid, the laid melds with the cards sent onto them,
// each seat's discards and the discards it drew past, the counts of hidden cards, the chips),
// and nothing else. A searching seat decides from this view alone, so a decision cannot depend
// on a card it was not shown.
//
// Conventions: the view is plain data like the state it comes from. Its `known` state is the deal
// with every hidden card taken out: another seat's hand keeps only its eaten cards, in their order
// there; the deck is empty; the card another seat drew this turn is none. `hidden` and
// `deck_count` say how many cards are missing from each place, and `unseen` which cards they are
// among (search/determinize.h deals them out again).
#pragma once

#include <array>
#include <cstdint>

#include "search/deal_state.h"

namespace phom::search {

struct InfoView {
  int seat = 0;
  DealState known{};
  std::array<std::uint8_t, kSeatCount> hidden{};  // cards of each hand the seat cannot see
  std::uint8_t deck_count = 0;
  CardMask unseen = 0;

  bool operator==(const InfoView&) const = default;
};

// The view of `seat` in `state`.
InfoView ViewOf(const DealState& state, int seat);

// The view with its hidden places filled by the unseen cards in ascending order, the deck
// included: a state to ask the seat's own legal moves in, which read only what the seat knows.
// The others' hands in it are no guess of any worth.
DealState AnyFilling(const InfoView& view);

}  // namespace phom::search
