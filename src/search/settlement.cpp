/*
 * Moves chips between seats and closes the deal. Both endings follow one path: each payment is
 * charged to its payer, the sums actually paid are collected, the receiving seat is credited once,
 * and End then marks the state over and records it. The final event therefore shows balances with
 * every payment in them.
 */
#include "search/settlement.h"

#include <algorithm>
#include <cstdint>

#include "cards/payments.h"
#include "search/card_rules.h"

namespace phom::search {
namespace {

void RecordEnd(const DealState& state, DealRecord* record) {
  if (record == nullptr) return;
  DealEvent end{.kind = DealEventKind::kEnd, .end = state.win, .winner = state.winner};
  for (int i = 0; i < kSeatCount; ++i) {
    end.chips[i] = state.seats[i].chips;
    // Points count what is still in the hand; laid cards have left it.
    end.points[i] = PointsOf(state.seats[i].hand.Mask());
  }
  record->push_back(std::move(end));
}

void End(DealState& state, LoaiU win, int winner, DealRecord* record) {
  state.step = Step::kOver;
  state.win = win;
  state.winner = static_cast<std::int8_t>(winner);
  RecordEnd(state, record);
}

}  // namespace

int AddChips(int balance, int change) {
  // Added in 64 bits, so the sum cannot overflow before it is clamped.
  const std::int64_t sum = static_cast<std::int64_t>(balance) + change;
  return static_cast<int>(std::clamp<std::int64_t>(sum, -kBalanceLimit, kBalanceLimit));
}

int Charge(DealState& state, const Payment& payment, DealRecord* record) {
  int& payer = state.seats[payment.from].chips;
  const int before = payer;
  payer = AddChips(before, -payment.amount);
  // What left the balance, not what was asked: at -499,999,999 a charge of 4 stops at -500,000,000
  // and pays 1.
  const int paid = before - payer;
  if (record != nullptr) {
    record->push_back({.kind = DealEventKind::kPay,
                       .from = payment.from,
                       .to = payment.to,
                       .amount = paid,
                       .reason = payment.reason});
  }
  return paid;
}

void SettleWin(DealState& state, int winner, LoaiU kind, DealRecord* record) {
  const int previous_discards = state.seats[DealState::Previous(winner)].out.size();
  int collected = 0;
  for (const Payment& payment :
       WinPayments(winner, kind, state.seats[winner].eats, previous_discards, kBet)) {
    collected += Charge(state, payment, record);
  }
  // Credits the sum of what was paid, so a payer held at the limit adds no chips that nobody gave
  // up.
  state.seats[winner].chips = AddChips(state.seats[winner].chips, collected);
  End(state, kind, winner, record);
}

void SettleDeckEnd(DealState& state, DealRecord* record) {
  const std::array<int, kSeatCount> standings = Standings(state);
  std::array<int, kSeatCount> cards_in_hand{};
  for (int i = 0; i < kSeatCount; ++i) cards_in_hand[i] = state.seats[i].hand.size();
  int collected = 0;
  for (const Payment& payment : PlacePayments(standings, cards_in_hand, kBet)) {
    collected += Charge(state, payment, record);
  }
  // The first seat in the standings takes the whole pot, yet the end below names no winner, since
  // the deck ran out and no hand won.
  state.seats[standings[0]].chips = AddChips(state.seats[standings[0]].chips, collected);
  End(state, LoaiU::NONE, -1, record);
}

}  // namespace phom::search
