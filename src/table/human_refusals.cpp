#include "table/human_refusals.h"

namespace phom {

namespace {

using GameState = GameModel::GameState;

RefusalReason DealRefusal(GameState state) {
  switch (state) {
    case GameState::START:
      return RefusalReason::kDealNotStarted;
    case GameState::PAUSED:
      return RefusalReason::kPaused;
    case GameState::OVER:
      return RefusalReason::kDealOver;
    case GameState::PLAYING:
      break;
  }
  return RefusalReason::kNone;
}

// What the step the table waits for asks of the player instead.
RefusalReason StepAsked(HumanStep awaited) {
  switch (awaited) {
    // The human's turn with no step awaited: a press already taken clears the awaited step, so a
    // second one ends here.
    case HumanStep::kNone:
      return RefusalReason::kMoveUnderWay;
    case HumanStep::kBocHoacAn:
      return RefusalReason::kTakeFirst;
    case HumanStep::kDanh:
      return RefusalReason::kDiscardNow;
    case HumanStep::kHa:
      return RefusalReason::kLayDownNow;
    case HumanStep::kGui:
      return RefusalReason::kSendNow;
  }
  return RefusalReason::kMoveUnderWay;
}

}  // namespace

Refusal StepRefusal(GameState state, bool humans_turn, HumanStep awaited, HumanStep wanted) {
  if (const RefusalReason deal = DealRefusal(state); deal != RefusalReason::kNone) {
    return {deal, {}, {}};
  }
  if (!humans_turn) return {RefusalReason::kNotYourTurn, {}, {}};
  // The reason follows the awaited step, not the pressed control: drawing while kDanh is awaited
  // answers kDiscardNow.
  if (awaited != wanted) return {StepAsked(awaited), {}, {}};
  return {};
}

Refusal SortRefusal(GameState state, bool humans_turn, HumanStep awaited) {
  if (const RefusalReason deal = DealRefusal(state); deal != RefusalReason::kNone) {
    return {deal, {}, {}};
  }
  // kNone alone is not enough to refuse: it also holds during other seats' turns, when sorting is
  // allowed.
  if (humans_turn && awaited == HumanStep::kNone) return {RefusalReason::kMoveUnderWay, {}, {}};
  return {};
}

Refusal HintRefusal(GameState state, bool humans_turn, HumanStep awaited) {
  if (Refusal refusal = SortRefusal(state, humans_turn, awaited)) return refusal;
  if (!humans_turn) return {RefusalReason::kNotYourTurn, {}, {}};
  return {};
}

}  // namespace phom
