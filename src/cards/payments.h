// The chips a deal moves, as ledger entries: who pays whom, how much, and why. Pure functions of
// the facts of the moment; the table applies the entries, in order, to the seats' balances.
//
// Conventions: amounts are positive and in chips (stakes times the bet). Seats are numbered 0..3.
// The rules, with the bet b:
//   - An eat: the seat eaten from pays the eater b times the eater's count of eaten cards still
//     in its hand, this one included (2, 4, 6 chips at a bet of 2); eating the fourth card of a
//     seat's discard row (ăn chốt) costs 4b instead, whatever the count.
//   - A win (ù): each other seat pays 5b, or 10b for a complete win (ù tròn). A winner that ate
//     three cards makes the seat before it pay for the whole table (đền làng) instead: the three
//     seats' win stakes, plus 3b for the discards, or 4b when that seat's row holds exactly three.
//   - The deck's end: the seat in place r (0 the best) pays the first r times b, or 4b when it
//     laid no meld (móm: it still holds nine cards).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "cards/u_check.h"

namespace phom {

enum class PaymentReason { kEat, kEatLast, kWin, kTable, kPlace, kNoMeld };

// "eat", "eat_last", "win", "table", "place", "no_meld".
std::string_view PaymentReasonName(PaymentReason reason);

struct Payment {
  int from = 0;
  int to = 0;
  int amount = 0;
  PaymentReason reason = PaymentReason::kEat;
  bool operator==(const Payment&) const = default;
};

// The winner who ate this many cards makes the seat before it pay for the table.
inline constexpr int kEatsForDenLang = 3;
// A seat that holds this many cards at the deck's end has laid no meld (móm).
inline constexpr int kCardsWithoutMeld = 9;

// `eaten_in_hand` counts the eater's eaten cards in its hand with this one; `row_had_four`: the
// eaten card was the fourth of the row it came from.
Payment EatPayment(int eater, int eaten_from, int eaten_in_hand, bool row_had_four, int bet);

// `winner_eats` is the cards the winner ate this deal; `previous_discards` the size of the
// discard row of the seat before the winner.
std::vector<Payment> WinPayments(int winner, LoaiU kind, int winner_eats, int previous_discards,
                                 int bet);

// `standings` best first; `cards_in_hand` by seat.
std::vector<Payment> PlacePayments(const std::array<int, 4>& standings,
                                   const std::array<int, 4>& cards_in_hand, int bet);

}  // namespace phom
