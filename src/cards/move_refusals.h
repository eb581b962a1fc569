// Why the table refuses a move of a seat, and the cards the reason is about: the answer the
// human's controls give when a press does not apply, decided by plain functions over the seat's
// lists so each refusal is known without a table.
//
// Conventions: a Refusal names its reason and the cards it concerns; kNone is no refusal. The
// reasons of the turn (whose turn, which step) are the table's to decide; the ones here follow
// the rules of drawing, eating, discarding, laying down and sending. The words a player reads
// for each reason live in one place, table/refusal_messages.h.
#pragma once

#include <optional>
#include <vector>

#include "cards/phom_model.h"
#include "cards/seat.h"

namespace phom {

enum class RefusalReason {
  kNone,
  // The turn: the deal is not in play, it is another seat's turn, or the seat's turn is at
  // another step (or between steps, while its last move is still being carried out).
  kDealNotStarted,
  kDealOver,
  kPaused,
  kNotYourTurn,
  kMoveUnderWay,
  kTakeFirst,
  kDiscardNow,
  kLayDownNow,
  kSendNow,
  // Drawing and eating.
  kDeckEmpty,
  kNothingToEat,
  kEatMakesNoMeld,      // cards: the offered card
  kEatSharesEatenMeld,  // cards: the offered card; eaten: the cards eaten before
  // Discarding.
  kNoCardChosen,
  kDiscardEaten,        // cards: the chosen card
  kDiscardBreaksEaten,  // cards: the chosen card; eaten: the eaten cards
  // Laying down.
  kNotWholeMelds,   // cards: the raised cards that no meld of the selection holds
  kEatenNotLaid,    // eaten: the eaten cards left out of the selection
  kEatenShareMeld,  // eaten: the eaten cards, which only melds shared by two of them hold
  // Sending.
  kNothingToSend,
};

struct Refusal {
  RefusalReason reason = RefusalReason::kNone;
  CardList cards;
  CardList eaten;

  explicit operator bool() const { return reason != RefusalReason::kNone; }
};

// The discard of `chosen` (none chosen: nullptr, or a card no longer in the hand): the card
// must be in the hand, not eaten, and leave every eaten card a meld of its own.
Refusal DiscardRefusal(const Seat& seat, const CardModel* chosen);

// Why the seat may not eat `offered` (the previous seat's last discard; nullptr for none), given
// `allowed`, the eating rule's answer (CanEatCard), which the table computes away from the main
// thread: no refusal when it allows, else the quick half of the rule tells which part failed.
Refusal EatRefusal(const Seat& seat, const CardModel* offered, bool allowed);

// A lay-down of the raised cards: the arrangement to lay (none: the seat lays nothing), or why
// the raised cards cannot be laid as they are. Every raised card must lie in a meld of the
// arrangement, and every eaten card in a meld of its own; raising nothing lays nothing, which a
// seat holding eaten cards may not do.
struct LayDownPlan {
  std::optional<PhomModel> arrangement;
  Refusal refusal;
};
LayDownPlan PlanLayDown(const CardList& raised, const CardList& eaten);

// The cards of `hand` that extend one of the `laid` melds as it lies now: three or four of one
// number, or an unbroken run of one suit. Sending one card can make room for another (a run
// grows), but only on a meld that already took a card, so when no card fits now none ever will
// and nothing can be sent.
CardList SendableCards(const CardList& hand, const std::vector<const PhomModel*>& laid);
Refusal SendRefusal(const CardList& hand, const std::vector<const PhomModel*>& laid);

}  // namespace phom
