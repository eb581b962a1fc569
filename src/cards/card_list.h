// Card lists and the three basic list operations.
//
// A CardList holds non-owning pointers to the board's cards; containment and removal compare
// card objects, never values, because there is exactly one object per physical card.
#pragma once

#include <memory>
#include <vector>

#include "cards/card_model.h"

namespace phom {

using CardList = std::vector<CardModel*>;

// A meld that several owners see as one list: a seat's laid meld is the very list of the
// arrangement it laid, and a card sent later is appended to it for every holder at once.
using CardListPtr = std::shared_ptr<CardList>;

inline CardListPtr MakeCardList(CardList cards = {}) {
  return std::make_shared<CardList>(std::move(cards));
}

bool Contains(const CardList& list, const CardModel* card);

// Sorts into the card order (ascending, or its reverse when isDESC).
void SortCardInList(CardList& list_card_model, bool isDESC);

// Exchanges the positions of two cards of the list, both found by identity; does nothing when
// either is missing.
void SwapTwoCardsInList(CardList& list_card_model, const CardModel* card_model_1,
                        const CardModel* card_model_2);

// Removes from the first list every card that the second holds, keeping the order of the rest.
void DeleteCardByList(CardList& list_to_delete, const CardList& list_card);

}  // namespace phom
