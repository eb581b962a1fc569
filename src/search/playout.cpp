#include "search/playout.h"

#include <bit>

#include "search/apply.h"
#include "search/card_rules.h"

namespace phom::search {
namespace {

Card Highest(CardMask cards) { return static_cast<Card>(63 - std::countl_zero(cards)); }

// The highest loose card. It is always allowed: the best arrangement holds every eaten card, and
// a hand of nine cards or fewer lists every arrangement it holds among its candidates, so that
// arrangement still passes once the card is gone. A hand that is all melds gives up its highest
// card that it may; when the rule allows none (search/moves.h), its highest card not eaten, so
// that its eaten cards stay in its hand.
Move ChooseDiscard(const DealState& state, Policy policy) {
  const SeatState& seat = state.Current();
  const CardMask loose = LooseCards(seat);
  if (loose != 0 && policy == Policy::kWary) {
    const SeatState& next = state.seats[DealState::Next(state.current)];
    for (CardMask rest = loose; rest != 0; rest &= ~CardBit(Highest(rest))) {
      if (!MayEatCard(next, Highest(rest))) return Move::Discard(Highest(rest));
    }
  }
  if (loose != 0) return Move::Discard(Highest(loose));
  for (CardMask rest = seat.hand.Mask(); rest != 0; rest &= ~CardBit(Highest(rest))) {
    if (MayDiscard(state, Highest(rest))) return Move::Discard(Highest(rest));
  }
  const CardMask uneaten = seat.hand.Mask() & ~seat.eaten;
  return Move::Discard(Highest(uneaten != 0 ? uneaten : seat.hand.Mask()));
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

Move PlayoutMove(const DealState& state, Policy policy) {
  switch (state.step) {
    case Step::kTake:
      return MayEat(state) ? Move::Eat() : Move::Draw();
    case Step::kDiscard:
      return ChooseDiscard(state, policy);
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

void Playout(DealState& state, DealRecord* record, Policy policy) {
  while (!state.over()) Apply(state, PlayoutMove(state, policy), record);
}

}  // namespace phom::search
