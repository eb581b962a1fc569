#include "cards/eating_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "cards/meld_search.h"
#include "cards/oracle/hand_corpus.h"
#include "support/cards_fixture.h"

namespace phom {
namespace {

class EatingRulesTest : public testing::CardsTest {
 protected:
  Seat MakeSeat(const std::string& hand, const std::string& eaten = "", int index = 0) const {
    Seat seat;
    seat.index = index;
    seat.list_hold = Cards(hand);
    seat.list_eat = Cards(eaten);
    return seat;
  }
};

TEST_F(EatingRulesTest, CountsAndFindsCards) {
  const CardList list = Cards("5H 5S 7H 5D");
  EXPECT_EQ(SoLaBang(list, 5), 3);
  EXPECT_EQ(SoLaBang(list, 7), 1);
  EXPECT_EQ(SoLaBang(list, 9), 0);
  EXPECT_TRUE(TonTaiCard(list, 7, static_cast<int>(CardModel::CardType::CO)));
  EXPECT_FALSE(TonTaiCard(list, 7, static_cast<int>(CardModel::CardType::BICH)));
  EXPECT_FALSE(TonTaiCard(list, 0, static_cast<int>(CardModel::CardType::CO)));
}

TEST_F(EatingRulesTest, KiemTraCoPhomFindsAThreeCardMeldThroughTheCard) {
  struct Row {
    const char* list;
    const char* card;
    bool expected;
  };
  const Row rows[] = {
      {"5H 5S 5D", "5H", true},      // the card counts among its own number
      {"5H 5S 7H", "5H", false},     // a pair is not enough
      {"5S 5D 5C 9H", "9H", false},  // three of another number do not help this card
      {"4H 5H 6H", "5H", true},      // a neighbour on each side
      {"3H 4H 5H", "5H", true},      // two below
      {"6H 7H 5H", "5H", true},      // two above, unsorted
      {"4S 6S 5H", "5H", false},     // neighbours of another suit
      {"3H 5H 7H", "5H", false},     // one card missing on each side
      {"AD 2D 3D", "AD", true},      // the ace melds low
      {"KD AD 2D", "AD", false},     // never around the king
      {"QD KD AD", "KD", false},    {"JD QD KD", "KD", true}, {"QD KD 9S", "KD", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.list) + " / " + row.card);
    CardList list = Cards(row.list);
    EXPECT_EQ(KiemTraCoPhom(list, Card(row.card)), row.expected);
  }
  CardList list = Cards("AD 2D");
  EXPECT_FALSE(KiemTraCoPhom(list, nullptr));
}

TEST_F(EatingRulesTest, KiemTraCoPhomSortsTheListItIsGiven) {
  CardList list = Cards("7H 2C 5H 6H");
  ASSERT_TRUE(KiemTraCoPhom(list, Card("7H")));
  EXPECT_EQ(CardCodes(list), "2C 5H 6H 7H");
}

TEST_F(EatingRulesTest, CheckCanEatNeedsEachEatenCardInAMeldOfItsOwn) {
  struct Row {
    const char* hand;
    const char* eaten;
    bool expected;
  };
  const Row rows[] = {
      {"5H 6H 7H 9S", "", true},
      {"5H 7H 9S", "", false},  // no arrangement at all
      {"5H 6H 7H 9S", "7H", true},
      {"5H 6H 7H 9S", "9S", false},              // the eaten card lies in no meld
      {"5H 6H 7H 8H", "7H 8H", false},           // both eaten cards only fit one run
      {"5H 6H 7H 8H 8S 8D", "7H 8H", true},      // the eight has a meld of its own
      {"5H 6H 7H 8H 9H 10H", "7H 8H", true},     // the run splits between them
      {"5H 6H 7H 8S 8D 8C", "7H 8S 6H", false},  // three eaten cards, two melds
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.hand) + " / " + row.eaten);
    const CardList hand = Cards(row.hand);
    const CardList eaten = Cards(row.eaten);
    EXPECT_EQ(CheckCanEat(hand, eaten), row.expected);
    EXPECT_EQ(CardCodes(hand), CardCodes(Cards(row.hand)));
  }
}

TEST_F(EatingRulesTest, EatingRule) {
  struct Row {
    const char* hand;
    const char* eaten;
    const char* offer;
    bool expected;
  };
  const Row rows[] = {
      {"2D 3D 9S", "", "AD", true},   // an ace eats into A-2-3
      {"QD KD 9S", "", "AD", false},  // but never after the king
      {"AS AC 9S", "", "AD", true},   // or with its own number
      {"JC QC 5S", "", "KC", true},
      {"AC 2C 5S", "", "KC", false},
      {"KS KD 5S", "", "KC", true},
      {"5H 6H 9S", "", "8H", false},          // one card short of a run
      {"5H 6H 7H 2C 9D", "7H", "8H", false},  // would share the run with the eaten seven
      {"5H 6H 7H 8S 8D 2C", "7H", "8H", true},
      {"5H 6H 7H 9H 10H 2C", "7H", "8H", true},
      {"5H 6H 7H 7S 8S", "7H", "9S", true},   // a second run beside the eaten one
      {"6H 7H 7S 7D 8S", "7H", "9S", false},  // 7S 8S 9S takes the 7S the eaten 7H needs
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.hand) + " / " + row.eaten + " / " + row.offer);
    const Seat seat = MakeSeat(row.hand, row.eaten);
    EXPECT_EQ(CanEatCard(seat, Card(row.offer)), row.expected);
    EXPECT_EQ(CardCodes(seat.list_hold), CardCodes(Cards(row.hand)));
    EXPECT_EQ(CardCodes(seat.list_eat), CardCodes(Cards(row.eaten)));
  }
  EXPECT_FALSE(CanEatCard(MakeSeat("2D 3D"), nullptr));
}

TEST_F(EatingRulesTest, DiscardKeepsEveryEatenCardMeldable) {
  struct Row {
    const char* hand;
    const char* eaten;
    const char* card;
    bool expected;
  };
  const Row rows[] = {
      {"5H 6H 7H 2C", "", "6H", true},  // nothing eaten: anything goes
      {"5H 6H 7H 2C", "", "2C", true},
      {"5H 6H 7H 7S 7D 2C", "7H", "7H", false},  // an eaten card never leaves
      {"5H 6H 7H 2C 9D", "7H", "5H", false},     // the run needs it
      {"5H 6H 7H 2C 9D", "7H", "6H", false},
      {"5H 6H 7H 2C 9D", "7H", "2C", true},
      {"5H 6H 7H 7S 7D 2C", "7H", "5H", true},      // 7S 7D still meld the seven
      {"5H 6H 7H 7S 7D 2C", "7H", "7S", true},      // 5H 6H still do
      {"5H 6H 7H 8H 9H 2C", "7H", "5H", true},      // 8H 9H after the run
      {"5H 6H 7H 8H 8S 8D", "7H 8H", "8S", false},  // the eight loses its own meld
      {"5H 6H 7H 8H 8S 8D 8C", "7H 8H", "8S", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.hand) + " / " + row.eaten + " / " + row.card);
    EXPECT_EQ(CheckDanhQuanHopLe(MakeSeat(row.hand, row.eaten), Card(row.card)), row.expected);
  }
}

TEST_F(EatingRulesTest, StandingScore) {
  struct Row {
    const char* hand;
    int expected;
  };
  const Row rows[] = {
      {"", 0},
      {"AS 2S KH", 16},
      {"AS 2S 3S 4S 5S 6S 7S 8S", 36},
      {"AS 2S 3S 4S 5S 6S 7S 8S 9S", 1000},  // nine cards: no meld laid
      {"AS 2S 3S 4S 5S 6S 7S 8S 9S 10S", 55},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hand);
    EXPECT_EQ(CountScoreOfPlayer(MakeSeat(row.hand)), row.expected);
  }
}

TEST_F(EatingRulesTest, ComparePlayer) {
  // Hands by size; the nine-card hand scores 1000 whatever its cards.
  const std::string nine = "AS 2S 3S 4S 5S 6S 7S 8S 9S";
  const std::string ten = nine + " 10S";
  struct Row {
    std::string hand_1;
    int seat_1;
    std::string hand_2;
    int seat_2;
    int ha_dau;
    bool expected;
  };
  const Row rows[] = {
      {nine, 0, "KH", 1, 0, false},  // no meld laid ranks after one that laid
      {"KH QH", 1, nine, 0, 0, true},
      {nine, 3, nine, 1, 2, true},  // lay-down order 2 3 0 1
      {nine, 1, nine, 3, 2, false},
      {ten, 1, nine, 3, 2, false},  // ten cards count as not laid too
      {ten, 0, "2C", 1, 0, true},   // ten cards against a laid hand: stays either way
      {"2C", 1, ten, 0, 0, true},
      {"QC", 2, "3C 2D 10H", 1, 0, true},  // 12 before 15
      {"3C 2D 10H", 1, "QC", 2, 0, false},
      {"QC", 3, "10H 2D", 1, 2, true},  // equal points: lay-down order 2 3 0 1
      {"QC", 1, "10H 2D", 3, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hand_1 + " / " + row.hand_2);
    EXPECT_EQ(ComparePlayer(MakeSeat(row.hand_1, "", row.seat_1),
                            MakeSeat(row.hand_2, "", row.seat_2), row.ha_dau),
              row.expected);
  }
}

TEST_F(EatingRulesTest, SwapPlayerFindsSeatsByNumber) {
  std::array<int, kSeatCount> list{2, 0, 3, 1};
  SwapPlayer(list, 0, 1);
  EXPECT_EQ(list, (std::array<int, kSeatCount>{2, 1, 3, 0}));
}

TEST_F(EatingRulesTest, Standings) {
  struct Row {
    std::array<const char*, kSeatCount> hands;
    int ha_dau;
    std::array<int, kSeatCount> expected;
  };
  const char* const nine = "AS 2S 3S 4S 5S 6S 7S 8S 9S";
  const Row rows[] = {
      // Seats that laid nothing come last whatever the points, nearest after seat 2 first.
      {{nine, "QC", nine, "3C 2D 10H"}, 2, {1, 3, 2, 0}},
      // Equal points go by lay-down order 3 0 1 2.
      {{"10C 10D", "10H", "4C 6C", "5H"}, 3, {3, 1, 2, 0}},
      {{"AC", "2C", "3C", "4C"}, 1, {0, 1, 2, 3}},
  };
  for (const Row& row : rows) {
    TableState table;
    for (int i = 0; i < kSeatCount; ++i) table.seats[i] = MakeSeat(row.hands[i], "", i);
    table.index_player_ha_dau = row.ha_dau;
    EXPECT_EQ(ListScore(table), row.expected);
  }
}

// On generated seats, the discard rule agrees with what the chooser can still lay: a discard is
// allowed exactly when the rest of the hand keeps an arrangement that honours every eaten card.
TEST_F(EatingRulesTest, DiscardRuleAgreesWithTheChooserOnGeneratedSeats) {
  constexpr std::uint64_t kSeed = 20261223;
  std::mt19937_64 rng(kSeed);
  for (int n = 0; n < 400; ++n) {
    Seat seat;
    seat.list_hold = testing::MeldRichHand(rng, board_, 4 + n % 7);
    seat.list_eat = testing::RandomEaten(rng, board_, seat.list_hold);
    std::erase_if(seat.list_eat, [&](const CardModel* c) { return !Contains(seat.list_hold, c); });
    for (CardModel* card : seat.list_hold) {
      CardList rest = seat.list_hold;
      std::erase(rest, card);
      const bool expected =
          seat.list_eat.empty() ||
          (!Contains(seat.list_eat, card) && TimPhomToiUu(rest, seat.list_eat).has_value());
      ASSERT_EQ(CheckDanhQuanHopLe(seat, card), expected)
          << "seed " << kSeed << " seat " << n << ": hand " << CardCodes(seat.list_hold)
          << ", eaten " << CardCodes(seat.list_eat) << ", discard " << CardCode(card);
    }
  }
}

}  // namespace
}  // namespace phom
