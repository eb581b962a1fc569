#include "search/apply.h"

#include <cstdint>

#include "cards/payments.h"
#include "search/card_rules.h"
#include "search/deal_events.h"
#include "search/settlement.h"

namespace phom::search {
namespace {

void LayMelds(DealState& state, int seat_index, const Arrangement& lay, DealRecord* record) {
  SeatState& seat = state.seats[seat_index];
  if (record != nullptr) {
    // Laying nothing is recorded too: it is how a seat ends up without a meld (móm).
    DealEvent event{.kind = DealEventKind::kLay, .seat = seat_index};
    for (int k = 0; k < lay.count; ++k) event.melds.push_back(CodesOf(lay.melds[k]));
    record->push_back(std::move(event));
  }
  for (int k = 0; k < lay.count; ++k) {
    assert(seat.meld_count < kMaxMelds && "a seat lays ten cards of its own at most");
    if (seat.meld_count < kMaxMelds) seat.melds[seat.meld_count++] = lay.melds[k];
    for (CardMask rest = lay.melds[k]; rest != 0; rest &= rest - 1) {
      seat.hand.Remove(static_cast<Card>(std::countr_zero(rest)));
    }
    seat.eaten &= ~lay.melds[k];
  }
}

// A win found by a check: its melds are laid, then the deal is settled.
bool Won(DealState& state, int seat, const WinCheck& win, DealRecord* record) {
  if (win.kind == LoaiU::NONE) return false;
  if (win.lays) LayMelds(state, seat, win.lay, record);
  SettleWin(state, seat, win.kind, record);
  return true;
}

void EndTurn(DealState& state, DealRecord* record) {
  if (state.deck.empty()) {
    SettleDeckEnd(state, record);
    return;
  }
  state.current = static_cast<std::uint8_t>(DealState::Next(state.current));
  state.taken = kNoCard;
  state.step = Step::kTake;
}

void AfterTake(DealState& state, DealRecord* record) {
  if (Won(state, state.current, CheckWin(state, state.current, true, false), record)) return;
  state.step = Step::kDiscard;
}

void AfterLayOrSend(DealState& state, DealRecord* record) {
  if (Won(state, state.current, CheckWin(state, state.current, false, false), record)) return;
  EndTurn(state, record);
}

void Draw(DealState& state, DealRecord* record) {
  const DiscardRow& offered = state.seats[DealState::Previous(state.current)].out;
  if (!offered.empty()) state.Current().passed |= CardBit(offered.back());
  const Card card = state.deck.Pop();
  state.Current().hand.Push(card);
  state.taken = card;
  if (record != nullptr) {
    record->push_back({.kind = DealEventKind::kDraw, .seat = state.current, .card = CodeOf(card)});
  }
}

void Eat(DealState& state, DealRecord* record) {
  SeatState& eater = state.Current();
  const int from = DealState::Previous(state.current);
  SeatState& previous = state.seats[from];
  const Card card = previous.out.back();
  eater.hand.Push(card);
  eater.eaten |= CardBit(card);
  ++eater.eats;
  if (record != nullptr) {
    record->push_back(
        {.kind = DealEventKind::kEat, .seat = state.current, .card = CodeOf(card), .from = from});
  }
  const Payment payment =
      EatPayment(state.current, from, CountOf(eater.eaten), previous.out.size() == kRowFull, kBet);
  eater.chips = AddChips(eater.chips, Charge(state, payment, record));
  previous.out.Pop();
  // The eaten discard leaves a gap in the order of laying down: the first-to-lay-down seat hands
  // its last discard to the seat that lost one, and the next seat lays down first.
  SeatState& first = state.seats[state.first_to_lay];
  if (from != state.first_to_lay && !first.out.empty()) {
    const Card moved = first.out.Pop();
    previous.out.Push(moved);
    if (record != nullptr) {
      record->push_back({.kind = DealEventKind::kMove,
                         .card = CodeOf(moved),
                         .from = state.first_to_lay,
                         .to = from});
    }
  }
  state.first_to_lay = static_cast<std::uint8_t>(DealState::Next(state.first_to_lay));
  state.taken = card;
}

void Discard(DealState& state, Card card, DealRecord* record) {
  SeatState& seat = state.Current();
  seat.hand.Remove(card);
  seat.out.Push(card);
  seat.discarded |= CardBit(card);
  if (record != nullptr) {
    record->push_back(
        {.kind = DealEventKind::kDiscard, .seat = state.current, .card = CodeOf(card)});
  }
  // A transfer can fill a row too, so the row is what counts, not the number of discards.
  if (seat.out.size() == kRowFull) {
    state.step = Step::kLayDown;
  } else {
    EndTurn(state, record);
  }
}

void Lay(DealState& state, const Arrangement& lay, DealRecord* record) {
  LayMelds(state, state.current, lay, record);
  const SeatState& seat = state.Current();
  if (state.send_cards && seat.meld_count > 0 && !seat.hand.empty()) {
    state.step = Step::kSend;
  } else {
    AfterLayOrSend(state, record);
  }
}

void Send(DealState& state, const Move& move, DealRecord* record) {
  CardMask& meld = state.seats[move.to].melds[move.meld];
  meld |= CardBit(move.card);
  // The card leaves the hand only: the table keeps the eaten list as it was.
  state.Current().hand.Remove(move.card);
  if (record != nullptr) {
    record->push_back({.kind = DealEventKind::kSend,
                       .seat = state.current,
                       .card = CodeOf(move.card),
                       .to = move.to,
                       .melds = {CodesOf(meld)}});
  }
}

}  // namespace

void OpenDeal(DealState& state, DealRecord* record) {
  for (int i = 0; i < kSeatCount; ++i) {
    const int seat = (state.host + i) % kSeatCount;
    if (WinsWithoutPartners(state, seat)) {
      SettleWin(state, seat, LoaiU::UKHAN, record);
      return;
    }
    if (Won(state, seat, CheckWin(state, seat, false, true), record)) return;
  }
  // The host holds ten cards and takes none: it opens with its discard.
  state.current = state.host;
  state.step = Step::kDiscard;
}

void Apply(DealState& state, const Move& move, DealRecord* record) {
  assert(!state.over());
  switch (move.kind) {
    case MoveKind::kDraw:
      Draw(state, record);
      AfterTake(state, record);
      return;
    case MoveKind::kEat:
      Eat(state, record);
      AfterTake(state, record);
      return;
    case MoveKind::kDiscard:
      Discard(state, move.card, record);
      return;
    case MoveKind::kLay:
      Lay(state, move.lay, record);
      return;
    case MoveKind::kSend:
      Send(state, move, record);
      return;
    case MoveKind::kEndSend:
      AfterLayOrSend(state, record);
      return;
  }
}

}  // namespace phom::search
