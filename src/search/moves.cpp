/*
 * Lists the moves open to the current seat by dispatching on the step, and checks a given move by
 * searching that same list. The step helpers only append, so LegalMoves clears the list before
 * calling one.
 */
#include "search/moves.h"

#include "search/card_rules.h"

namespace phom::search {
namespace {

void TakeMoves(const DealState& state, MoveList& out) {
  if (!state.deck.empty()) out.push_back(Move::Draw());
  if (MayEat(state)) out.push_back(Move::Eat());
}

void DiscardMoves(const DealState& state, MoveList& out) {
  for (Card card : state.Current().hand) {
    if (MayDiscard(state, card)) out.push_back(Move::Discard(card));
  }
  // Empty here means that no card passed, which holds only because the caller cleared the list.
  if (!out.empty()) return;
  for (Card card : state.Current().hand) out.push_back(Move::Discard(card));
}

void LayMoves(const DealState& state, MoveList& out) {
  // One buffer per thread keeps its capacity between calls without being shared.
  thread_local std::vector<Arrangement> arrangements;
  const SeatState& seat = state.Current();
  Arrangements(seat, arrangements);
  for (const Arrangement& arrangement : arrangements) out.push_back(Move::Lay(arrangement));
  if (seat.eaten == 0 || arrangements.empty()) out.push_back(Move::Lay({}));
}

void SendMoves(const DealState& state, MoveList& out) {
  for (Card card : state.Current().hand) {
    // Every seat is tried, the sender included, and a card that fits two melds gives two separate
    // moves.
    for (int to = 0; to < kSeatCount; ++to) {
      const SeatState& owner = state.seats[to];
      for (int k = 0; k < owner.meld_count; ++k) {
        if (ExtendsMeld(owner.melds[k], card)) out.push_back(Move::Send(card, to, k));
      }
    }
  }
  out.push_back(Move::EndSend());
}

}  // namespace

void LegalMoves(const DealState& state, MoveList& out) {
  out.clear();
  switch (state.step) {
    case Step::kTake:
      TakeMoves(state, out);
      return;
    case Step::kDiscard:
      DiscardMoves(state, out);
      return;
    case Step::kLayDown:
      LayMoves(state, out);
      return;
    case Step::kSend:
      SendMoves(state, out);
      return;
    case Step::kOver:
      return;
  }
}

bool IsLegal(const DealState& state, const Move& move) {
  MoveList moves;
  LegalMoves(state, moves);
  for (const Move& legal : moves) {
    if (legal == move) return true;
    // A lay listed as melds A, B must also accept B, A, so equality alone is not enough.
    if (legal.kind == MoveKind::kLay && move.kind == MoveKind::kLay &&
        SameMelds(legal.lay, move.lay)) {
      return true;
    }
  }
  return false;
}

}  // namespace phom::search
