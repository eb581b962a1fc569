#include "presentation/ui_controller.h"

#include <string>

#include "engine/engine.h"
#include "presentation/card_view.h"
#include "presentation/game_setting.h"
#include "presentation/list_card_view.h"
#include "presentation/sound_controller.h"
#include "presentation/view_utilities.h"

namespace phom {

namespace {

constexpr const char* kInvokeNewGame = "InvokeSetEnableBtnNewGame";

void SetIntDefault(engine::Preferences& prefs, const std::string& key, int value) {
  if (!prefs.HasKey(key)) prefs.SetInt(key, value);
}

}  // namespace

void UIController::Start() {
  engine().SetTimeScale(1);
  InitPlayerPref();
  UpdateSettings();
  ScaleCamera(engine().camera(), screen.backGround);
  UpdatePositionResponsive(engine().camera(), screen);
  UpdateScoreBoard();
}

void UIController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIController::Post(std::function<void()> action) {
  if (post_) post_(std::move(action));
}

void UIController::InitPlayerPref() {
  engine::Preferences& prefs = engine().prefs();
  SetIntDefault(prefs, "SoTran", 0);
  SetIntDefault(prefs, "SoTranThang", 0);
  SetIntDefault(prefs, "IsSound", 1);
  SetIntDefault(prefs, "IsGuiBai", 1);
  SetIntDefault(prefs, "TypeCard", 0);
  if (!prefs.HasKey("ListHold0")) prefs.SetString("ListHold0", "");
  SetIntDefault(prefs, "FirstTurn", 0);
  SetIntDefault(prefs, "NewGame", 0);
  for (int seat = 0; seat < 4; ++seat) {
    SetIntDefault(prefs, "ScoreOfPlayer" + std::to_string(seat), kStartingChips);
  }
}

void UIController::UpdateSettings() {
  const engine::Preferences& prefs = engine().prefs();
  if (SoundController::audio != nullptr) {
    SoundController::audio->SetVolume(prefs.GetInt("IsSound") != 0 ? 1.0f : 0.0f);
  }
  if (GameSetting::Instance != nullptr) GameSetting::Instance->isGuiBai = prefs.GetInt("IsGuiBai");
}

void UIController::onClickBoc() {
  if (table_ != nullptr) table_->BocForMainPlayer();
}

void UIController::onClickAn() {
  if (table_ != nullptr) table_->AnForMainPlayer();
}

void UIController::onClickDanh() {
  if (table_ != nullptr) table_->DanhForMainPlayer();
}

void UIController::onClickHa() {
  if (table_ != nullptr) table_->HaBaiForMainPlayer();
}

void UIController::onClickGuiBai() {
  if (table_ != nullptr) table_->GuiBaiForMainPlayer();
}

void UIController::onClickKetThucGuiBai() {
  if (table_ != nullptr) table_->KetThucGuiBaiForMainPlayer();
}

void UIController::onClickXep() {
  if (table_ != nullptr) table_->SortListForMainPlayer();
}

void UIController::onClickGiveCard() {
  SetShown(btnGiveCard, false);
  if (cbGiveCard) cbGiveCard();
}

void UIController::onClickNewGame() {
  if (table_ != nullptr) table_->NewGame(false);
}

void UIController::ClearChooseCardArrow() {
  if (chooseCardArrow != nullptr) Utilities::DeleteChild(*chooseCardArrow);
}

void UIController::onClickSortCardsOfPlayer() {
  ClearChooseCardArrow();
  if (cbSortCardsOfPlayer) cbSortCardsOfPlayer();
}

void UIController::onClickGetCardFromBoard() {
  ClearChooseCardArrow();
  if (cbGetCardFromBoard) cbGetCardFromBoard();
}

void UIController::onClickEatCard() {
  ClearChooseCardArrow();
  if (cbEatCard) cbEatCard();
}

void UIController::onClickOutCard() {
  if (cbClickOutCard) cbClickOutCard();
}

void UIController::onClickNotEat() {
  if (cbNotEat) cbNotEat();
}

void UIController::onClickDownCards() {
  std::vector<CardView*> raised;
  if (listHoldMainPlayer != nullptr) {
    for (CardView* card : listHoldMainPlayer->listCardViews) {
      if (card->gameObject().localPosition().y > 0) raised.push_back(card);
    }
  }
  if (cbDownCards) cbDownCards(std::move(raised));
}

void UIController::SetEnableBtnOut(bool isEnable) {
  ClearChooseCardArrow();
  SetShown(btnOut, isEnable);
}

void UIController::SetEnableBtnEat(bool isEnable) {
  Post([this, isEnable] { SetShown(btnEat, isEnable); });
}

void UIController::SetEnableBtnGetCardFromBoard(bool isEnable) {
  Post([this, isEnable] { SetShown(btnGetCardFromBoard, isEnable); });
}

void UIController::SetEnableBtnNewGame(bool isEnable) {
  if (isEnable) {
    Invoke(kInvokeNewGame, kNewGameDelay, [this] { InvokeSetEnableBtnNewGame(); });
    return;
  }
  // A fade-in asked for at the end of one deal must not show the control during the next.
  CancelInvoke(kInvokeNewGame);
  SetShown(btnNewGame, false);
}

void UIController::InvokeSetEnableBtnNewGame() {
  if (btnNewGame == nullptr) return;
  SetShown(btnNewGame, true);
  if (auto* image = btnNewGame->GetComponent<engine::SpriteRenderer>()) {
    engine::Color color = image->color();
    color.a = 0;
    image->SetColor(color);
    engine().tweens().Fade(*image, 1, kNewGameFade);
  }
}

void UIController::SetTextSoBai() {
  Post([this] {
    if (txtSoBai == nullptr || table_ == nullptr) return;
    const int count = table_->CardsOnTable();
    txtSoBai->SetText(count > 0 ? std::to_string(count) : "");
  });
}

void UIController::UpdateScoreBoard() {
  if (scoreBoard == nullptr || table_ == nullptr) return;
  const std::optional<std::array<int, 4>> scores = table_->Scores();
  if (!scores) return;
  for (int seat = 0; seat < 4 && seat < scoreBoard->childCount(); ++seat) {
    SetEachScoreInBoardByPlayer(*scoreBoard->child(seat), seat,
                                (*scores)[static_cast<std::size_t>(seat)]);
  }
}

void UIController::SetEachScoreInBoardByPlayer(engine::GameObject& row, int seat, int score) {
  if (auto* name = row.GetComponent<engine::TextLabel>()) {
    name->SetText(seat == 0 ? "Bạn" : "Máy " + std::to_string(seat));
  }
  if (row.childCount() == 0) return;
  if (auto* chips = row.child(0)->GetComponent<engine::TextLabel>()) {
    chips->SetText(std::to_string(score));
  }
}

engine::Routine UIController::FireWork() {
  for (int i = 0; i < kFireWorks; ++i) {
    engine::Random& random = engine().random();
    const float x = random.Range(-8.0f, 8.0f);
    const float y = random.Range(-2.0f, 5.0f);
    scene().Instantiate(fireWorkPrefab, {x, y, 0});
    co_await engine::WaitSeconds{random.Range(0.2f, 0.4f)};
  }
}

}  // namespace phom
