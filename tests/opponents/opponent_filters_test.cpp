/*
 * Checks the functions that narrow a list of candidate discards by the cards already on the table
 * or by what the next seat holds, and the two helpers that build a meld around one given card. The
 * fixture turns rows of card codes into cards and a table, and each result is compared as a code
 * string, so its order counts as well as its content. The last tests fix which seat counts as next
 * and the constant answers of two yes-or-no switches.
 */
#include "opponents/opponent_filters.h"

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace phom {
namespace {

class OpponentFiltersTest : public testing::TableTest {};

TEST_F(OpponentFiltersTest, CandidatesThatCompleteAMeldWithTheDiscards) {
  struct Row {
    const char* candidates;
    const char* pile;
    const char* expected;
  };
  // Candidates are judged one at a time against the pile: with 5H 6H discarded, 4H and 7H each
  // close a run, while 8H is left out because 7H is only another candidate.
  const Row rows[] = {
      {"7D", "7S 7H", "7D"},
      {"7D", "7S", ""},
      {"4H 7H 8H", "5H 6H", "4H 7H"},
      {"5H", "4H 6H", "5H"},  // inside the run
      {"7D 4H", "", ""},
      {"7H 4H 8H 7D 3H", "5H 6H 7S 7C", "7H 4H 7D"},  // in candidate order
      {"AS", "2S 3S", "AS"},
      {"AS", "QS KS", ""},  // the ace is low only
      {"5C", "3C 4C 6C 7C", "5C"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.candidates) + " / " + row.pile);
    // PileTable spreads the pile over the four discard rows, so a pair such as 7S 7H lies in two
    // seats' rows and is found only if the rows are searched together.
    EXPECT_EQ(CardCodes(DanhQuanTaoPhomVoiBaiDaDanh(PileTable(row.pile), Cards(row.candidates))),
              row.expected);
  }
}

TEST_F(OpponentFiltersTest, SameNumberMeldFromACard) {
  struct Row {
    const char* list;
    const char* card;
    const char* expected;
  };
  const Row rows[] = {
      {"7S 7H 7C", "7D", "7S 7H 7C 7D"},
      {"7S 7C", "7D", "7S 7C 7D"},
      {"7S 9H", "7D", ""},
      {"7S 7D", "7D", ""},  // a card already in the list is not counted twice
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.list) + " + " + row.card);
    EXPECT_EQ(CardCodes(ListPhom3FromCard(Cards(row.list), Card(row.card))), row.expected);
  }
}

TEST_F(OpponentFiltersTest, RunThroughACard) {
  struct Row {
    const char* list;
    const char* card;
    const char* eat;
    const char* expected;
  };
  const Row rows[] = {
      {"5H 6H", "4H", "", "4H 5H 6H"},        // lowest: the two above
      {"3H 5H 6H 7H", "4H", "", "3H 4H 5H"},  // inside: its neighbours
      {"5H 6H 2S", "7H", "", "5H 6H 7H"},     // highest: the two below
      {"4H 6H 7H", "8H", "", "6H 7H 8H"},
      {"5H 6H 7H 8H", "6H", "", "5H 6H 7H"},  // already in the list
      {"5H 6S", "7H", "", ""},
      {"", "7H", "", ""},
      {"5H 9H", "6H", "9H", "5H 6H 9H"},  // an eaten card bridges whatever its number
      {"5H 9H", "6H", "9S", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.list) + " + " + row.card);
    EXPECT_EQ(CardCodes(ListPhomSanhFromCard(Cards(row.list), Card(row.card), Cards(row.eat))),
              row.expected);
  }
}

TEST_F(OpponentFiltersTest, CandidatesThatMakeAPartialMeldWithTheDiscards) {
  struct Row {
    const char* candidates;
    const char* pile;
    const char* expected;
  };
  const Row rows[] = {
      {"7S 6S 9D", "9S", "7S 9D"},  // a gap of two, or the same number; 6S is three away
      {"7S 9D", "", ""},
      {"5S", "9S 7S", "5S"},  // joins a chain of the pile
      {"9S", "8D", ""},
      {"KH", "AH", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.candidates) + " / " + row.pile);
    EXPECT_EQ(CardCodes(DanhQuanTaoCaVoiBaiDaDanh(PileTable(row.pile), Cards(row.candidates))),
              row.expected);
  }
}

TEST_F(OpponentFiltersTest, WhatTheNextSeatCouldEat) {
  struct Row {
    const char* candidates;
    const char* next_hold;
    const char* next_eat;
    const char* not_eatable;
    const char* eatable;
  };
  const Row rows[] = {
      {"7H 2S 10H JH", "8H 9H", "", "2S JH", "7H 10H"},
      // 7H and the eaten 10H would both need the one run 8H 9H.
      {"7H", "8H 9H 10H", "10H", "7H", ""},
      {"7H", "8H 9H 10H 7S 7D", "10H", "", "7H"},
      {"AS KS 5D", "2S 3S QS JS 5S 5C", "", "", "AS KS 5D"},
      {"AS 2D", "QS KS 2S", "", "AS 2D", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.candidates) + " / next " + row.next_hold);
    const TableState table =
        Table({{{}, {"3C", "", ""}, {row.next_hold, row.next_eat, ""}, {}}}, 1);
    const Seat& seat = table.seats[1];
    const CardList candidates = Cards(row.candidates);
    // The two filters split the candidates: in each row a card lands in exactly one of the two
    // results. In the first row 8H 9H takes 7H or 10H, but JH would leave a gap at 10H.
    EXPECT_EQ(CardCodes(DanhQuanKhongAnDuoc(seat, candidates, table.seats[2])), row.not_eatable);
    EXPECT_EQ(CardCodes(DanhChoDoiPhuongAn(table, candidates, seat)), row.eatable);
  }
}

TEST_F(OpponentFiltersTest, SeatThreeIsFollowedBySeatZero) {
  const TableState table = Table({{{"8H 9H", "", ""}, {}, {"7S 7D", "", ""}, {"2C", "", ""}}}, 3);
  // The seat passed in decides who is next, not the current turn, which stays at 3: seat 3 looks
  // at seat 0's 8H 9H, seat 1 at seat 2's sevens, seat 2 at seat 3's lone 2C.
  EXPECT_EQ(CardCodes(DanhChoDoiPhuongAn(table, Cards("7H"), table.seats[3])), "7H");
  EXPECT_EQ(CardCodes(DanhChoDoiPhuongAn(table, Cards("7H"), table.seats[1])), "7H");
  EXPECT_EQ(CardCodes(DanhChoDoiPhuongAn(table, Cards("7H"), table.seats[2])), "");
}

TEST_F(OpponentFiltersTest, SwitchesAreFixed) {
  EXPECT_TRUE(KiemTraCoNenAn());
  const TableState table = Table({{{"8H 9H", "", ""}, {}, {}, {}}});
  // Seat 3 is followed by seat 0, whose 8H 9H could take a card, and the answer is still no.
  for (const Seat& seat : table.seats) EXPECT_FALSE(CoNenChoDoiPhuongAn(seat));
}

}  // namespace
}  // namespace phom
