/*
 * Runs the in-place list helpers on hands written as card codes and compares the codes left
 * afterwards. The fixture turns codes into cards of one board, so equal codes give the same
 * pointer, which the swap depends on to find its cards.
 */
#include "cards/card_list.h"

#include <gtest/gtest.h>

#include "support/cards_fixture.h"

namespace phom {
namespace {

class CardListTest : public testing::CardsTest {};

TEST_F(CardListTest, SortsIntoTheCardOrder) {
  struct Row {
    const char* input;
    bool desc;
    const char* expected;
  };
  const Row rows[] = {
      {"5H 5S AD KC", false, "AD 5S 5H KC"},
      {"5H 5S AD KC", true, "KC 5H 5S AD"},
      {"", false, ""},
      {"QS", true, "QS"},
      {"2H 2D 2C 2S AH AS", false, "AS AH 2S 2C 2D 2H"},
  };
  for (const Row& row : rows) {
    // Each row sorts a list of its own because the sort rewrites its argument. Suits break ties
    // between equal numbers and turn round with the direction: 5S comes before 5H ascending and
    // after it descending, and the ace counts as lowest in both.
    CardList list = Cards(row.input);
    SortCardInList(list, row.desc);
    EXPECT_EQ(CardCodes(list), row.expected) << row.input << (row.desc ? " desc" : " asc");
  }
}

TEST_F(CardListTest, SwapFindsCardsByIdentity) {
  CardList list = Cards("3S 4S 5S");
  SwapTwoCardsInList(list, Card("3S"), Card("5S"));
  EXPECT_EQ(CardCodes(list), "5S 4S 3S");
  // A card equal in value but not on this board is not in the list.
  CardModel stranger(4, CardModel::CardType::BICH);
  // The stranger has the value of the 4S in the list, so a swap that matched by value would move
  // that card; a missing card must leave the list as it was.
  SwapTwoCardsInList(list, &stranger, Card("5S"));
  EXPECT_EQ(CardCodes(list), "5S 4S 3S");
}

TEST_F(CardListTest, DeleteCardByListKeepsTheRestInOrder) {
  struct Row {
    const char* list;
    const char* remove;
    const char* expected;
  };
  const Row rows[] = {
      {"3S 4S 5S 6H", "", "3S 4S 5S 6H"},
      {"3S 4S 5S 6H", "KD QD", "3S 4S 5S 6H"},
      {"3S 4S 5S 6H", "4S 6H", "3S 5S"},
      {"3S 3S 4S", "3S", "4S"},  // adjacent removals: the walk continues at the same position
      {"3S 4S", "3S 4S", ""},
  };
  for (const Row& row : rows) {
    CardList list = Cards(row.list);
    DeleteCardByList(list, Cards(row.remove));
    EXPECT_EQ(CardCodes(list), row.expected) << row.list << " minus " << row.remove;
  }
  // The same list is both the cards to shrink and the cards to remove, so the removal must not
  // lose its place as the list changes under it; all three cards have to go.
  CardList self = Cards("9H 10H JH");
  DeleteCardByList(self, self);
  EXPECT_TRUE(self.empty());
}

}  // namespace
}  // namespace phom
