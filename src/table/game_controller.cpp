// Start-up, the set-up and reset of a deal, the binding of the model to the views, and what the
// match model asks of the table.
#include "table/game_controller.h"

#include <utility>

#include "engine/engine.h"
#include "engine/text_label.h"
#include "engine/tween.h"
#include "presentation/dealer_controller.h"
#include "presentation/game_setting.h"
#include "presentation/sound_controller.h"
#include "services/vela_sdk.h"
#include "table/main_thread_queue.h"

namespace phom {

namespace {

SoundController::Clip SoundOf(MatchClip clip) {
  switch (clip) {
    case MatchClip::kGetCardFromBoard:
      return SoundController::Clip::kGetCardFromBoard;
    case MatchClip::kPlayCard:
      return SoundController::Clip::kPlayCard;
    case MatchClip::kEatCards:
      return SoundController::Clip::kEatCards;
    case MatchClip::kDownCards:
      return SoundController::Clip::kDownCards;
  }
  return SoundController::Clip::kPlayCard;
}

}  // namespace

void GameController::Awake() { queue_ = &MainThreadQueue::Of(scene()); }

void GameController::OnDestroy() {
  ui().AttachTable(nullptr, nullptr, {});
  if (slot_ != nullptr) *slot_ = {nullptr, true};
  // The model waits for its workers, which may still be posting through this controller.
  dataModel.reset();
  gameModel.reset();
}

void GameController::Start() {
  sotran = 0;
  listChooseCard.clear();
  listQuanLyRank.clear();
  listQuanLyArrow.clear();
  engine::Engine& host = engine();
  gameModel = std::make_unique<GameModel>(
      *this, MatchPlatform{host.random(), host.prefs(), host.workers(), &host.log()});
  dataModel = std::make_unique<DataModel>(*gameModel, host.log(), canDownCards_);
  is_Sorting = false;
  for (std::size_t k = 0; k < arrCardViews.size(); ++k) {
    arrCardViews[k] = scene().Instantiate(cardPrefab, {}).GetComponent<CardView>();
    arrCardViews[k]->Bind(canDownCards_, context_.setting);
    BindView(k);
  }
  for (CardModel* card : gameModel->boardModel.listCard) BindCard(*card);
  for (std::size_t i = 0; i < playerViews.size(); ++i) {
    playerViews[i] = listPlayer[i] != nullptr ? listPlayer[i]->GetComponent<PlayerView>() : nullptr;
  }
  // Chip-change labels draw over the cards.
  textMeshPrefab.build = [build = std::move(textMeshPrefab.build),
                          order = chipChangeOrder](engine::GameObject& label) {
    if (build) build(label);
    if (auto* text = label.GetComponent<engine::TextLabel>()) text->SetSortingOrder(order);
  };
  ui().AttachTable(this, playerViews[0] != nullptr ? playerViews[0]->listHold : nullptr,
                   [this](std::function<void()> action) { PostForDeal(std::move(action)); });
  if (context_.sounds != nullptr) {
    context_.sounds->SetPostToMainThread(
        [this](std::function<void()> action) { PostForDeal(std::move(action)); });
  }
}

void GameController::NewGame(bool is_resume) {
  if (gameModel == nullptr) return;
  ResetGame();
  ResetButton();
  InitGame(is_resume);
  ui().UpdateScoreBoard();
  ++sotran;
  if (VelaSDK* services = VelaSDK::Of(scene())) services->TrackLevelCompleted(sotran);
}

void GameController::ResetGame() {
  // Retires the deal first: whatever it still has posted, or has a worker computing, is dropped.
  gameModel->Clear();
  currentChooseCard = nullptr;
  listChooseCard.clear();
  loaiU = LoaiU::NONE;
  player_win = nullptr;
  Await(HumanStep::kNone);
  EndHintThinking();
  lastHint_.reset();
  canEatOffered_ = false;
  if (imgArrowGuide != nullptr) imgArrowGuide->SetActive(false);
  for (CardView* view : arrCardViews) view->Reset();
  for (PlayerView* view : playerViews) {
    if (view != nullptr) view->Clear();
  }
  ResetButton();
  ResetListQuanLy(listQuanLyRank);
  ResetListQuanLy(listQuanLyArrow);
  StopAllRoutines();
}

void GameController::ResetButton() {
  for (TableControl control :
       {TableControl::kDanh, TableControl::kEat, TableControl::kBoc, TableControl::kGui,
        TableControl::kHa, TableControl::kXep, TableControl::kHint}) {
    ui().ShowControl(control, false);
  }
  ui().SetEnableBtnNewGame(false);
  CancelInvoke();
}

void GameController::ResetListQuanLy(std::vector<engine::ObjectRef>& list) {
  for (const engine::ObjectRef& ref : list) {
    if (engine::GameObject* object = ref.get()) scene().Destroy(*object);
  }
  list.clear();
}

void GameController::InitGame(bool is_resume) {
  gameModel->Clear();
  gameModel->gameState = GameModel::GameState::START;
  // A saved deal that cannot be resumed (ended, damaged or missing) gives way to a fresh one.
  if (is_resume && !dataModel->IsResume()) is_resume = false;
  if (is_resume) {
    dataModel->LoadListCardOnTable();
  } else {
    if (nextDeck_) gameModel->listCardOnTable = *std::exchange(nextDeck_, std::nullopt);
    dataModel->Reset();
    dataModel->SaveListCardOnTable();
    gameModel->difficulty = nextDifficulty_;
    dataModel->SaveDifficulty();
  }
  gameModel->RegisterEndDistributeCards([this] { OnEndDistributeCards(); });
  for (const auto& seat : gameModel->listPlayer) BindSeat(*seat);
  const engine::Vector3 deck = Deck != nullptr ? Deck->position() : engine::Vector3{};
  const CardList& cards = gameModel->listCardOnTable;
  for (std::size_t k = 0; k < cards.size() && k < arrCardViews.size(); ++k) {
    arrCardViews[k]->gameObject().SetPosition(deck);
    const auto board = static_cast<std::size_t>(cards[k]->boardIndex);
    viewOfCard_[board] = arrCardViews[k];
    viewIndexOfCard_[board] = static_cast<std::uint8_t>(k);
    cardOfView_[k] = cards[k];
  }
  for (const CardModel* card : cards) card->SetName();
  if (!is_resume) {
    StartRoutine(gameModel->DistributeCardsTest());
    return;
  }
  if (!dataModel->LoadData()) {
    InitGame(false);
    return;
  }
  ui().ShowControl(TableControl::kXep, true);
  SetTextSoBai();
  ContinueResumedDeal();
}

void GameController::ContinueResumedDeal() {
  using GameState = GameModel::GameState;
  using TurnState = GameModel::TurnState;
  // No step of the turn stored: the host had not reached its first discard step, and the
  // instant-win check of the dealt hands may not have answered (stores of older versions could
  // hold "paused" where the deal was only dealt). The first turn runs again: on the hands as
  // dealt the check answers as it did, and the host then goes to its discard step.
  if (gameModel->gameState == GameState::START || gameModel->turnState == TurnState::NONE) {
    gameModel->gameState = GameState::START;
    BatDauLuotDauTien();
    return;
  }
  // A deal saved while paused resumes playing: the pause belonged to the closed app.
  gameModel->gameState = GameState::PLAYING;
  switch (gameModel->turnState) {
    case TurnState::BOCHOACAN:
      BatDauLuot();
      return;
    case TurnState::HA:
      OnEndDanh();
      return;
    case TurnState::GUI:
      OnEndHaBai();
      return;
    case TurnState::DANH: {
      // The step is stored from the moment the seat took its card, which may be before the win
      // check after the take answered: the check runs again as right after the take. Only the
      // host's opening discard step holds no card taken this deal.
      const PlayerModel& seat = gameModel->GetCurrentPlayer();
      if (seat.cardVuaLay != nullptr && Contains(seat.list_hold, seat.cardVuaLay)) {
        gameModel->turnState = TurnState::BOCHOACAN;
      }
      OnEndBocHoacAn();
      return;
    }
    case TurnState::NONE:
      break;  // as dealt, above
  }
}

void GameController::BindSeat(PlayerModel& seat) {
  PlayerView* view = playerViews[static_cast<std::size_t>(seat.index)];
  const int index = seat.index;
  seat.RegisterSetUnChildToSort([this, index](int index_list) { ReleaseRow(index, index_list); });
  seat.RegisterSortList([this, index](int index_list) { LayOutRow(index, index_list); });
  seat.RegisterEndBocHoacAn(
      [this] { Follow(NextTurnStep(TurnStep::kTake, {}), gameModel->GetCurrentPlayer()); });
  // A discard's and a lay-down's lists are saved in the next frame, but the step after them is
  // entered, and its turn state stored, only a frame later. The turn state that resumes "after
  // a discard" (HA) or "after laying down" (GUI) is stored with the lists, so a game closed in
  // between does not discard or lay down twice.
  seat.RegisterEndDanh([this] {
    dataModel->SaveTurnState(GameModel::TurnState::HA);
    PostForDeal([this] { OnEndDanh(); });
  });
  seat.RegisterEndHaBai([this] {
    dataModel->SaveTurnState(GameModel::TurnState::GUI);
    PostForDeal([this] { OnEndHaBai(); });
  });
  seat.RegisterEndGuiBai([this] { PostForDeal([this] { OnEndGuiBai(); }); });
  seat.RegisterChangeScore([this, view](int score) {
    PostForDeal([this, view, score] {
      if (view != nullptr) OnChangeScore(*view, score);
    });
  });
}

void GameController::BindCard(CardModel& card) {
  // Bound once for the match: each event finds the sprite the deal in progress gave the card.
  const CardModel* model = &card;
  card.RegisterOnSetParent([this, model](int index_player, int index_list) {
    AddToRow(*model, index_player, index_list);
  });
  card.RegisterSetVisible([this, model](bool is_visible) {
    PostToSprite(*model, [model, is_visible](CardView& s) { s.SetVisible(is_visible, *model); });
  });
  card.RegisterSetFlip([this, model](int index) {
    PostToSprite(*model, [model, index](CardView& s) { s.SetFlip(*model, index); });
  });
  card.RegisterSetFirstDistribute(
      [this, model] { PostToSprite(*model, [](CardView& s) { s.SetFirstDistribute(); }); });
  card.RegisterSetShadow([this, model](int level) {
    PostToSprite(*model, [level](CardView& s) { s.SetShadow(level); });
  });
  card.RegisterChooseCard(
      [this, model](bool) { PostToSprite(*model, [](CardView& s) { s.MoveCardUpOnly(); }); });
  card.RegisterSetCanClick([this, model](bool can_click) {
    PostToSprite(*model, [can_click](CardView& s) { s.SetCanClick(can_click); });
  });
  card.RegisterMoveDown(
      [this, model] { PostToSprite(*model, [](CardView& s) { s.SetMoveDown(); }); });
  card.RegisterSetName([this, model] {
    if (CardView* sprite = DealtView(*model)) sprite->SetName(*model);
  });
  card.RegisterCanBocHoacAn([this, model](int type) {
    DealerController* dealer = Deck != nullptr ? Deck->GetComponent<DealerController>() : nullptr;
    if (type == 0) {
      if (Deck != nullptr) CreateArrowAt(*Deck);
      if (dealer != nullptr) dealer->can_boc = true;
      return;
    }
    CardView* sprite = DealtView(*model);
    if (sprite == nullptr) return;
    sprite->SetCanBocHoacAn(type);
    if (type == 1) {
      CreateArrowAt(sprite->gameObject());
    } else if (dealer != nullptr) {
      dealer->can_boc = false;
    }
  });
}

void GameController::BindView(std::size_t k) {
  CardView* sprite = arrCardViews[k];
  sprite->RegisterChooseCard([this, sprite, k](bool is_choose, bool is_down_cards) {
    CardModel* card = cardOfView_[k];
    if (card == nullptr) return;
    PostForDeal([this, card, sprite, is_choose, is_down_cards] {
      OnChooseCard(*card, *sprite, is_choose, is_down_cards);
    });
  });
  sprite->RegisterOnClickBoc([this] { ui().onClickBoc(); });
  sprite->RegisterOnClickAn([this] { ui().onClickAn(); });
}

CardView* GameController::DealtView(const CardModel& card) const {
  return viewOfCard_[static_cast<std::size_t>(card.boardIndex)];
}

CardView& GameController::ViewOf(const CardModel& card) const { return *DealtView(card); }

int GameController::CardsOnTable() const {
  return gameModel != nullptr ? static_cast<int>(gameModel->listCardOnTable.size()) : 0;
}

std::optional<std::array<int, 4>> GameController::Scores() const {
  if (gameModel == nullptr) return std::nullopt;
  std::array<int, 4> scores{};
  for (int i = 0; i < kSeatCount; ++i)
    scores[static_cast<std::size_t>(i)] = gameModel->listPlayer[i]->score;
  return scores;
}

void GameController::Post(engine::Task action) {
  // Any thread. The ticket is made from `life_`, which lives as long as any worker.
  queue_->PostInFrame(std::move(action), life_);
}

void GameController::StartRoutine(engine::Routine routine) {
  engine::Component::StartRoutine(std::move(routine));
}

void GameController::PostToQueue(MainThreadQueue::Action&& action,
                                 MainThreadQueue::Ticket&& ticket) {
  queue_->PostInFrame(std::move(action), std::move(ticket));
}

void GameController::PlayClip(MatchClip clip) { PlaySound(SoundOf(clip)); }

void GameController::PlaySound(SoundController::Clip clip) {
  if (context_.sounds != nullptr) context_.sounds->PostPlay(clip);
}

void GameController::SetTextSoBai() { ui().SetTextSoBai(); }

void GameController::Pause() {
  if (gameModel != nullptr) gameModel->Pause();
}

void GameController::Resume() {
  if (gameModel != nullptr) gameModel->Resume();
}

void GameController::SetGuiBai(bool isGuiBai) {
  if (gameModel != nullptr) gameModel->isGuiBai = isGuiBai;
}

void GameController::ShowEffectHaPhom(int seat) {
  if (PlayerView* view = playerViews[static_cast<std::size_t>(seat)]) view->ShowEffectHaPhom();
}

}  // namespace phom
