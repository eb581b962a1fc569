// The 52 cards of the deck, created once per match and never re-created.
//
// Board order: numbers ascending from the ace, and within a number the suits BICH, CHUON, RO, CO,
// so a card's board index is (number - 1) * 4 + suit. The board index picks the face sprite and
// is the reference against which a card read back from saved data is matched.
#pragma once

#include <array>
#include <memory>

#include "cards/card_list.h"

namespace phom {

class BoardModel {
 public:
  static constexpr int kCardCount = 52;

  BoardModel();
  BoardModel(const BoardModel&) = delete;
  BoardModel& operator=(const BoardModel&) = delete;

  void InitBoard();

  // Position of that very object in listCard, -1 if it is not one of the board's cards.
  int GetIndexOfCardInBoard(const CardModel* card_model) const;
  // Position of the board card equal in number and suit, -1 if none.
  int GetIndexOfCardOtherBoard(const CardModel* card_model) const;

  static constexpr int BoardIndex(int number, int suit) { return (number - 1) * 4 + suit; }
  CardModel* Card(int number, int suit) const { return listCard[BoardIndex(number, suit)]; }

  CardList listCard;

 private:
  std::array<std::unique_ptr<CardModel>, kCardCount> cards_;
};

}  // namespace phom
