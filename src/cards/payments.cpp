/*
 * Turns the outcome of an eat, a win or the deck's end into payment entries, without touching any
 * balance. Each amount is a number of stakes multiplied by the bet, and the three builders are
 * independent of one another. An entry's reason records which rule set its amount.
 */
#include "cards/payments.h"

namespace phom {

namespace {

constexpr int kSeats = 4;
constexpr int kStakesEatLast = 4;
constexpr int kStakesUTron = 10;
constexpr int kStakesU = 5;
// Stakes the table-paying seat adds for the discards: four with exactly three in its row.
constexpr int kDenLangDiscards = 3;
constexpr int kStakesNoMeld = 4;

}  // namespace

std::string_view PaymentReasonName(PaymentReason reason) {
  switch (reason) {
    case PaymentReason::kEat:
      return "eat";
    case PaymentReason::kEatLast:
      return "eat_last";
    case PaymentReason::kWin:
      return "win";
    case PaymentReason::kTable:
      return "table";
    case PaymentReason::kPlace:
      return "place";
    case PaymentReason::kNoMeld:
      return "no_meld";
  }
  return "?";
}

Payment EatPayment(int eater, int eaten_from, int eaten_in_hand, bool row_had_four, int bet) {
  // Tested first, so the eater's count plays no part here: at a bet of 2 this costs 8 even if
  // eaten_in_hand is 1.
  if (row_had_four) return {eaten_from, eater, kStakesEatLast * bet, PaymentReason::kEatLast};
  return {eaten_from, eater, eaten_in_hand * bet, PaymentReason::kEat};
}

std::vector<Payment> WinPayments(int winner, LoaiU kind, int winner_eats, int previous_discards,
                                 int bet) {
  // Every kind other than UTRON gets the ordinary stakes.
  const int stakes = kind == LoaiU::UTRON ? kStakesUTron : kStakesU;
  if (winner_eats == kEatsForDenLang) {
    // At a bet of 2 and ordinary stakes, a row of three costs 4*2 + 3*5*2 = 38; any other row size
    // costs 36.
    const int discards = previous_discards == kDenLangDiscards ? 4 : 3;
    // Adding kSeats - 1 steps back one seat without going negative: winner 0 gives seat 3.
    const int previous = (winner + kSeats - 1) % kSeats;
    return {{previous, winner, discards * bet + 3 * stakes * bet, PaymentReason::kTable}};
  }
  std::vector<Payment> payments;
  for (int seat = 0; seat < kSeats; ++seat) {
    if (seat != winner) payments.push_back({seat, winner, stakes * bet, PaymentReason::kWin});
  }
  return payments;
}

std::vector<Payment> PlacePayments(const std::array<int, 4>& standings,
                                   const std::array<int, 4>& cards_in_hand, int bet) {
  std::vector<Payment> payments;
  for (int rank = 1; rank < kSeats; ++rank) {
    const int seat = standings[static_cast<std::size_t>(rank)];
    // Indexed by seat, not by rank, unlike standings.
    const bool no_meld = cards_in_hand[static_cast<std::size_t>(seat)] >= kCardsWithoutMeld;
    // The no-meld price replaces the place price: at a bet of 2, second place pays 2 with a meld
    // and 8 without.
    payments.push_back({seat, standings[0], no_meld ? kStakesNoMeld * bet : rank * bet,
                        no_meld ? PaymentReason::kNoMeld : PaymentReason::kPlace});
  }
  return payments;
}

}  // namespace phom
