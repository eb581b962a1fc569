// What a meld is.
//
// A same-number meld is exactly three or four cards of one number; a run is cards of one suit with
// consecutive numbers, ace low only (A-2-3 is a run, Q-K-A is not). A card's points are its number.
#pragma once

#include <vector>

#include "cards/phom_model.h"

namespace phom {

// Whether the list is a same-number meld (phỏm cùng số): exactly three or four of one number.
bool CheckPhomCungSo(const CardList& list);
// Whether the cards are consecutive numbers of one suit (a run, phỏm sảnh).
// Tests a sorted copy; the argument keeps its order. There is no length test: lists of fewer than
// three cards that are consecutive in one suit answer true, and callers rely on AddPhom or on
// their own sizes to exclude them.
bool CheckPhomSanh(const CardList& list);
// Whether the list is a meld of either kind (phỏm).
bool CheckPhom(const CardList& list);
// Adds `list` itself to `phom` exactly when it is a meld of three or more cards.
void CheckAddPhom(PhomModel& phom, const CardListPtr& list);

// The meld search's result collector: stores a copy of `phom` with each meld sorted ascending,
// unless `phom` is empty, an equal set of melds is already collected, or it holds fewer than
// min_phom melds. Answers whether it stored.
bool AddNewPhom(std::vector<PhomModel>& list_phom, const PhomModel& phom, int min_phom);
// Whether the list already holds a set of the same melds as `phom`, in any meld order.
bool CheckListPhomContainPhom(const std::vector<PhomModel>& list_phom, const PhomModel& phom);

}  // namespace phom
