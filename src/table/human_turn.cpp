// The human's turn: the draw-or-eat offer and its guide arrows, the selection of cards, the
// presses of the controls, and the order of the hand, the player's own.
//
// Each press is accepted only at the step of the human's turn that awaits it, once: the controls
// stay visible for a frame or two after their step (their hiding is posted), and the discard
// control shows before the win check after the draw has answered, so a press outside its step,
// or a second press, would otherwise run a step twice or out of order. A press that is not taken
// changes nothing of the deal and is answered with its reason, for the player to read.
#include <algorithm>

#include "engine/engine.h"
#include "table/game_controller.h"
#include "table/human_refusals.h"
#include "table/refusal_messages.h"

namespace phom {

namespace {

constexpr float kArrowAtHeight = 1.6f;
constexpr float kArrowGuideHeight = 2.3f;

}  // namespace

Refusal GameController::StepRefusalFor(HumanStep step) const {
  return StepRefusal(gameModel->gameState, IsMainPlayerTurn(), awaiting_, step);
}

const CardModel* GameController::PreviousDiscard() const {
  const CardList& previous_out = gameModel->GetPreviousPlayer().list_out;
  return previous_out.empty() ? nullptr : previous_out.back();
}

std::vector<const PhomModel*> GameController::LaidMelds() const {
  std::vector<const PhomModel*> laid;
  for (const auto& seat : gameModel->listPlayer) laid.push_back(&seat->phom);
  return laid;
}

Refusal GameController::PressRefusal(TableControl control) const {
  const PlayerModel& human = MainPlayer();
  const auto after_step = [this](HumanStep step, auto rule) {
    Refusal refusal = StepRefusalFor(step);
    return refusal ? refusal : rule();
  };
  switch (control) {
    case TableControl::kBoc:
      return after_step(HumanStep::kBocHoacAn, [this] {
        return gameModel->listCardOnTable.empty() ? Refusal{RefusalReason::kDeckEmpty, {}, {}}
                                                  : Refusal{};
      });
    case TableControl::kEat:
      return after_step(HumanStep::kBocHoacAn,
                        [&] { return EatRefusal(human, PreviousDiscard(), canEatOffered_); });
    case TableControl::kDanh:
      return after_step(HumanStep::kDanh, [&] { return DiscardRefusal(human, currentChooseCard); });
    case TableControl::kHa:
      return after_step(HumanStep::kHa,
                        [&] { return PlanLayDown(listChooseCard, human.list_eat).refusal; });
    case TableControl::kGui:
      return after_step(HumanStep::kGui, [&] { return SendRefusal(human.list_hold, LaidMelds()); });
    case TableControl::kSkipSend:
      return StepRefusalFor(HumanStep::kGui);
    case TableControl::kXep:
      return SortRefusal(gameModel->gameState, IsMainPlayerTurn(), awaiting_);
    case TableControl::kHint:
      return HintRefusal(gameModel->gameState, IsMainPlayerTurn(), awaiting_);
  }
  return {};
}

bool GameController::Refuse(const Refusal& refusal, TableControl control) {
  if (!refusal) return false;
  ++refusals_;
  lastRefusal_ = RefusalMessage(refusal);
  std::vector<CardView*> shaken;
  for (const CardModel* card : refusal.cards.empty() ? refusal.eaten : refusal.cards) {
    shaken.push_back(&ViewOf(*card));
  }
  ui().ShowRefusal(lastRefusal_, control, shaken);
  return true;
}

void GameController::OfferBocHoacAn(bool can_eat) {
  const CardList& previous_out = gameModel->GetPreviousPlayer().list_out;
  if (can_eat && !previous_out.empty()) {
    ui().SetEnableBtnEat(true);
    previous_out.back()->SetCanBocHoacAn(1);
  }
  ui().SetEnableBtnGetCardFromBoard(true);
  // The top card arms the deck pile; its own sprite keeps no tap role.
  if (!gameModel->listCardOnTable.empty()) gameModel->listCardOnTable.back()->SetCanBocHoacAn(0);
  canEatOffered_ = can_eat && !previous_out.empty();
  Await(HumanStep::kBocHoacAn);
}

void GameController::CreateArrowAt(engine::GameObject& target) {
  if (gameModel->currentTurn != 0 || gameModel->turnState != GameModel::TurnState::BOCHOACAN) {
    return;
  }
  const engine::Vector3 at = target.position();
  engine::GameObject& arrow =
      scene().Instantiate(arrowGuidePrefab, {at.x, at.y + kArrowAtHeight, 0});
  arrow.SetParent(&target, true);
  listQuanLyArrow.push_back(arrow.ref());
}

void GameController::CreateArrowGuide(const CardView& cardView) {
  if (imgArrowGuide == nullptr) return;
  const engine::Vector3 at = cardView.gameObject().position();
  imgArrowGuide->SetPosition({at.x, at.y + kArrowGuideHeight, 0});
  imgArrowGuide->SetActive(true);
}

void GameController::DisableBocVaAn() {
  ResetListQuanLy(listQuanLyArrow);
  if (!gameModel->listCardOnTable.empty()) gameModel->listCardOnTable.back()->SetCanBocHoacAn(-1);
  const CardList& previous_out = gameModel->GetPreviousPlayer().list_out;
  if (!previous_out.empty()) previous_out.back()->SetCanBocHoacAn(-1);
}

void GameController::OnChooseCard(CardModel& card, CardView& view, bool is_choose,
                                  bool is_down_cards) {
  // A choice arrives a frame or two after its tap or pre-selection: by then the card may have
  // left the hand (laid, sent, discarded) or the selection may have closed. Such a choice is
  // stale and would lay or discard a card that is elsewhere.
  const bool current = Contains(MainPlayer().list_hold, &card) && is_down_cards == canDownCards_;
  if (is_choose && !current) return;
  if (!is_down_cards) {
    if (is_choose) {
      currentChooseCard = &card;
      CreateArrowGuide(view);
    } else {
      currentChooseCard = nullptr;
      if (imgArrowGuide != nullptr) imgArrowGuide->SetActive(false);
    }
    return;
  }
  if (is_choose) {
    if (!Contains(listChooseCard, &card)) listChooseCard.push_back(&card);
  } else {
    std::erase(listChooseCard, &card);
  }
}

void GameController::BocForMainPlayer() {
  if (Refuse(PressRefusal(TableControl::kBoc), TableControl::kBoc)) return;
  Await(HumanStep::kNone);
  DisableBocVaAn();
  MainPlayer().Boc();
}

void GameController::AnForMainPlayer() {
  if (Refuse(PressRefusal(TableControl::kEat), TableControl::kEat)) return;
  Await(HumanStep::kNone);
  DisableBocVaAn();
  MainPlayer().An();
}

void GameController::DanhForMainPlayer() {
  if (Refuse(PressRefusal(TableControl::kDanh), TableControl::kDanh)) return;
  Await(HumanStep::kNone);
  MainPlayer().Danh(currentChooseCard);
}

void GameController::HaBaiForMainPlayer() {
  if (Refuse(StepRefusalFor(HumanStep::kHa), TableControl::kHa)) return;
  PlayerModel& human = MainPlayer();
  // Never a part of the raised cards: a card left out of the melds would stay in the hand
  // without the player having chosen so.
  LayDownPlan plan = PlanLayDown(listChooseCard, human.list_eat);
  if (Refuse(plan.refusal, TableControl::kHa)) return;
  Await(HumanStep::kNone);
  human.HaBai(plan.arrangement);
  listChooseCard.clear();
}

void GameController::GuiBaiForMainPlayer() {
  if (Refuse(PressRefusal(TableControl::kGui), TableControl::kGui)) return;
  Await(HumanStep::kNone);
  MainPlayer().AIGuiBai();
}

void GameController::KetThucGuiBaiForMainPlayer() {
  if (Refuse(PressRefusal(TableControl::kSkipSend), TableControl::kSkipSend)) return;
  Await(HumanStep::kNone);
  MainPlayer().SetEndGuiBai();
}

void GameController::SortListForMainPlayer() {
  // While a step of the human's own turn is under way (the win check after its take), the hand
  // may change within the step: a sort saved then could reach the store after the step's own
  // changes, with a hand that no longer matches the melds stored beside it.
  if (Refuse(PressRefusal(TableControl::kXep), TableControl::kXep)) return;
  PlayerModel& human = MainPlayer();
  // A hand already in the sort's order has nothing to change: the press is taken, quietly.
  if (is_Sorting || human.is_sorted_list_hold) return;
  is_Sorting = true;
  SortPhomOfPlayer(human);
  is_Sorting = false;
  human.SetViewListHold();
  human.is_sorted_list_hold = true;
}

void GameController::MoveInHandForMainPlayer(const CardView& card, int to) {
  PlayerModel& human = MainPlayer();
  const auto relayout = [this] {
    if (PlayerView* seat = playerViews[0]) SortList(*seat, PlayerModel::kRowHold);
  };
  const auto held =
      std::find_if(human.list_hold.begin(), human.list_hold.end(),
                   [&](const CardModel* in_hand) { return &ViewOf(*in_hand) == &card; });
  if (held == human.list_hold.end()) return relayout();
  // The same moments as a sort: the hand is not rearranged while it may change within a move.
  if (Refusal refusal = PressRefusal(TableControl::kXep)) {
    refusal.cards = {*held};
    Refuse(refusal, TableControl::kXep);
    return relayout();
  }
  const int from = static_cast<int>(held - human.list_hold.begin());
  to = std::clamp(to, 0, static_cast<int>(human.list_hold.size()) - 1);
  if (to == from) return relayout();
  CardModel* moved = *held;
  human.list_hold.erase(held);
  human.list_hold.insert(human.list_hold.begin() + to, moved);
  human.is_sorted_list_hold = false;
  human.SetViewListHold();
}

}  // namespace phom
