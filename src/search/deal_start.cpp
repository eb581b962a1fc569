/*
 * Deals a whole deck into a setup, then turns a setup into the state a search plays from. The
 * setup is the common form: a fresh deal and a deal read back from a record both start through
 * StartDeal.
 */
#include "search/deal_start.h"

#include <cstdint>

#include "search/apply.h"
#include "search/deal_events.h"

namespace phom::search {

DealSetup DealFrom(const std::array<Card, kCards>& deck, int host,
                   const std::array<int, kSeatCount>& chips, bool send_cards) {
  DealSetup setup{.host = host, .chips = chips, .send_cards = send_cards};
  int top = kCards - 1;
  // 10 + 3 * 9 = 37 cards go round the table. With host 2 the seats run 2, 3, 0, 1, and the last
  // card, k = 36, falls to seat 2 again as its tenth.
  for (int k = 0; k < kHostCards + 3 * kDealtCards; ++k) {
    setup.hands[(host + k) % kSeatCount].Push(deck[static_cast<std::size_t>(top--)]);
  }
  // `top` is now 51 - 37 = 14, so cards 0 to 14 make the deck of fifteen, and deck[14], the next
  // to be drawn, is pushed last.
  for (int i = 0; i <= top; ++i) setup.deck.Push(deck[static_cast<std::size_t>(i)]);
  return setup;
}

DealState StartDeal(const DealSetup& setup, DealRecord* record) {
  DealState state;
  state.host = state.current = state.first_to_lay = static_cast<std::uint8_t>(setup.host);
  state.deck = setup.deck;
  state.send_cards = setup.send_cards;
  for (int i = 0; i < kSeatCount; ++i) {
    state.seats[i].hand = setup.hands[i];
    state.seats[i].chips = setup.chips[i];
  }
  // Recorded before OpenDeal, which gets the same record, so the deal event precedes whatever the
  // opening adds.
  if (record != nullptr) record->push_back(DealEventOf(setup));
  OpenDeal(state, record);
  return state;
}

}  // namespace phom::search
