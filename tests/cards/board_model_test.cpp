/*
 * Checks that a new board holds 52 distinct cards at fixed positions, and that a card's position
 * can be looked up either by the object itself or by its number and suit.
 */
#include "cards/board_model.h"

#include <gtest/gtest.h>

#include <set>

namespace phom {
namespace {

TEST(BoardModel, HoldsTheDeckInBoardOrder) {
  BoardModel board;
  ASSERT_EQ(board.listCard.size(), 52u);
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 52; ++i) {
    const CardModel* card = board.listCard[i];
    // Cards run by number, then by suit: number 13 with suit 2 sits at 12 * 4 + 2 = 50.
    EXPECT_EQ((card->number - 1) * 4 + card->Suit(), i);
    EXPECT_EQ(card->boardIndex, i);
    seen.insert({card->number, card->Suit()});
  }
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_EQ(board.listCard[0]->number, 1);
  EXPECT_EQ(board.listCard[0]->type, CardModel::CardType::BICH);
  EXPECT_EQ(board.listCard[3]->type, CardModel::CardType::CO);
  EXPECT_EQ(board.listCard[4]->number, 2);
  EXPECT_EQ(board.listCard[51]->number, 13);
  EXPECT_EQ(board.listCard[51]->type, CardModel::CardType::CO);
}

TEST(BoardModel, LookupByIdentityAndByValue) {
  BoardModel board;
  CardModel stranger(13, CardModel::CardType::RO);
  EXPECT_EQ(board.GetIndexOfCardInBoard(&stranger), -1);
  // This card equals one on the board but is a separate object, so only the lookup by value finds
  // it.
  EXPECT_EQ(board.GetIndexOfCardOtherBoard(&stranger), 50);
  EXPECT_EQ(board.GetIndexOfCardInBoard(board.listCard[17]), 17);
  EXPECT_EQ(board.GetIndexOfCardOtherBoard(board.listCard[17]), 17);
  EXPECT_EQ(board.GetIndexOfCardInBoard(nullptr), -1);
  EXPECT_EQ(board.GetIndexOfCardOtherBoard(nullptr), -1);
}

}  // namespace
}  // namespace phom
