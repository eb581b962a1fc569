// The chips of a deal as tables of known answers, at the game's bet of 2.
#include "cards/payments.h"

#include <gtest/gtest.h>

#include <vector>

namespace phom {
namespace {

using R = PaymentReason;
// With a stake of 2 each amount in the tables is even, so halving it gives the stakes charged: 10
// is five stakes, 38 is nineteen.
constexpr int kBet = 2;

// A Payment reads payer, receiver, amount, reason, so EatPayment(0, 3, ...) names the eater first
// but its result starts with seat 3, which pays. The amount is the count in hand times the bet, 3
// * 2 = 6 for a third eat. When the row had four the count is ignored: 4 * 2 = 8 with one card or
// three.
TEST(PaymentsTest, AnEatCostsTheEatenFromSeatOneStakeMoreEachTimeOrFourForTheLastCard) {
  const struct {
    const char* name;
    int eaten_in_hand;
    bool row_had_four;
    Payment paid;
  } kCases[] = {
      {"first eat", 1, false, {3, 0, 2, R::kEat}},
      {"second eat", 2, false, {3, 0, 4, R::kEat}},
      {"third eat", 3, false, {3, 0, 6, R::kEat}},
      {"the fourth card of a row, first eat", 1, true, {3, 0, 8, R::kEatLast}},
      {"the fourth card of a row replaces the count", 3, true, {3, 0, 8, R::kEatLast}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EatPayment(0, 3, c.eaten_in_hand, c.row_had_four, kBet), c.paid);
  }
}

// An ordinary win costs each other seat 5 * 2 = 10 and a complete one 10 * 2 = 20. After three
// eats one seat pays all three shares plus the discards: 3 * 10 + 3 * 2 = 36, or 3 * 10 + 4 * 2 =
// 38 when it had discarded three. On a complete win that is 3 * 20 + 3 * 2 = 66.
TEST(PaymentsTest, AWinIsPaidByEverySeatOrByTheSeatBeforeAWinnerThatAteThree) {
  const struct {
    const char* name;
    int winner;
    LoaiU kind;
    int eats;
    int previous_discards;
    std::vector<Payment> paid;
  } kCases[] = {
      {"ordinary win",
       2,
       LoaiU::UTHUONG,
       0,
       2,
       {{0, 2, 10, R::kWin}, {1, 2, 10, R::kWin}, {3, 2, 10, R::kWin}}},
      {"complete win",
       0,
       LoaiU::UTRON,
       1,
       0,
       {{1, 0, 20, R::kWin}, {2, 0, 20, R::kWin}, {3, 0, 20, R::kWin}}},
      {"a dealt hand without partners pays as an ordinary win",
       3,
       LoaiU::UKHAN,
       0,
       0,
       {{0, 3, 10, R::kWin}, {1, 3, 10, R::kWin}, {2, 3, 10, R::kWin}}},
      // The seat before seat 0 is seat 3: three win stakes and three for the discards.
      {"three eats: the seat before pays for the table",
       0,
       LoaiU::UTHUONG,
       3,
       2,
       {{3, 0, 36, R::kTable}}},
      {"three eats and exactly three discards before: four for them",
       1,
       LoaiU::UTHUONG,
       3,
       3,
       {{0, 1, 38, R::kTable}}},
      {"three eats on a complete win", 2, LoaiU::UTRON, 3, 1, {{1, 2, 66, R::kTable}}},
      {"two eats pay as usual",
       1,
       LoaiU::UTHUONG,
       2,
       3,
       {{0, 1, 10, R::kWin}, {2, 1, 10, R::kWin}, {3, 1, 10, R::kWin}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The vectors are compared element by element, so the order of payers is checked as well as
    // the amounts.
    EXPECT_EQ(WinPayments(c.winner, c.kind, c.eats, c.previous_discards, kBet), c.paid);
  }
}

TEST(PaymentsTest, AtTheDecksEndEachPlacePaysTheFirstOrFourStakesWithoutAMeld) {
  const struct {
    const char* name;
    // Indexed by place and holding seats, the reverse of cards_in_hand: {2, 0, 3, 1} means seat 2
    // came first and seat 1 last, so seat 1 pays three stakes, 6.
    std::array<int, 4> standings;
    std::array<int, 4> cards_in_hand;  // by seat
    std::vector<Payment> paid;
  } kCases[] = {
      {"places second to fourth pay one, two and three stakes",
       {2, 0, 3, 1},
       {3, 4, 2, 5},
       {{0, 2, 2, R::kPlace}, {3, 2, 4, R::kPlace}, {1, 2, 6, R::kPlace}}},
      {"a seat with nine cards laid no meld and pays four stakes in any place",
       {1, 2, 0, 3},
       {9, 1, 3, 9},
       {{2, 1, 2, R::kPlace}, {0, 1, 8, R::kNoMeld}, {3, 1, 8, R::kNoMeld}}},
      {"eight cards still laid a meld",
       {0, 1, 2, 3},
       {1, 2, 3, 8},
       {{1, 0, 2, R::kPlace}, {2, 0, 4, R::kPlace}, {3, 0, 6, R::kPlace}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlacePayments(c.standings, c.cards_in_hand, kBet), c.paid);
  }
}

}  // namespace
}  // namespace phom
