/*
 * Finds, sorts, swaps and removes cards in lists of pointers; only sorting looks at card values,
 * the rest match by address.
 */
#include "cards/card_list.h"

#include <algorithm>

namespace phom {

bool Contains(const CardList& list, const CardModel* card) {
  return std::find(list.begin(), list.end(), card) != list.end();
}

void SortCardInList(CardList& list_card_model, bool isDESC) {
  // No two cards of the deck compare equal, so any sort yields the exchange sort's order.
  std::sort(list_card_model.begin(), list_card_model.end(),
            [isDESC](const CardModel* a, const CardModel* b) {
              const int c = CardModel::CompareCards(a, b);
              // Both directions compare strictly, since std::sort needs false for equal elements;
              // negating the ascending test would break that.
              return isDESC ? c > 0 : c < 0;
            });
}

void SwapTwoCardsInList(CardList& list_card_model, const CardModel* card_model_1,
                        const CardModel* card_model_2) {
  auto first = std::find(list_card_model.begin(), list_card_model.end(), card_model_1);
  auto second = std::find(list_card_model.begin(), list_card_model.end(), card_model_2);
  // Checked before any change, so a missing card leaves the list as it was and end() is never
  // dereferenced.
  if (first == list_card_model.end() || second == list_card_model.end()) return;
  std::iter_swap(first, second);
}

void DeleteCardByList(CardList& list_to_delete, const CardList& list_card) {
  // Handled apart because erase_if would otherwise move elements of the very list its predicate is
  // searching.
  if (&list_to_delete == &list_card) {  // every card is in itself
    list_to_delete.clear();
    return;
  }
  std::erase_if(list_to_delete, [&](const CardModel* card) { return Contains(list_card, card); });
}

}  // namespace phom
