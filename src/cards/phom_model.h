// A set of melds: a candidate arrangement of the meld search, the search's working set, or the
// melds a seat has laid on the table.
//
// Melds are held as shared lists (CardListPtr) because AddPhom keeps the very list it is given:
// when a seat lays an arrangement, its laid melds and the arrangement are the same list objects,
// and a card sent onto a meld later is appended to that one list.
#pragma once

#include <string>
#include <vector>

#include "cards/card_list.h"

namespace phom {

// A set of melds (phỏm), each a shared card list.
class PhomModel {
 public:
  // Keeps `list` itself (not a copy) when it holds more than two cards; shorter lists are dropped.
  void AddPhom(CardListPtr list);
  void Clear() { list_phom.clear(); }

  // Total points: the sum of the numbers of every card of every meld.
  int GetTongDiem() const;
  // Total number of cards over all melds.
  int GetTongBai() const;
  // All cards, meld by meld, each meld in its stored order.
  CardList GetAllCards() const;
  // The debug dump of every meld (PrintListCard per meld); diagnostic only.
  std::string PrintPhom() const;

  // Same count and every card of list_1 in list_2; order does not matter.
  static bool CheckTwoListSame(const CardList& list_1, const CardList& list_2);
  // Same melds in any meld order.
  static bool CheckTwoPhomSame(const PhomModel& phom1, const PhomModel& phom2);

  // The melds, in the order they were added.
  std::vector<CardListPtr> list_phom;
};

}  // namespace phom
