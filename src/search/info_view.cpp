/*
 * Splits a full deal into what one seat may see and the set of cards it cannot place, then fills
 * the gaps again. ViewOf pours the other hands' hidden cards and the deck into one mask, counting
 * each gap; AnyFilling deals that mask out by the same counts.
 */
#include "search/info_view.h"

#include <bit>

namespace phom::search {

InfoView ViewOf(const DealState& state, int seat) {
  InfoView view{.seat = seat, .known = state};
  for (int i = 0; i < kSeatCount; ++i) {
    if (i == seat) continue;
    SeatState& other = view.known.seats[i];
    const Hand full = other.hand;
    other.hand = {};
    for (Card card : full) {
      if (other.eaten & CardBit(card)) {
        other.hand.Push(card);
      } else {
        view.unseen |= CardBit(card);
      }
    }
    // Nine cards with one eaten leave eight hidden.
    view.hidden[i] = static_cast<std::uint8_t>(full.size() - other.hand.size());
  }
  view.unseen |= state.deck.Mask();
  view.deck_count = static_cast<std::uint8_t>(state.deck.size());
  view.known.deck = {};
  // A drawn card is the drawer's secret, until it is laid; an eaten one was shown.
  if (state.taken != kNoCard && (view.unseen & CardBit(state.taken))) view.known.taken = kNoCard;
  return view;
}

DealState AnyFilling(const InfoView& view) {
  DealState state = view.known;
  CardMask rest = view.unseen;
  // Takes the lowest card left: 0b1010 gives 1, then 3. An empty mask would yield no valid card.
  const auto next = [&rest] {
    const Card card = static_cast<Card>(std::countr_zero(rest));
    rest &= rest - 1;
    return card;
  };
  for (int i = 0; i < kSeatCount; ++i) {
    for (int k = 0; k < view.hidden[i]; ++k) state.seats[i].hand.Push(next());
  }
  for (int k = 0; k < view.deck_count; ++k) state.deck.Push(next());
  return state;
}

}  // namespace phom::search
