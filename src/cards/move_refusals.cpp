#include "cards/move_refusals.h"

#include "cards/eating_rules.h"
#include "cards/meld_rules.h"
#include "cards/meld_search.h"

namespace phom {

namespace {

// Card lists hold the board's cards as mutable pointers; a refusal only names its cards.
CardModel* Named(const CardModel* card) { return const_cast<CardModel*>(card); }

}  // namespace

Refusal DiscardRefusal(const Seat& seat, const CardModel* chosen) {
  if (chosen == nullptr || !Contains(seat.list_hold, chosen)) {
    return {RefusalReason::kNoCardChosen, {}, {}};
  }
  if (Contains(seat.list_eat, chosen)) return {RefusalReason::kDiscardEaten, {Named(chosen)}, {}};
  if (!CheckDanhQuanHopLe(seat, chosen)) {
    return {RefusalReason::kDiscardBreaksEaten, {Named(chosen)}, seat.list_eat};
  }
  return {};
}

Refusal EatRefusal(const Seat& seat, const CardModel* offered, bool allowed) {
  if (allowed) return {};
  if (offered == nullptr) return {RefusalReason::kNothingToEat, {}, {}};
  // The quick half passing means the card does make a meld with the hand, so the search refused
  // it for the cards eaten before: the new card would have to share one of their melds.
  if (!CouldEatCard(seat, offered) || seat.list_eat.empty()) {
    return {RefusalReason::kEatMakesNoMeld, {Named(offered)}, {}};
  }
  return {RefusalReason::kEatSharesEatenMeld, {Named(offered)}, seat.list_eat};
}

LayDownPlan PlanLayDown(const CardList& raised, const CardList& eaten) {
  LayDownPlan plan;
  CardList left_out;
  for (CardModel* card : eaten) {
    if (!Contains(raised, card)) left_out.push_back(card);
  }
  if (!left_out.empty()) {
    plan.refusal = {RefusalReason::kEatenNotLaid, {}, std::move(left_out)};
    return plan;
  }
  if (raised.empty()) return plan;
  // A selection that is whole melds is laid as the best arrangement of it, which then holds
  // every raised card: any arrangement that leaves one out scores fewer points.
  plan.arrangement = TimPhomToiUu(raised, eaten);
  if (plan.arrangement && plan.arrangement->GetTongBai() == static_cast<int>(raised.size())) {
    return plan;
  }
  plan.arrangement.reset();
  // The cards to name are the fewest that no arrangement can hold: those the arrangement with
  // the most cards leaves over, honouring the eaten cards where any arrangement does.
  std::optional<PhomModel> most = TimPhomNhieuLa(raised, eaten);
  if (!most) most = TimPhomNhieuLa(raised, {});
  CardList without_meld = raised;
  if (most) DeleteCardByList(without_meld, most->GetAllCards());
  if (without_meld.empty()) {
    // Every raised card lies in a meld, but only in arrangements where eaten cards share one.
    plan.refusal = {RefusalReason::kEatenShareMeld, {}, eaten};
  } else {
    plan.refusal = {RefusalReason::kNotWholeMelds, std::move(without_meld), {}};
  }
  return plan;
}

CardList SendableCards(const CardList& hand, const std::vector<const PhomModel*>& laid) {
  CardList sendable;
  for (CardModel* card : hand) {
    bool fits = false;
    for (const PhomModel* melds : laid) {
      for (const CardListPtr& meld : melds->list_phom) {
        CardList extended = *meld;
        extended.push_back(card);
        fits = fits || CheckPhom(extended);
      }
    }
    if (fits) sendable.push_back(card);
  }
  return sendable;
}

Refusal SendRefusal(const CardList& hand, const std::vector<const PhomModel*>& laid) {
  if (!SendableCards(hand, laid).empty()) return {};
  return {RefusalReason::kNothingToSend, {}, {}};
}

}  // namespace phom
