/*
 * Builds the deck in board order and finds a card's position in it, by object or by value.
 */
#include "cards/board_model.h"

namespace phom {

BoardModel::BoardModel() { InitBoard(); }

void BoardModel::InitBoard() {
  listCard.clear();
  int suit = -1;
  int number = 1;
  for (int i = 0; i < kCardCount; ++i) {
    // At i = 4 the suit steps past CO, so it wraps to BICH and number becomes 2.
    if (++suit > static_cast<int>(CardModel::CardType::CO)) {
      suit = static_cast<int>(CardModel::CardType::BICH);
      ++number;
    }
    // A second run destroys the earlier cards, so pointers to them held elsewhere would dangle.
    cards_[i] = std::make_unique<CardModel>(number, static_cast<CardModel::CardType>(suit));
    listCard.push_back(cards_[i].get());
  }
}

int BoardModel::GetIndexOfCardInBoard(const CardModel* card_model) const {
  for (int i = 0; i < static_cast<int>(listCard.size()); ++i) {
    if (listCard[i] == card_model) return i;
  }
  return -1;
}

int BoardModel::GetIndexOfCardOtherBoard(const CardModel* card_model) const {
  // CompareCards dereferences both cards, so null has to stop here.
  if (card_model == nullptr) return -1;
  for (int i = 0; i < static_cast<int>(listCard.size()); ++i) {
    if (CardModel::CompareCards(listCard[i], card_model) == 0) return i;
  }
  return -1;
}

}  // namespace phom
