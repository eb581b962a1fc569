/*
 * Pins down how a hand is arranged into melds, same-number groups, partial runs and leftover
 * cards, using hands written as card codes. The group and run sorters return the cards they pick
 * and also reorder their argument, so the tests give each sorter a fresh copy. The player sort is
 * checked on fixed hands and then on generated ones, where the meld search supplies the cards
 * expected in front.
 */
#include "cards/hand_arrangement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "cards/meld_search.h"
#include "cards/oracle/hand_corpus.h"
#include "support/cards_fixture.h"

namespace phom {
namespace {

class HandArrangementTest : public testing::CardsTest {};

// New cards go to the back of the target in source order. 7H is already there and 2C has another
// number, so only 7S and 7D are added.
TEST_F(HandArrangementTest, PushToHeadByNumberAppendsWhatIsMissing) {
  CardList sorted = Cards("7H");
  PushToHeadByNumber(Cards("7S 7H 2C 7D"), 7, sorted);
  EXPECT_EQ(CardCodes(sorted), "7H 7S 7D");
}

// A meld needs three of a number, while the wider grouping also takes pairs: 2D 2C appears only in
// the second result. Both calls leave the argument descending, with hearts ahead of diamonds,
// clubs and spades.
TEST_F(HandArrangementTest, SameNumberGroups) {
  struct Row {
    const char* cards;
    const char* phom3;
    const char* ca3;
    const char* argument_after;
  };
  const Row rows[] = {
      {"7S 7H 7D 2C 2D QS", "7H 7D 7S", "7H 7D 7S 2D 2C", "QS 7H 7D 7S 2D 2C"},
      {"9S 3S 9C 9D 9H", "9H 9D 9C 9S", "9H 9D 9C 9S", "9H 9D 9C 9S 3S"},
      {"AS AH KC KD 5S", "", "KD KC AH AS", "KD KC 5S AH AS"},
      {"2S 5H", "", "", "5H 2S"},
      {"", "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cards);
    CardList for_phom3 = Cards(row.cards);
    EXPECT_EQ(CardCodes(SortPhom3(for_phom3)), row.phom3);
    EXPECT_EQ(CardCodes(for_phom3), row.argument_after);
    CardList for_ca3 = Cards(row.cards);
    EXPECT_EQ(CardCodes(SortCa3(for_ca3)), row.ca3);
    EXPECT_EQ(CardCodes(for_ca3), row.argument_after);
  }
}

// Runs are returned ascending although the argument is left descending. A partial run allows steps
// of two, so KH JH 9H qualifies, but 5H 2H is three apart and yields nothing.
TEST_F(HandArrangementTest, RunsAndPartialRuns) {
  struct Row {
    const char* cards;
    const char* phom_sanh;
    const char* ca_sanh;
  };
  const Row rows[] = {
      {"9H 8H 7H 8S 3D", "7H 8H 9H", "7H 8H 9H"},
      {"9H 7H 6H", "", "6H 7H 9H"},  // a missing card breaks a run, not a partial one
      {"9H 8D 7H", "", "7H 9H"},     // 8D is one below but of another suit
      {"9H 8D 7H 8H", "7H 8H 9H", "7H 8H 9H"},
      {"2C 3C 4C 9S 10S JS", "9S 10S JS 2C 3C 4C", "9S 10S JS 2C 3C 4C"},  // highest top first
      {"KH JH 9H 5D", "", "9H JH KH"},
      {"AS 3S KS QS", "", "QS KS AS 3S"},  // no wrap from the king to the ace
      {"5H 2H", "", ""},
      {"", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cards);
    CardList for_sanh = Cards(row.cards);
    EXPECT_EQ(CardCodes(SortPhomSanh(for_sanh)), row.phom_sanh);
    CardList descending = Cards(row.cards);
    SortCardInList(descending, true);
    EXPECT_EQ(CardCodes(for_sanh), CardCodes(descending));
    CardList for_ca = Cards(row.cards);
    EXPECT_EQ(CardCodes(SortCaSanh(for_ca)), row.ca_sanh);
    EXPECT_EQ(CardCodes(for_ca), CardCodes(descending));
  }
}

// Both builders walk down a descending list from the given card and stay in its suit. With 8H
// taken, the run ends at 9H, while the partial run steps two down to 7H and goes on to 6H.
TEST_F(HandArrangementTest, ChainBuildersSkipTakenCards) {
  struct Row {
    const char* descending;
    const char* from;
    const char* taken;
    const char* sanh;
    const char* ca_sanh;
  };
  const Row rows[] = {
      {"9H 8H 7H 6H", "9H", "", "9H 8H 7H 6H", "9H 8H 7H 6H"},
      {"9H 8H 7H 6H", "9H", "8H", "9H", "9H 7H 6H"},  // the gap stops a run only
      {"JH 9H 8H", "9H", "", "9H 8H", "9H 8H"},       // higher cards are passed over
      {"9H 8H 8S 7H 7S", "9H", "", "9H 8H 7H", "9H 8H 7H"},
      {"9H 6H 5H", "9H", "", "9H", "9H"},  // three below ends the walk
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.descending) + " from " + row.from + " taken " + row.taken);
    const CardList list = Cards(row.descending);
    EXPECT_EQ(CardCodes(CountSanhByCard(list, Card(row.from), Cards(row.taken))), row.sanh);
    EXPECT_EQ(CardCodes(CountCaSanhByCard(list, Card(row.from), Cards(row.taken))), row.ca_sanh);
  }
}

// When 7H fits two melds, 7S 7D 7H scores 21 against 18 for 5H 6H 7H and is laid first. Once 5H is
// eaten it must lie in a meld, so the run wins and 7S 7D is left as a pair.
TEST_F(HandArrangementTest, SortPhomOfPlayer) {
  struct Row {
    const char* hand;
    const char* eaten;
    const char* expected;
  };
  const Row rows[] = {
      // Best melds, then same-number groups, then partial runs, then the rest ascending.
      {"3C 4C 5C 9D 9S JH KH 2S 6D", "", "3C 4C 5C 9S 9D JH KH 2S 6D"},
      {"KS 2H 9C 5D", "", "2H 5D 9C KS"},
      {"QS QH 3D 5D 9C AS", "", "QS QH 3D 5D AS 9C"},
      {"4C 3D 7D 5D 6D 9D 8D 4S 5H 4D", "", "5D 6D 7D 8D 9D 4S 4C 4D 3D 5H"},
      // The eaten card decides which meld is laid first.
      {"5H 6H 7H 7S 7D 2C", "", "7S 7D 7H 5H 6H 2C"},
      {"5H 6H 7H 7S 7D 2C", "5H", "5H 6H 7H 7S 7D 2C"},
      {"", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.hand) + " / " + row.eaten);
    Seat seat;
    seat.list_hold = Cards(row.hand);
    seat.list_eat = Cards(row.eaten);
    SortPhomOfPlayer(seat);
    EXPECT_EQ(CardCodes(seat.list_hold), row.expected);
    EXPECT_EQ(CardCodes(seat.list_eat), row.eaten);
  }
}

// On generated hands the sort command only reorders: every card stays, and the laid melds lead.
TEST_F(HandArrangementTest, SortPhomOfPlayerKeepsTheHandOnGeneratedSeats) {
  constexpr std::uint64_t kSeed = 61223;
  std::mt19937_64 rng(kSeed);
  for (int n = 0; n < 300; ++n) {
    Seat seat;
    seat.list_hold = testing::MeldRichHand(rng, board_, n % 11);
    // The search settles ties by hand order, so the expected melds must come from the order before
    // the sort.
    const CardList hand = seat.list_hold;
    SortPhomOfPlayer(seat);
    SCOPED_TRACE("seed " + std::to_string(kSeed) + " hand " + std::to_string(n) + ": " +
                 CardCodes(hand));
    // A fatal check is needed here: with no card lost, the hand is at least as long as the laid
    // melds, so the prefix range below stays within bounds.
    ASSERT_TRUE(PhomModel::CheckTwoListSame(seat.list_hold, hand));
    const std::optional<PhomModel> best = TimPhomToiUu(hand, {});
    const CardList laid = best ? best->GetAllCards() : CardList{};
    ASSERT_EQ(CardList(seat.list_hold.begin(), seat.list_hold.begin() + laid.size()), laid);
  }
}

TEST_F(HandArrangementTest, Partners) {
  struct Row {
    const char* card;
    const char* list;
    bool expected;
  };
  const Row rows[] = {
      {"AS", "AS KS", false},                         // the ace is low only
      {"KS", "AS KS", false}, {"AS", "AS 3S", true},  // two apart in the suit
      {"AS", "AS 4S", false}, {"AS", "AS AH", true},  // same number
      {"AS", "AS 2H", false},                         // adjacent but of another suit
      {"5H", "5H", false},                            // never its own partner
      {"5H", "7H", true},                             // the card need not be in the list
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.card) + " in " + row.list);
    EXPECT_EQ(CheckCardCoCa(Card(row.card), Cards(row.list)), row.expected);
  }
}

// Cards that stay keep their hand order. In the third row 3D and 5D are partners two apart, while
// 4C lies between them in number but has another suit.
TEST_F(HandArrangementTest, CardsWithoutPartner) {
  struct Row {
    const char* hand;
    const char* expected;
  };
  const Row rows[] = {
      {"AS 4S 7S 10S KS 2H 8H 5D JC", "AS 4S 7S 10S KS 2H 8H 5D JC"},
      {"AS 4S 7S 10S KS 2H 8H 5D 5C", "AS 4S 7S 10S KS 2H 8H"},
      {"3D 5D 4C", "4C"},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hand);
    EXPECT_EQ(CardCodes(ListCardKhongCoCa(Cards(row.hand))), row.expected);
  }
}

}  // namespace
}  // namespace phom
