#include "opponents/discard_toolkit.h"

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace phom {
namespace {

class DiscardToolkitTest : public testing::TableTest {
 protected:
  std::vector<std::string> GroupCodes(const std::vector<CardList>& groups) const {
    std::vector<std::string> codes;
    for (const CardList& group : groups) codes.push_back(CardCodes(group));
    return codes;
  }
};

TEST_F(DiscardToolkitTest, ListOutTiersByMeldStructure) {
  struct Row {
    const char* legal;
    int level;
    const char* expected;
  };
  // Loose KD 2S; pair 9C 9D; partial run 5H 7H; run 10S JS QS; same-number meld 3C 3D 3H.
  const char* mixed = "3C 10S KD 9D 5H 3H JS 2S 7H QS 9C 3D";
  const Row rows[] = {
      {mixed, 0, "KD 2S"},
      {mixed, 1, "KD 2S 5H 7H 9D 9C"},
      {mixed, 2, "KD 2S 5H 7H 9D 9C 10S JS QS 3H 3D 3C"},
      {mixed, 3, mixed},  // the legal list as given
      {mixed, 5, "KD 2S"},
      {mixed, -1, "KD 2S"},
      {"7H 8H 9C 9D", 0, ""},  // only partial melds: no loose card
      // The sevens go to the same-number meld, which leaves 8H 9H a partial run, not a run.
      {"7S 7D 7H 8H 9H", 2, "8H 9H 7H 7D 7S"},
      {"7S 7D 7H 8H 9H", 1, "8H 9H"},
      {"5S 5D 5H 6H 7H", 2, "6H 7H 5H 5D 5S"},
      {"8S 8D 9D", 1, "9D 8D 8S"},  // the pair takes 8D, leaving 9D loose
      {"", 1, ""},
  };
  const Seat seat;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.legal) + " level " + std::to_string(row.level));
    EXPECT_EQ(CardCodes(ListOut(seat, row.level, Cards(row.legal))), row.expected);
  }
}

TEST_F(DiscardToolkitTest, LargestCardMustReachTheMinimum) {
  struct Row {
    const char* list;
    int min;
    const char* expected;
  };
  const Row rows[] = {
      {"", 1, "none"},    {"4S 2C", 5, "none"},
      {"4S 2C", 4, "4S"}, {"5C 5H 5D", 5, "5H"},  // hearts rank above diamonds, clubs and spades
      {"KC AS", 1, "KC"},                         // the ace is low
      {"AH", 1, "AH"},    {"AH", 2, "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.list) + " min " + std::to_string(row.min));
    CardList list = Cards(row.list);
    EXPECT_EQ(CodeOrNone(UuTienDanhQuanLonNhat(list, row.min)), row.expected);
  }
  CardList list = Cards("9S 2C 5D");
  UuTienDanhQuanLonNhat(list, 10);
  EXPECT_EQ(CardCodes(list), "2C 5D 9S");
}

TEST_F(DiscardToolkitTest, KingOnlyFromAListWithoutPartialMelds) {
  struct Row {
    const char* list;
    const char* expected;
  };
  const Row rows[] = {
      {"KD 9S 4C", "KD"},   {"KD 9S 9C", "none"},  // a pair
      {"KD JD 4C", "none"},                        // a partial run with a gap
      {"KD QC 4C", "KD"},                          // one apart but in different suits
      {"AH KH", "KH"},                             // the ace does not follow the king
      {"QD 9S 4C", "none"}, {"", "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    CardList list = Cards(row.list);
    EXPECT_EQ(CodeOrNone(UuTienDanhQuanK(list)), row.expected);
  }
  CardList list = Cards("4C KD 9S");
  UuTienDanhQuanK(list);
  EXPECT_EQ(CardCodes(list), "KD 9S 4C");
}

TEST_F(DiscardToolkitTest, ListCanOutKeepsWhatTheEatenCardsAllow) {
  struct Row {
    const char* hold;
    const char* eat;
    const char* expected;
  };
  const Row rows[] = {
      {"5H 9S KD", "", "5H 9S KD"},
      {"5H 6H 7H 2C 9S", "7H", "2C 9S"},  // 7H needs 5H 6H and is never discarded itself
      {"5H 6H 7H 7S 7D 2C", "7H", "5H 6H 7S 7D 2C"},  // either meld can keep 7H
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hold);
    Seat seat;
    seat.list_hold = Cards(row.hold);
    seat.list_eat = Cards(row.eat);
    EXPECT_EQ(CardCodes(ListCanOut(seat)), row.expected);
  }
}

TEST_F(DiscardToolkitTest, ListCa3GroupsByNumber) {
  struct Row {
    const char* list;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"", {""}},
      {"7H", {""}},
      {"9S 5C 9D 5H 5S", {"9D 9S", "5H 5C 5S"}},
      {"9S 5C 5H", {"9S", "5H 5C"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    CardList list = Cards(row.list);
    EXPECT_EQ(GroupCodes(ListCa3(list)), row.expected);
  }
}

TEST_F(DiscardToolkitTest, ListCaSanhYieldsOverlappingChains) {
  struct Row {
    const char* list;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"7H 9H 8H", {"7H 8H 9H", "7H 8H"}},
      {"5S 9H 6S 7H", {"7H 9H", "5S 6S"}},
      {"7H 8D 9H", {"7H 9H"}},  // 8D is of another suit
      {"AH KH", {}},
      {"", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    CardList list = Cards(row.list);
    EXPECT_EQ(GroupCodes(ListCaSanh(list)), row.expected);
  }
}

TEST_F(DiscardToolkitTest, PartialMeldKindAndMissingSuits) {
  using enum CardModel::CardType;
  struct Row {
    const char* list;
    bool pair;
    std::vector<CardModel::CardType> missing;
  };
  const Row rows[] = {
      {"5S 5H", true, {CHUON, RO}},
      {"5H 7H", false, {BICH, CHUON, RO}},
      {"2C 9D", false, {BICH, CO}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    const CardList list = Cards(row.list);
    EXPECT_EQ(GetTypeCa(list), row.pair);
    EXPECT_EQ(GetTypeNotExists(list), row.missing);
  }
}

TEST_F(DiscardToolkitTest, PartialMeldIsDeadWhenACompletingCardWasDiscarded) {
  struct Row {
    const char* ca;
    const char* pile;
    bool alive;
  };
  const Row rows[] = {
      {"AS 2S", "", true},
      {"AS 2S", "3S", false},
      {"AS 2S", "3H KS", true},  // nothing below the ace: the king does not complete it
      {"QH KH", "AH", true},     // nothing above the king
      {"QH KH", "JH", false},
      {"5S 5H", "5C", false},
      {"5S 5H", "4D 9C 3H 5D", false},  // the five lies in seat 3's row
      {"5S 5H", "4C 6D", true},
      {"5H 7H", "6S 4H 8H", true},  // with a gap only the card between completes it
      {"5H 7H", "2C 6H", false},
      {"6H 7H", "5H", false},
      {"6H 7H", "9D 8H", false},
      {"6H 7H", "5S 8D", true},
      {"7H 5H", "6H", false},    // given unsorted
      {"5H 7H 8H", "9H", true},  // judged by its two lowest cards only
      {"5H 7H 8H", "6H", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.ca) + " / " + row.pile);
    CardList ca = Cards(row.ca);
    EXPECT_EQ(KiemTraConCaDeTaoPhom(PileTable(row.pile), ca), row.alive);
  }
}

TEST_F(DiscardToolkitTest, EverySeatsDiscardRowIsPartOfThePile) {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    SCOPED_TRACE(seat);
    std::array<testing::SeatCodes, kSeatCount> seats;
    seats[seat].out = "5C";
    CardList ca = Cards("5S 5H");
    EXPECT_FALSE(KiemTraConCaDeTaoPhom(Table(seats), ca));
    EXPECT_EQ(CardCodes(DiscardPile(Table(seats))), "5C");
  }
  const TableState table = Table({{{"", "", "2S"}, {"", "", "3S 4S"}, {}, {"", "", "KH"}}});
  EXPECT_EQ(CardCodes(DiscardPile(table)), "2S 3S 4S KH");
}

TEST_F(DiscardToolkitTest, DeadPartialMelds) {
  struct Row {
    const char* list;
    const char* pile;
    const char* expected;
  };
  const Row rows[] = {
      {"KD 9S 4C", "9D 9H KS 3C", ""},  // loose cards only: no partial meld to judge
      {"3S 6H 7H 9D 9C", "", ""},
      {"3S 6H 7H 9D 9C", "8H", "6H 7H"},
      {"3S 6H 7H 9D 9C", "9S 8H", "9C 9D 6H 7H"},  // pairs before partial runs
      {"5H 5S 6H", "5C", "5S 5H"},                 // 5H goes to the pair, not to 5H 6H
      {"5H 6H 8H", "7H", "5H 6H 8H 5H 6H"},        // the overlapping chain repeats its cards
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.list) + " / " + row.pile);
    EXPECT_EQ(CardCodes(DanhQuanKhongConPhomTrongTay(PileTable(row.pile), Cards(row.list))),
              row.expected);
  }
}

TEST_F(DiscardToolkitTest, CardToFishWithFromAPartialMeld) {
  struct Row {
    const char* ca;
    const char* hold;
    const char* expected;
  };
  const Row rows[] = {
      {"5H 7H", "KS 6C 6D 5H 7H", "6C"},  // any suit for the missing six
      {"7H 5H", "7H 6D 6C", "6D"},        // the first in hand order
      {"5S 5H", "6H 4C 6S 4D", "4C"},     // one away, in a suit the pair lacks
      {"5S 5H", "6H 6S 5C", "none"},     {"6H 7H", "9S 8C 5D", "8C"}, {"AS 2S", "KS 3D", "3D"},
      {"5H 7H", "5H 7H", "none"},  // the partial meld's own cards do not count
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.ca) + " / " + row.hold);
    CardList ca = Cards(row.ca);
    EXPECT_EQ(CodeOrNone(GetCardToCauFromCa(ca, Cards(row.hold))), row.expected);
  }
}

TEST_F(DiscardToolkitTest, CauBaiSearchesTheCandidatesInTheirOrder) {
  struct Row {
    const char* list;
    const char* expected;
  };
  const Row rows[] = {
      {"KD 9S 4C", ""},
      // Pair 8D 8S finds 7H; partial run 6H 7H finds whichever of 5C and 8D comes first.
      {"5C 6H 7H 8D 8S", "7H 5C"},
      {"8D 8S 7H 6H 5C", "7H 8D"},
      {"4S 5H 6H 8H", "4S 4S"},  // both chains 5H 6H 8H and 5H 6H ask for a four
      {"5S 5H 4C 6C", "4C 5S"},  // each answer belongs to the other partial meld
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    EXPECT_EQ(CardCodes(CauBai(Cards(row.list))), row.expected);
  }
}

}  // namespace
}  // namespace phom
