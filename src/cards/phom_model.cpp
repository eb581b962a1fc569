/*
 * Holds melds as shared lists and answers questions about them by walking those lists. Totals are
 * recomputed on each call, so they stay right when a card is appended to a meld from outside.
 * CheckTwoPhomSame compares sets by running CheckTwoListSame on pairs of melds.
 */
#include "cards/phom_model.h"

#include "cards/card_notation.h"

namespace phom {

void PhomModel::AddPhom(CardListPtr list) {
  // A null list is dropped silently too, so callers learn of a refusal only from list_phom.
  if (list && list->size() > 2) list_phom.push_back(std::move(list));
}

int PhomModel::GetTongDiem() const {
  int total = 0;
  for (const CardListPtr& meld : list_phom) {
    for (const CardModel* card : *meld) total += card->number;
  }
  return total;
}

int PhomModel::GetTongBai() const {
  int total = 0;
  for (const CardListPtr& meld : list_phom) total += static_cast<int>(meld->size());
  return total;
}

CardList PhomModel::GetAllCards() const {
  CardList all;
  for (const CardListPtr& meld : list_phom) all.insert(all.end(), meld->begin(), meld->end());
  return all;
}

std::string PhomModel::PrintPhom() const {
  std::string text;
  for (const CardListPtr& meld : list_phom) text += PrintListCard(*meld);
  return text;
}

bool PhomModel::CheckTwoListSame(const CardList& list_1, const CardList& list_2) {
  if (list_1.size() != list_2.size()) return false;
  // With equal sizes, checking one direction is enough as long as list_1 repeats no card.
  for (const CardModel* card : list_1) {
    if (!Contains(list_2, card)) return false;
  }
  return true;
}

bool PhomModel::CheckTwoPhomSame(const PhomModel& phom1, const PhomModel& phom2) {
  if (phom1.list_phom.size() != phom2.list_phom.size()) return false;
  size_t matches = 0;
  for (const CardListPtr& meld_1 : phom1.list_phom) {
    for (const CardListPtr& meld_2 : phom2.list_phom) {
      if (CheckTwoListSame(*meld_1, *meld_2)) ++matches;
    }
  }
  // Counting pairs relies on distinct melds within a set, so each matches at most once; two empty
  // sets compare equal.
  return matches == phom1.list_phom.size();
}

}  // namespace phom
