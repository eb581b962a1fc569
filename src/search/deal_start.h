// A deal as it is dealt, and its start: the state, the deal's first record event and the first
// turn's instant wins.
//
// Conventions: dealing is the table's: from the deck's top, one card at a time, the host first,
// ten cards to the host and nine to the others, so each hand lists its cards in the order they
// were dealt. The only randomness is the caller's generator, so a seeded deal replays.
#pragma once

#include <array>
#include <numeric>

#include "cards/deal_record.h"
#include "search/deal_state.h"

namespace phom::search {

struct DealSetup {
  int host = 0;
  std::array<Hand, kSeatCount> hands{};  // in the order dealt
  Deck deck{};                           // back() is the top
  std::array<int, kSeatCount> chips{};   // before the deal
  bool send_cards = true;
};

// The deal of a whole deck whose last card is its top (the table's deck before dealing).
DealSetup DealFrom(const std::array<Card, kCards>& deck, int host,
                   const std::array<int, kSeatCount>& chips, bool send_cards);

// A deck shuffled by `rng` (a uniform random bit generator), dealt.
template <typename Rng>
DealSetup ShuffledDeal(Rng& rng, int host, const std::array<int, kSeatCount>& chips,
                       bool send_cards) {
  std::array<Card, kCards> deck{};
  std::iota(deck.begin(), deck.end(), Card{0});
  for (int top = kCards - 1; top >= 1; --top) {
    const auto pick = static_cast<std::size_t>(rng() % static_cast<unsigned>(top + 1));
    std::swap(deck[pick], deck[static_cast<std::size_t>(top)]);
  }
  return DealFrom(deck, host, chips, send_cards);
}

// The state of the dealt deal after its first turn: the host at its opening discard, or the deal
// over when a dealt hand wins. `record` gets the deal event first.
DealState StartDeal(const DealSetup& setup, DealRecord* record = nullptr);

}  // namespace phom::search
