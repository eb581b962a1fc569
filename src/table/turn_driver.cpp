// The turn driver: the end of dealing, the first turn, and each seat's steps from drawing or
// eating to the next seat.
//
// Threads: the eating rule and the win check after a draw or eat are searches, so they run on a
// worker thread over a snapshot of the table taken here on the main thread (unless their quick
// first test already answers, which is the common case and needs no search). The worker writes its
// answer into a box and posts the step that acts on it; the queue's lock orders the write before
// the step reads the box. The step is bound to the deal on the main thread before the worker
// starts, so an answer that arrives after a reset does nothing. And an answer is taken up no
// sooner than the frame after the one that asked for it: a worker started by a tap, before the
// frame's queue runs, could otherwise answer within that same frame or the next one as the
// threads happen to run, and a seeded run would not replay.
#include <memory>

#include "cards/eating_rules.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "presentation/list_card_view.h"
#include "table/game_controller.h"

namespace phom {

namespace {

constexpr float kHandSpacing = 0.6f;
constexpr float kDiscardSpacing = 0.5f;
constexpr double kStraightenSeconds = 0.2;

}  // namespace

void GameController::OnEndDistributeCards() {
  SetTextSoBai();
  for (int seat = 1; seat < kSeatCount; ++seat) {
    gameModel->listPlayer[seat]->SortList(PlayerModel::kRowHold);
  }
  if (PlayerView* human = playerViews[0]; human != nullptr && human->listHold != nullptr) {
    human->listHold->SortCenterDelay(kHandSpacing);
  }
  for (CardView* view : arrCardViews) {
    engine().tweens().Rotate(view->gameObject(), {0, 0, 0}, gameModel->Paced(kStraightenSeconds));
  }
  MainPlayer().SetFlipListHold();
  ui().ShowControl(TableControl::kXep, true);
  Follow(NextTurnStep(TurnStep::kDealing, {}), gameModel->GetCurrentPlayer());
  gameModel->gameState = GameModel::GameState::START;
  dataModel->SaveGameModel();
}

engine::Routine GameController::BatDauLuotDauTienAfter() {
  co_await engine::WaitSeconds{gameModel->Paced(kPauseSeconds)};
  BatDauLuotDauTien();
}

void GameController::BatDauLuotDauTien() {
  if (PlayerView* human = playerViews[0]; human != nullptr && human->listHold != nullptr) {
    for (CardView* view : human->listHold->listCardViews) view->SetCanClick(true);
  }
  // Every seat's dealt hand, from the host round the table; a seat is examined for both kinds of
  // instant win before the next one.
  for (int i = 0; i < kSeatCount; ++i) {
    PlayerModel& seat = *gameModel->listPlayer[ConvertTurn(i + gameModel->host)];
    if (KiemTraUKhan(seat) || KiemTraU(seat)) {
      Follow(NextTurnStep(TurnStep::kFirstTurn, {.won = true}), seat);
      return;
    }
  }
  gameModel->gameState = GameModel::GameState::PLAYING;
  dataModel->SaveGameState();
  Follow(NextTurnStep(TurnStep::kFirstTurn, {}), gameModel->GetCurrentPlayer());
}

engine::Routine GameController::BatDauLuotAfter() {
  gameModel->turnState = GameModel::TurnState::BOCHOACAN;
  dataModel->SaveTurnState();
  co_await engine::WaitSeconds{gameModel->Paced(kPauseSeconds)};
  BatDauLuot();
}

void GameController::BatDauLuot() {
  auto step = [this](bool can_eat) {
    PlayerModel& seat = gameModel->GetCurrentPlayer();
    if (seat.index == 0) {
      OfferBocHoacAn(can_eat);
    } else if (can_eat && Searching()) {
      SearchingTake(seat);
    } else if (can_eat) {
      // At the medium level a computer seat eats whenever the rules allow it; its strategy is
      // not asked.
      seat.An();
    } else {
      seat.Boc();
    }
  };
  const CardList& previous_out = gameModel->GetPreviousPlayer().list_out;
  if (!CouldEatCard(gameModel->GetCurrentPlayer(),
                    previous_out.empty() ? nullptr : previous_out.back())) {
    // Nothing to search for: the answer (no eating) is taken up when a worker's would be.
    Post(NotThisFrame(false, std::move(step)));
    return;
  }
  gameModel->workers().Run(
      [this, step = NotThisFrame(false, std::move(step)), table = gameModel->Snapshot()]() mutable {
        step.answer = CheckCanEat(table);
        Post(std::move(step));
      });
}

std::int64_t GameController::FrameNow() const { return engine().time().frameCount; }

bool GameController::CheckCanEat(const TableState& table) {
  const Seat& seat = table.CurrentPlayer();
  const CardList& previous_out = table.PreviousPlayer(seat).list_out;
  return CanEatCard(seat, previous_out.empty() ? nullptr : previous_out.back());
}

void GameController::OnEndBocHoacAn() {
  PlayerModel& seat = gameModel->GetCurrentPlayer();
  if (seat.index == 0) {
    ui().ShowControl(TableControl::kDanh, true);
    ui().SetEnableBtnGetCardFromBoard(false);
    ui().SetEnableBtnEat(false);
  }
  if (gameModel->turnState == GameModel::TurnState::BOCHOACAN) {
    // The take's lists are saved in this frame, but the turn moves on only once the win check
    // has answered, frames later. Storing the discard step now (which a resumed deal enters
    // through the check after the take again) keeps a game closed in between from taking a
    // second card.
    dataModel->SaveTurnState(GameModel::TurnState::DANH);
  }
  auto step = [this, &seat](UOutcome& outcome) {
    const bool won = outcome.kind != LoaiU::NONE;
    if (won) ApplyU(seat, std::move(outcome));
    Follow(NextTurnStep(TurnStep::kTakeCheck, {.won = won, .computer = seat.index != 0}), seat);
  };
  UCheck check = UCheckOf(seat);
  if (std::optional<UOutcome> answer = KiemTraUWithoutSearch(check)) {
    Post(NotThisFrame(std::move(*answer), std::move(step)));
    return;
  }
  gameModel->workers().Run(
      [this, step = NotThisFrame(UOutcome{}, std::move(step)), check = std::move(check)]() mutable {
        step.answer = phom::KiemTraU(check);
        Post(std::move(step));
      });
}

engine::Routine GameController::DanhAfter(PlayerModel& player) {
  co_await engine::WaitSeconds{gameModel->Paced(kPauseSeconds)};
  if (Searching()) {
    SearchingDiscard(player);
  } else {
    player.AIDanh();
  }
}

void GameController::OnEndDanh() {
  if (IsMainPlayerTurn()) {
    currentChooseCard = nullptr;
    if (imgArrowGuide != nullptr) imgArrowGuide->SetActive(false);
    ui().ShowControl(TableControl::kDanh, false);
  }
  Follow(NextTurnStep(TurnStep::kDiscard, {.rowFull = IsHaBai()}), gameModel->GetCurrentPlayer());
}

bool GameController::IsHaBai() const { return gameModel->GetCurrentPlayer().list_out.size() == 4; }

void GameController::SetHaBai() {
  gameModel->turnState = GameModel::TurnState::HA;
  dataModel->SaveTurnState();
  PlayerModel& seat = gameModel->GetCurrentPlayer();
  if (seat.index != 0) {
    if (Searching()) {
      SearchingLayDown(seat);
    } else {
      seat.AIHaBai();
    }
    return;
  }
  canDownCards_ = true;
  dataModel->SaveCanDownCards();
  ui().SetEnableBtnDownCard(true);
  listChooseCard.clear();
  if (std::optional<PhomModel> best = TimPhomToiUu(seat.list_hold, seat.list_eat)) {
    listChooseCard = best->GetAllCards();
    for (const CardModel* card : listChooseCard) card->SetChooseCard(true);
  }
  Await(HumanStep::kHa);
}

void GameController::OnEndHaBai() {
  switch (gameModel->gameState) {
    case GameModel::GameState::PLAYING:
      break;
    case GameModel::GameState::PAUSED:
      // The turn is not over: it goes on once the game is resumed.
      StartRoutine(OnEndHaBaiAfterPause());
      return;
    default:
      // OVER: this was the lay-down of a win check, which has ended the deal.
      return;
  }
  PlayerModel& seat = gameModel->GetCurrentPlayer();
  if (seat.index == 0) {
    CloseDownCardsSelection();
    ui().SetEnableBtnDownCard(false);
  }
  const bool may_send =
      gameModel->isGuiBai && !seat.phom.list_phom.empty() && !seat.list_hold.empty();
  if (may_send && seat.index == 0) canDownCards_ = true;
  Follow(NextTurnStep(TurnStep::kLayDown, {.maySend = may_send}), seat);
}

engine::Routine GameController::OnEndHaBaiAfterPause() {
  co_await engine::WaitUntil{
      [this] { return gameModel->gameState != GameModel::GameState::PAUSED; }};
  OnEndHaBai();
}

void GameController::CloseDownCardsSelection() {
  listChooseCard.clear();
  for (const CardModel* card : MainPlayer().list_hold) card->SetMoveDown();
  canDownCards_ = false;
  dataModel->SaveCanDownCards();
}

void GameController::SetGuiBai() {
  gameModel->turnState = GameModel::TurnState::GUI;
  dataModel->SaveTurnState();
  PlayerModel& seat = gameModel->GetCurrentPlayer();
  if (seat.index != 0) {
    if (Searching()) {
      SearchingSend(seat);
    } else {
      seat.AIGuiBai();
    }
    return;
  }
  canDownCards_ = true;
  dataModel->SaveCanDownCards();
  Await(HumanStep::kGui);
  // The player sees at once when no card of the hand fits a meld on the table: only the skip
  // of the send step has something to do.
  ui().SetControlUsable(TableControl::kGui, !PressRefusal(TableControl::kGui));
  ui().SetEnableBtnGiveCard(true);
}

void GameController::KetThucLuot() {
  Follow(NextTurnStep(TurnStep::kTurnEnd, {.deckEmpty = CheckEndGame()}),
         gameModel->GetCurrentPlayer());
}

void GameController::NextTurn() {
  gameModel->currentTurn = ConvertTurn(gameModel->currentTurn + 1);
  dataModel->SaveCurrentTurn();
  Follow(NextTurnStep(TurnStep::kNextSeat, {}), gameModel->GetCurrentPlayer());
}

// The steps that pause do so in their routines (BatDauLuotDauTienAfter, BatDauLuotAfter,
// DanhAfter, EndGameAfter), each of which stores its step before it waits, so that a game closed
// during the pause resumes at that step.
void GameController::Follow(TurnMove move, PlayerModel& seat) {
  switch (move.next) {
    case TurnStep::kFirstTurn:
      StartRoutine(BatDauLuotDauTienAfter());
      return;
    case TurnStep::kTake:
      StartRoutine(BatDauLuotAfter());
      return;
    case TurnStep::kTakeCheck:
      OnEndBocHoacAn();
      return;
    case TurnStep::kDiscard:
      gameModel->turnState = GameModel::TurnState::DANH;
      dataModel->SaveTurnState();
      if (move.pause) {
        StartRoutine(DanhAfter(seat));
      } else {
        Await(HumanStep::kDanh);
      }
      return;
    case TurnStep::kLayDown:
      SetHaBai();
      return;
    case TurnStep::kSend:
      SetGuiBai();
      return;
    case TurnStep::kLayCheck:
      KiemTraUSauKhiHaHoacGui();
      return;
    case TurnStep::kTurnEnd:
      KetThucLuot();
      return;
    case TurnStep::kNextSeat:
      NextTurn();
      return;
    case TurnStep::kWin:
      SetEndGame(&seat);
      return;
    case TurnStep::kDeckEnd:
      StartRoutine(EndGameAfter());
      return;
    case TurnStep::kDealing:
      return;  // the next deal starts when the player asks for it
  }
}

void GameController::SortList(PlayerView& playerView, int index_list) {
  ListCardView* row = playerView.GetListByIndex(index_list);
  if (row == nullptr) return;
  const int seat = playerView.index;
  switch (index_list) {
    case PlayerModel::kRowHold:
      if (seat == 0) {
        row->SortCenter(kHandSpacing);
      } else {
        row->MoveToParent();
      }
      return;
    case PlayerModel::kRowOut:
      if (seat == 0 || seat == 1) {
        row->SortRight(kDiscardSpacing);
      } else {
        row->SortLeft(kDiscardSpacing);
      }
      return;
    case PlayerModel::kRowEat:
      if (seat == 1) {
        row->SortRight(kDiscardSpacing);
      } else if (seat != 0) {
        row->SortLeft(kDiscardSpacing);
      }
      return;
    default:
      return;
  }
}

}  // namespace phom
