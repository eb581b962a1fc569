// Win detection on the live seats and the end of a deal: the payments, the badges, the chip-change
// labels, the records and the calls into the services facade.
//
// The payments are the ledger entries of cards/payments.h (a win by u, or the places at the deck's
// end), applied in order: a payer whose balance is held at its lower limit
// (match/player_records.h) pays only what it can, and the winner collects what was paid.
#include <cassert>
#include <string>

#include "cards/payments.h"
#include "engine/engine.h"
#include "engine/text_label.h"
#include "engine/tween.h"
#include "match/player_records.h"
#include "presentation/game_setting.h"
#include "presentation/screen_fitting.h"
#include "presentation/sound_controller.h"
#include "presentation/view_utilities.h"
#include "save/statistics.h"
#include "services/vela_sdk.h"
#include "table/game_controller.h"

namespace phom {

namespace {

// The badge of a seat that laid no meld (móm), after the four places.
constexpr int kRankMom = 5;
constexpr float kLabelRise = 2.0f;
constexpr double kLabelRiseSeconds = 1.2;
constexpr double kLabelSeconds = 1.5;
// Half the box of a long change ("+1000") in the label's font.
constexpr engine::Vector2 kLabelHalfSize{1.1f, 0.4f};

}  // namespace

UCheck GameController::UCheckOf(const PlayerModel& player) const {
  return {static_cast<const Seat&>(player), player.phom.GetTongBai(), player.cardVuaLay,
          gameModel->turnState == GameModel::TurnState::BOCHOACAN,
          gameModel->gameState == GameModel::GameState::START};
}

bool GameController::KiemTraUKhan(PlayerModel& player) {
  if (!phom::KiemTraUKhan(player.list_hold)) return false;
  for (const CardModel* card : player.list_hold) card->SetVisible(true);
  if (PlayerView* view = playerViews[static_cast<std::size_t>(player.index)]) view->XoeBai();
  loaiU = LoaiU::UKHAN;
  return true;
}

bool GameController::KiemTraU(PlayerModel& player) {
  UOutcome outcome = phom::KiemTraU(UCheckOf(player));
  if (outcome.kind == LoaiU::NONE) return false;
  ApplyU(player, std::move(outcome));
  return true;
}

void GameController::ApplyU(PlayerModel& player, UOutcome outcome) {
  if (outcome.lay) {
    player.HaBai(outcome.lay);
    for (const CardModel* card : player.list_hold) card->SetVisible(true);
  }
  loaiU = outcome.kind;
  gameModel->gameState = GameModel::GameState::OVER;
}

void GameController::KiemTraUSauKhiHaHoacGui() {
  PlayerModel& seat = gameModel->GetCurrentPlayer();
  Follow(NextTurnStep(TurnStep::kLayCheck, {.won = KiemTraU(seat)}), seat);
}

void GameController::OnEndGuiBai() {
  if (IsMainPlayerTurn()) {
    CloseDownCardsSelection();
    ui().SetEnableBtnGiveCard(false);
  }
  Follow(NextTurnStep(TurnStep::kSend, {}), gameModel->GetCurrentPlayer());
}

engine::Routine GameController::EndGameAfter() {
  co_await engine::WaitSeconds{gameModel->Paced(kPauseSeconds)};
  DownAllCards();
  SetEndGame(nullptr);
}

void GameController::DownAllCards() {
  PlaySound(SoundController::Clip::kDownCards);
  for (const auto& seat : gameModel->listPlayer) {
    for (const CardModel* card : seat->list_hold) card->SetVisible(true);
  }
  for (PlayerView* view : playerViews) {
    if (view != nullptr) view->XoeBai();
  }
}

// The end of a deal reaches the store in one frame: the winning melds, the game state, the
// payments and the records are all posted here (the records too, rather than written at once).
// A game closed before that frame resumes the deal, which ends again; one closed after finds it
// over, paid and counted once.
void GameController::SetEndGame(PlayerModel* player) {
  gameModel->gameState = GameModel::GameState::OVER;
  dataModel->SaveGameState();
  Await(HumanStep::kNone);
  if (player != nullptr) {
    player_win = player;
    StartRoutine(SetAnTrang(*player));
  } else {
    SetRank();
  }
  RecordEnd(player != nullptr ? loaiU : LoaiU::NONE, player);
  if (player == nullptr && player_win->index != 0) {
    PlaySound(SoundController::Clip::kLose);
  } else {
    StartRoutine(ui().FireWork());
    PlaySound(SoundController::Clip::kWin);
  }
  engine::Preferences& prefs = engine().prefs();
  prefs.SetInt("FirstTurn", player_win->index);
  ResetButton();
  SetEnableButtonReplay();
  UpdateKetQua(player != nullptr ? loaiU : LoaiU::NONE);
  if (VelaSDK* services = VelaSDK::Of(scene())) {
    // The balance after this deal's payments: its write to the store runs a frame later.
    services->ReportScore("HighScore", gameModel->GetMainPlayer().score);
  }
  StartRoutine(ShowFullScreenAfter());
  if (cbEndGame) cbEndGame(*player_win, player != nullptr ? loaiU : LoaiU::NONE);
}

void GameController::RecordEnd(LoaiU kind, const PlayerModel* winner) {
  DealEvent end{.kind = DealEventKind::kEnd, .end = kind, .winner = winner ? winner->index : -1};
  for (const auto& seat : gameModel->listPlayer) {
    const auto i = static_cast<std::size_t>(seat->index);
    end.chips[i] = seat->score;
    for (const CardModel* card : seat->list_hold) end.points[i] += card->number;
  }
  gameModel->Record(std::move(end));
}

engine::Routine GameController::SetAnTrang(PlayerModel& player) {
  // The payments are made at once, so that they are stored with the end of the deal; the badges
  // still show a frame later.
  const int previous_discards =
      static_cast<int>(gameModel->GetPreviousPlayer(player).list_out.size());
  const PlayerModel* den_lang = nullptr;
  for (const Payment& payment : WinPayments(player.index, loaiU, player.so_quan_an_duoc,
                                            previous_discards, gameModel->scoreBet)) {
    assert(payment.to == player.index && payment.amount > 0);
    gameModel->sumScoreWin += gameModel->Charge(payment);
    if (payment.reason == PaymentReason::kTable) {
      den_lang = gameModel->listPlayer[static_cast<std::size_t>(payment.from)].get();
    }
  }
  player.ChangeScore(gameModel->sumScoreWin);
  co_await engine::WaitSeconds{0};
  const GameSetting* setting = context_.setting;
  if (den_lang != nullptr && setting != nullptr) {
    SetRankView(*playerViews[static_cast<std::size_t>(den_lang->index)], setting->sprDenLang);
  }
  SetRankViewForPlayer(player, 0, true);
}

void GameController::SetRank() {
  const std::array<PlayerModel*, kSeatCount> standings = gameModel->ListScore();
  std::array<int, kSeatCount> order{};
  std::array<int, kSeatCount> cards_in_hand{};
  for (int rank = 0; rank < kSeatCount; ++rank) {
    PlayerModel& seat = *standings[static_cast<std::size_t>(rank)];
    const bool mom = static_cast<int>(seat.list_hold.size()) >= kCardsWithoutMeld;
    SetRankViewForPlayer(seat, mom ? kRankMom : rank, false);
    order[static_cast<std::size_t>(rank)] = seat.index;
    cards_in_hand[static_cast<std::size_t>(seat.index)] = static_cast<int>(seat.list_hold.size());
  }
  for (const Payment& payment : PlacePayments(order, cards_in_hand, gameModel->scoreBet)) {
    assert(payment.to == order[0] && payment.from != payment.to && payment.amount > 0);
    gameModel->sumScoreWin += gameModel->Charge(payment);
  }
  standings[0]->ChangeScore(gameModel->sumScoreWin);
  player_win = standings[0];
}

void GameController::SetRankViewForPlayer(const PlayerModel& player_model, int rank,
                                          bool is_an_trang) {
  const GameSetting* setting = context_.setting;
  PlayerView* view = playerViews[static_cast<std::size_t>(player_model.index)];
  if (setting == nullptr || view == nullptr) return;
  const std::vector<engine::Sprite>& sprites = is_an_trang ? setting->sprWinU : setting->sprRank;
  const int index = is_an_trang ? static_cast<int>(loaiU) : rank;
  if (!is_an_trang && rank == kRankMom) {
    SetRankView(*view, setting->sprMom);
  } else if (index >= 0 && index < static_cast<int>(sprites.size())) {
    SetRankView(*view, sprites[static_cast<std::size_t>(index)]);
  }
}

void GameController::SetRankView(const PlayerView& playerView,
                                 const engine::Sprite& textureKetQua) {
  engine::GameObject* anchor = listRank[static_cast<std::size_t>(playerView.index)];
  if (anchor == nullptr) return;
  const engine::Vector3 at = anchor->position();
  engine::GameObject& effect = scene().Instantiate(fireWorkRank, at);
  engine::GameObject& badge = scene().Instantiate(reportPrefab, at);
  if (auto* renderer = badge.GetComponent<engine::SpriteRenderer>()) {
    renderer->SetSprite(textureKetQua);
  }
  listQuanLyRank.push_back(effect.ref());
  listQuanLyRank.push_back(badge.ref());
}

void GameController::OnChangeScore(const PlayerView& playerView, int score) {
  ui().UpdateScoreBoard();
  engine::GameObject* anchor = listChangeScore[static_cast<std::size_t>(playerView.index)];
  if (anchor == nullptr) return;
  Utilities::DeleteChild(*anchor);
  // It rises to its place with all of it on screen: the bottom seat's place is too near the
  // bottom edge to rise from below it.
  const engine::Camera& camera = engine().camera();
  const engine::Vector3 at = KeepInView(camera, anchor->position(), kLabelHalfSize);
  engine::GameObject& label = scene().Instantiate(
      textMeshPrefab, KeepInView(camera, {at.x, at.y - kLabelRise, at.z}, kLabelHalfSize));
  engine().tweens().Move(label, at, kLabelRiseSeconds);
  auto* text = label.GetComponent<engine::TextLabel>();
  if (text != nullptr) {
    const GameSetting* setting = context_.setting;
    const std::size_t colour = score < 0 ? 0 : 1;
    if (setting != nullptr && colour < setting->colorChangeScore.size()) {
      text->SetColor(setting->colorChangeScore[colour]);
    }
    // A change of nothing still shows, as a gain. (Appended: GCC 12 at -O3 falsely warns where a
    // literal is prepended to a temporary string, GCC bug 105329.)
    text->SetText(std::string(score >= 0 ? "+" : "").append(std::to_string(score)));
  }
  label.SetParent(anchor, true);
  scene().Destroy(label, kLabelSeconds);
}

void GameController::UpdateKetQua(LoaiU wonBy) {
  Post([this, won = player_win->index == 0,
        deal = statistics::HumanDeal(*gameModel, player_win->index, wonBy)] {
    engine::Preferences& prefs = engine().prefs();
    engine::Log& log = engine().log();
    prefs.SetInt("SoTran", records::CountOne(records::ReadCounter(prefs, "SoTran", &log)));
    if (won) {
      prefs.SetInt("SoTranThang",
                   records::CountOne(records::ReadCounter(prefs, "SoTranThang", &log)));
    }
    statistics::Record(prefs, deal, &log);
  });
}

void GameController::SetEnableButtonReplay() { ui().SetEnableBtnNewGame(true); }

engine::Routine GameController::ShowFullScreenAfter() {
  co_await engine::WaitSeconds{kPauseSeconds};
  if (VelaSDK* services = VelaSDK::Of(scene())) services->ShowFullScreen();
}

}  // namespace phom
