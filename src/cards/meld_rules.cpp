/*
 * Tests a card list for being a meld, then gathers melds into sets. The two shape tests feed
 * CheckPhom and CheckAddPhom, while AddNewPhom filters finished sets through
 * CheckListPhomContainPhom before storing them. Nothing is kept between calls.
 */
#include "cards/meld_rules.h"

namespace phom {

bool CheckPhomCungSo(const CardList& list) {
  if (list.size() != 3 && list.size() != 4) return false;
  for (size_t i = 1; i < list.size(); ++i) {
    if (list[i]->number != list[0]->number) return false;
  }
  return true;
}

bool CheckPhomSanh(const CardList& list) {
  CardList copy = list;
  SortCardInList(copy, false);
  for (size_t i = 1; i < copy.size(); ++i) {
    // After sorting, equal numbers sit side by side with a difference of 0, so 3-4-4 fails just as
    // the gap in 3-4-6 does.
    if (copy[i]->number - copy[i - 1]->number != 1 || copy[i]->type != copy[i - 1]->type) {
      return false;
    }
  }
  return true;
}

bool CheckPhom(const CardList& list) { return CheckPhomCungSo(list) || CheckPhomSanh(list); }

void CheckAddPhom(PhomModel& phom, const CardListPtr& list) {
  if (CheckPhomCungSo(*list) || CheckPhomSanh(*list)) phom.AddPhom(list);
}

bool CheckListPhomContainPhom(const std::vector<PhomModel>& list_phom, const PhomModel& phom) {
  for (const PhomModel& e : list_phom) {
    if (PhomModel::CheckTwoPhomSame(phom, e)) return true;
  }
  return false;
}

bool AddNewPhom(std::vector<PhomModel>& list_phom, const PhomModel& phom, int min_phom) {
  // Refuses an empty set even when min_phom is 0, which the size test below would let through.
  if (phom.list_phom.empty()) return false;
  if (CheckListPhomContainPhom(list_phom, phom)) return false;
  if (static_cast<int>(phom.list_phom.size()) < min_phom) return false;
  PhomModel stored;
  for (const CardListPtr& meld : phom.list_phom) {
    // Melds are shared lists, so sorting them in place would reorder the caller's set too.
    CardListPtr copy = MakeCardList(*meld);
    SortCardInList(*copy, false);
    stored.AddPhom(std::move(copy));
  }
  list_phom.push_back(std::move(stored));
  return true;
}

}  // namespace phom
