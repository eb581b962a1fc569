// The strategy a computer seat delegates its discard to.
//
// Only ChooseCardToOut is in use; the other slots exist for eating, laying down and sending, which
// the turn driver and the seat decide themselves. A strategy object keeps no state that any
// decision reads, so one object may serve several seats.
#pragma once

#include "cards/seat.h"

namespace phom {

class BotBasicController {
 public:
  virtual ~BotBasicController() = default;

  virtual bool IsShouldEat(const CardModel* card) = 0;
  // The table is a snapshot taken on the main thread: the choice runs on a worker thread and must
  // not read live seat lists. Answers a card of list_hop_le, or nullptr for none.
  virtual CardModel* ChooseCardToOut(const TableState& table, const CardList& list_hop_le) = 0;
  virtual void ChooseCardsToDown() = 0;
  virtual void ChooseCardsToGive() = 0;
};

}  // namespace phom
