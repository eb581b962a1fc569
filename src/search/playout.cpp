#include "search/playout.h"

#include <bit>

#include "search/apply.h"
#include "search/card_rules.h"

namespace phom::search {
namespace {

Card Highest(CardMask cards) { return static_cast<Card>(63 - std::countl_zero(cards)); }

// The highest card that may be discarded among `cards`, or kNoCard.
Card HighestAllowed(const DealState& state, CardMask cards) {
  for (; cards != 0; cards &= ~CardBit(Highest(cards))) {
    if (MayDiscard(state, Highest(cards))) return Highest(cards);
  }
  return kNoCard;
}

// The highest loose card; a hand that is all melds gives up its highest card that it may.
Move ChooseDiscard(const DealState& state) {
  const SeatState& seat = state.Current();
  const CardMask loose = LooseCards(seat);
  // Without eaten cards every discard is allowed, and the rule need not be asked.
  if (seat.eaten == 0) return Move::Discard(Highest(loose != 0 ? loose : seat.hand.Mask()));
  Card card = HighestAllowed(state, loose);
  if (card == kNoCard) card = HighestAllowed(state, seat.hand.Mask());
  assert(card != kNoCard && "the discard rule always leaves a card to discard");
  return Move::Discard(card);
}

Move ChooseSend(const DealState& state) {
  for (Card card : state.Current().hand) {
    for (int to = 0; to < kSeatCount; ++to) {
      const SeatState& owner = state.seats[to];
      for (int k = 0; k < owner.meld_count; ++k) {
        if (ExtendsMeld(owner.melds[k], card)) return Move::Send(card, to, k);
      }
    }
  }
  return Move::EndSend();
}

}  // namespace

Move PlayoutMove(const DealState& state) {
  switch (state.step) {
    case Step::kTake:
      return MayEat(state) ? Move::Eat() : Move::Draw();
    case Step::kDiscard:
      return ChooseDiscard(state);
    case Step::kLayDown:
      return Move::Lay(BestArrangement(state.Current()));
    case Step::kSend:
      return ChooseSend(state);
    case Step::kOver:
      break;
  }
  assert(false && "a deal that is over has no move");
  return Move::EndSend();
}

void Playout(DealState& state, DealRecord* record) {
  while (!state.over()) Apply(state, PlayoutMove(state), record);
}

}  // namespace phom::search
