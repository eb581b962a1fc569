// The human's turn: the draw-or-eat offer and its guide arrows, the selection of cards, and the
// presses of the controls.
//
// Each press is accepted only at the step of the human's turn that awaits it, once: the controls
// stay visible for a frame or two after their step (their hiding is posted), and the discard
// control shows before the win check after the draw has answered, so a press outside its step,
// or a second press, would otherwise run a step twice or out of order.
#include <algorithm>

#include "engine/engine.h"
#include "table/game_controller.h"

namespace phom {

namespace {

constexpr float kArrowAtHeight = 1.6f;
constexpr float kArrowGuideHeight = 2.3f;

}  // namespace

bool GameController::Awaits(HumanStep step) const {
  return awaiting_ == step && IsMainPlayerTurn() &&
         gameModel->gameState == GameModel::GameState::PLAYING;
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
  awaiting_ = HumanStep::kBocHoacAn;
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

bool GameController::CheckCurrentCard() const {
  if (currentChooseCard == nullptr) return false;
  const PlayerModel& human = MainPlayer();
  return Contains(human.list_hold, currentChooseCard) &&
         CheckDanhQuanHopLe(human, currentChooseCard);
}

void GameController::BocForMainPlayer() {
  if (!Awaits(HumanStep::kBocHoacAn)) return;
  awaiting_ = HumanStep::kNone;
  DisableBocVaAn();
  MainPlayer().Boc();
}

void GameController::AnForMainPlayer() {
  if (!Awaits(HumanStep::kBocHoacAn) || !canEatOffered_) return;
  awaiting_ = HumanStep::kNone;
  DisableBocVaAn();
  MainPlayer().An();
}

void GameController::DanhForMainPlayer() {
  if (!Awaits(HumanStep::kDanh) || !CheckCurrentCard()) return;
  awaiting_ = HumanStep::kNone;
  MainPlayer().Danh(currentChooseCard);
}

void GameController::HaBaiForMainPlayer() {
  if (!Awaits(HumanStep::kHa)) return;
  PlayerModel& human = MainPlayer();
  std::optional<PhomModel> arrangement = TimPhomToiUu(listChooseCard, human.list_eat);
  // Laying nothing would leave an eaten card unlaid, which the rules do not allow.
  if (!arrangement && !human.list_eat.empty()) return;
  awaiting_ = HumanStep::kNone;
  human.HaBai(arrangement);
  listChooseCard.clear();
}

void GameController::GuiBaiForMainPlayer() {
  if (!Awaits(HumanStep::kGui)) return;
  awaiting_ = HumanStep::kNone;
  MainPlayer().AIGuiBai();
}

void GameController::KetThucGuiBaiForMainPlayer() {
  if (!Awaits(HumanStep::kGui)) return;
  awaiting_ = HumanStep::kNone;
  MainPlayer().SetEndGuiBai();
}

void GameController::SortListForMainPlayer() {
  PlayerModel& human = MainPlayer();
  // While a step of the human's own turn is under way (the win check after its take), the hand
  // may change within the step: a sort saved then could reach the store after the step's own
  // changes, with a hand that no longer matches the melds stored beside it.
  const bool step_under_way = IsMainPlayerTurn() && awaiting_ == HumanStep::kNone;
  if (gameModel->gameState != GameModel::GameState::PLAYING || is_Sorting ||
      human.is_sorted_list_hold || step_under_way) {
    return;
  }
  is_Sorting = true;
  SortPhomOfPlayer(human);
  is_Sorting = false;
  human.SetViewListHold();
  human.is_sorted_list_hold = true;
}

}  // namespace phom
