/*
 * Turns presses of the menu, settings and in-game controls into panel changes, stored preferences
 * and calls on the attached table, and carries the table's requests back to the widgets. Settings
 * take one path: a handler writes the preference, then UpdateSettings reads them again and pushes
 * the values to images, sound, the shared GameSetting and the table. Panels are shown and hidden
 * by name through the navigation. Scene references, the table and the callbacks may be absent, and
 * the handlers then skip that part. Requests that must follow earlier view updates go through
 * Post; the others act at once.
 */
#include "presentation/ui_controller.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui_widgets.h"
#include "presentation/card_view.h"
#include "presentation/game_setting.h"
#include "presentation/list_card_view.h"
#include "presentation/refusal_toast.h"
#include "presentation/shake.h"
#include "presentation/sound_controller.h"
#include "presentation/view_utilities.h"
#include "services/more_apps/more_apps_controller.h"

namespace phom {

namespace {

// Invoke and CancelInvoke must be given the same name, or a pending fade-in of the replay control
// could not be cancelled.
constexpr const char* kInvokeNewGame = "InvokeSetEnableBtnNewGame";

// Writes only missing keys, so running it at every start keeps what the player has stored.
void SetIntDefault(engine::Preferences& prefs, const std::string& key, int value) {
  if (!prefs.HasKey(key)) prefs.SetInt(key, value);
}

// An index past the end of the list leaves the current picture alone; a negative one is not
// checked, so callers pass 0 or above.
void SetImage(engine::GameObject* control, const std::vector<engine::Sprite>& sprites, int index) {
  if (control == nullptr || index >= static_cast<int>(sprites.size())) return;
  if (auto* image = control->GetComponent<engine::SpriteRenderer>()) {
    image->SetSprite(sprites[static_cast<std::size_t>(index)]);
  }
}

}  // namespace

void UIController::Start() {
  engine::Engine& host = engine();
  host.input().SetMultiTouchEnabled(false);
  host.SetTimeScale(1);
  uiSound_ = engine::FindComponentInScene<engine::UISoundPlayer>(scene());
  // Defaults come before UpdateSettings, which reads several keys without giving a fallback.
  InitPlayerPref();
  UpdateSettings();
  ScaleCamera(host.camera(), screen);
  UpdatePositionResponsive(host.camera(), screen);
  UpdateScoreBoard();
  if (moreApps != nullptr) {
    // The controller gets its screen before it loads, and the screen is a member of this object,
    // which is why OnDestroy has to take the pointer back.
    moreApps->screen = &moreAppsScreen_;
    moreApps->LoadDataMoreApp();
  }
}

void UIController::Update() {
  if (engine().input().backKeyDown()) OnBackKey();
}

void UIController::OnDestroy() {
  // Clears the pointer only while it is still this object's own, so a screen set by another owner
  // in the meantime survives.
  if (moreApps != nullptr && moreApps->screen == &moreAppsScreen_) moreApps->screen = nullptr;
}

// With no post function the action is dropped, not run directly; the posted button updates
// therefore do nothing until a post has been given.
void UIController::Post(std::function<void()> action) {
  if (post_) post_(std::move(action));
}

void UIController::Show(std::string_view name) {
  if (navigation != nullptr) navigation->Show(name);
}

void UIController::Hide(std::string_view name) {
  if (navigation != nullptr) navigation->Hide(name);
}

// Also run by onClickReset, right after all preferences are deleted, to bring back a complete set
// of keys.
void UIController::InitPlayerPref() {
  engine::Preferences& prefs = engine().prefs();
  SetIntDefault(prefs, "SoTran", 0);
  SetIntDefault(prefs, "SoTranThang", 0);
  SetIntDefault(prefs, "IsSound", 1);
  SetIntDefault(prefs, "IsGuiBai", 1);
  SetIntDefault(prefs, "TypeCard", 0);
  SetIntDefault(prefs, "IsBonMau", 0);
  SetIntDefault(prefs, "TocDo", static_cast<int>(Pace::kMedium));
  SetIntDefault(prefs, "DoKho", static_cast<int>(Difficulty::kMedium));
  if (!prefs.HasKey("ListHold0")) prefs.SetString("ListHold0", "");
  SetIntDefault(prefs, "FirstTurn", 0);
  SetIntDefault(prefs, "NewGame", 0);
  for (int seat = 0; seat < 4; ++seat) {
    SetIntDefault(prefs, "ScoreOfPlayer" + std::to_string(seat), kStartingChips);
  }
}

// Applies every setting, not just the changed one, so a handler only needs to store its value and
// call this. It also runs when a table is attached, to bring that table up to date.
void UIController::UpdateSettings() {
  const engine::Preferences& prefs = engine().prefs();
  // Any stored value but 0 counts as on. The resulting 0 or 1 serves both as the picture's index
  // and as the volume.
  const int sound = prefs.GetInt("IsSound") != 0 ? 1 : 0;
  SetImage(btnSound, spriteSounds, sound);
  if (sounds != nullptr && sounds->source() != nullptr) {
    sounds->source()->SetVolume(static_cast<float>(sound));
  }
  if (uiSound_ != nullptr) uiSound_->SetMasterVolume(static_cast<float>(sound));

  const int send = prefs.GetInt("IsGuiBai") != 0 ? 1 : 0;
  SetImage(btnGuiBai, spriteSounds, send);
  GameSetting* shown = look();
  // onClickOptionGuiBai toggles from this copy before it looks at the preference, so the two have
  // to be kept in step here.
  if (shown != nullptr) shown->isGuiBai = send;
  if (table_ != nullptr) table_->SetGuiBai(send != 0);

  const bool fourColours = IsFourColourDeck();
  SetImage(btnBonMau, spriteSounds, fourColours ? 1 : 0);
  if (applyDeckColours) applyDeckColours(fourColours);

  const Pace pace = PaceOfStored(prefs.GetInt("TocDo", static_cast<int>(Pace::kMedium)));
  if (speedChoices != nullptr) {
    // A choice is matched by child index against the enum's value, so the children must stand in
    // the order of Pace. With a pace of value 1, child 1 gets picture 1 and the others picture 0.
    for (int i = 0; i < speedChoices->childCount(); ++i) {
      SetImage(speedChoices->child(i), spriteSpeeds, i == static_cast<int>(pace) ? 1 : 0);
    }
  }
  if (shown != nullptr) shown->pace = pace;
  if (table_ != nullptr) table_->SetPace(pace);

  // Handled like the pace, except that the level goes to the table alone and is not copied to the
  // GameSetting.
  const Difficulty difficulty =
      DifficultyOfStored(prefs.GetInt("DoKho", static_cast<int>(Difficulty::kMedium)));
  if (difficultyChoices != nullptr) {
    for (int i = 0; i < difficultyChoices->childCount(); ++i) {
      SetImage(difficultyChoices->child(i), spriteSpeeds,
               i == static_cast<int>(difficulty) ? 1 : 0);
    }
  }
  if (table_ != nullptr) table_->SetDifficulty(difficulty);

  // Without a card-back chooser there is nothing to take a back from, so the table is not told of
  // a change either. Settings added below this line would be skipped as well.
  if (tableChooseCards == nullptr || tableChooseCards->childCount() == 0) return;
  int chosen = prefs.GetInt("TypeCard");
  // An index outside the chooser falls back to the first back: with three children, both -1 and 3
  // give 0. The stored preference is left as it is.
  if (chosen < 0 || chosen >= tableChooseCards->childCount()) chosen = 0;
  for (int i = 0; i < tableChooseCards->childCount(); ++i) {
    auto* image = tableChooseCards->child(i)->GetComponent<engine::SpriteRenderer>();
    if (image == nullptr) continue;
    const engine::Color tint =
        i == chosen || shown == nullptr ? engine::kWhite : shown->colorTypeCardNotChoose;
    // Only the tint changes; the alpha is kept so that a fade in progress is not overwritten.
    image->SetColor({tint.r, tint.g, tint.b, image->color().a});
    // The back in use is taken from the chosen child's own picture, and it must be in place before
    // OnCardBackChanged has the cards turn to it.
    if (i == chosen && shown != nullptr && image->sprite()) shown->typeCard = *image->sprite();
  }
  if (table_ != nullptr) table_->OnCardBackChanged();
}

bool UIController::IsFourColourDeck() const { return engine().prefs().GetInt("IsBonMau") != 0; }

bool UIController::IsLoadData() const { return !engine().prefs().GetString("ListHold0").empty(); }

// The controller's own setting wins over the shared instance. Both can be null, so callers test
// the result.
GameSetting* UIController::look() const {
  return setting != nullptr ? setting : GameSetting::Instance;
}

bool UIController::CanResume() const { return table_ != nullptr && table_->CanResume(); }

void UIController::StartTable(bool is_resume) {
  if (table_ != nullptr) table_->NewGame(is_resume);
}

// A resumable deal leads to the question whether to go on with it; otherwise the options for a new
// deal open directly.
void UIController::onClickStartMenu() {
  if (CanResume()) {
    Show("Overlay");
    Show("ResumePanel");
    return;
  }
  Show("Overlay");
  Show("OptionPanel");
  Hide("ResumePanel");
}

void UIController::onClickResumeLastGame() {
  for (const char* name : {"Overlay", "StartPanel", "OptionPanel", "ResumePanel"}) Hide(name);
  Show("PlayingPanel");
  StartTable(true);
}

void UIController::onClickContinue() {
  Show("PlayingPanel");
  Hide("StartPanel");
  Hide("ResumePanel");
  StartTable(true);
}

// Discards the saved deal before going on to the options, unlike onClickVanMoiPanelResume, which
// opens them and leaves the saved deal in place.
void UIController::onClickNewGamePanelResume() {
  if (table_ != nullptr) table_->ResetSavedDeal();
  Hide("ResumePanel");
  Show("OptionPanel");
}

void UIController::onClickVanMoiPanelResume() {
  Hide("ResumePanel");
  Show("Overlay");
  Show("OptionPanel");
}

void UIController::onClickExitPanelResume() {
  Hide("Overlay");
  Hide("ResumePanel");
}

void UIController::onClickStartNewGame() {
  for (const char* name : {"Overlay", "StartPanel", "OptionPanel"}) Hide(name);
  Show("PlayingPanel");
  StartTable(false);
}

void UIController::OnNewGame() {
  // Clears the stored flag before the deal starts.
  engine().prefs().SetInt("NewGame", 0);
  Show("PlayingPanel");
  for (const char* name : {"StartPanel", "ResumePanel", "OptionPanel"}) Hide(name);
  StartTable(false);
}

void UIController::onClickCloseOptionPanel() {
  Hide("Overlay");
  Hide("OptionPanel");
}

void UIController::onClickPause() {
  if (table_ != nullptr) table_->Pause();
  Show("Overlay");
  Show("PausedPanel");
  // Stops game time, and with it what waits on it; real time runs on, so a refused control can
  // still shake while paused.
  engine().SetTimeScale(0);
}

void UIController::onClickResume() {
  if (table_ != nullptr) table_->Resume();
  Hide("Overlay");
  Hide("PausedPanel");
  engine().SetTimeScale(1);
}

void UIController::onClickMenu() {
  Hide("Overlay");
  Show("StartPanel");
  Hide("PlayingPanel");
  Hide("PausedPanel");
  // The menu can be reached from the pause panel, where the time scale is 0. None of the handlers
  // here that start a deal sets it back, so it has to happen now.
  engine().SetTimeScale(1);
  if (table_ != nullptr) table_->ResetGame();
}

void UIController::onClickButtonQuit() { ShowQuit(); }

void UIController::ShowQuit() {
  // Only a deal that is saved and not over can be played on after quitting.
  const bool saved = CanResume();
  // Two lines are built for either case, so quitNote may have at most two labels; the loop below
  // indexes this array by label.
  const std::array<const char*, 2> lines =
      saved ? std::array<const char*, 2>{"Ván đang chơi được lưu lại,",
                                         "lần sau mở game có thể chơi tiếp."}
            : std::array<const char*, 2>{"Số chip và thành tích của bạn", "đã được lưu lại."};
  for (std::size_t i = 0; i < quitNote.size(); ++i) {
    if (quitNote[i] != nullptr) quitNote[i]->SetText(lines[i]);
  }
  Show("Overlay");
  Show("QuitPanel");
}

void UIController::onClickQuit() { engine().Quit(); }

void UIController::OnReplay() { engine().ReloadFirstScene(); }

void UIController::onClickExitRulePanel() {
  Hide("Overlay");
  Hide("RulePanel");
}

void UIController::onClickMoreApp() {
  // Once Start has attached a screen, the more-apps controller handles the press itself. Plain
  // panel switching is left for when there is no controller or no screen.
  if (moreApps != nullptr && moreApps->screen != nullptr) return moreApps->onClickMoreApp();
  Show("Overlay");
  Show("MoreAppPanel");
}

void UIController::onClickExitMoreApp() {
  if (moreApps != nullptr && moreApps->screen != nullptr) return moreApps->onClickExitMoreApp();
  Hide("Overlay");
  Hide("MoreAppPanel");
}

void UIController::onClickApp(int slot) {
  if (moreApps != nullptr) moreApps->onClickApp(slot);
}

void UIController::onClickBtnSound() {
  engine::Preferences& prefs = engine().prefs();
  prefs.SetInt("IsSound", prefs.GetInt("IsSound") == 0 ? 1 : 0);
  UpdateSettings();
}

void UIController::onClickOptionGuiBai() {
  const GameSetting* shown = look();
  // Toggles from the value in use, falling back to the preference when there is no GameSetting.
  const int now = shown != nullptr ? shown->isGuiBai : engine().prefs().GetInt("IsGuiBai");
  engine().prefs().SetInt("IsGuiBai", now == 0 ? 1 : 0);
  UpdateSettings();
}

void UIController::onClickOptionBonMau() {
  engine::Preferences& prefs = engine().prefs();
  prefs.SetInt("IsBonMau", prefs.GetInt("IsBonMau") == 0 ? 1 : 0);
  UpdateSettings();
}

void UIController::onChangeTypeCards(int index) {
  // Stored unchecked, because UpdateSettings does the range check against the chooser's children.
  engine().prefs().SetInt("TypeCard", index);
  UpdateSettings();
}

void UIController::onChangeSpeed(int index) {
  // The index goes through PaceOfStored before it is saved, the same conversion UpdateSettings
  // applies when it reads the key.
  engine().prefs().SetInt("TocDo", static_cast<int>(PaceOfStored(index)));
  UpdateSettings();
}

void UIController::onChangeDifficulty(int index) {
  engine().prefs().SetInt("DoKho", static_cast<int>(DifficultyOfStored(index)));
  UpdateSettings();
}

void UIController::onClickReset() {
  // Removes every preference, the chip balances, match counts and held cards included, not just
  // the settings.
  engine().prefs().DeleteAll();
  InitPlayerPref();
}

void UIController::onClickButton() {
  if (sounds != nullptr) sounds->PostPlay(SoundController::Clip::kButtonPress);
}

// One press handles one panel, the first in this order that is showing, so panels that can lie
// over others must be tested earlier. The playing panel stays shown under the pause panel: tested
// first, it would make the back key pause again instead of resuming.
void UIController::OnBackKey() {
  using engine::IsShowing;
  if (IsShowing(QuitPanel)) {
    Hide("QuitPanel");
    Hide("Overlay");
  } else if (IsShowing(ResetPanel)) {
    Hide("ResetPanel");
  } else if (IsShowing(LeaderboardPanel)) {
    Hide("LeaderboardPanel");
    Hide("Overlay");
  } else if (IsShowing(StatisticsPanel)) {
    Hide("StatisticsPanel");
    Hide("Overlay");
  } else if (IsShowing(RulePanel)) {
    onClickExitRulePanel();
  } else if (IsShowing(MoreAppPanel)) {
    onClickExitMoreApp();
  } else if (IsShowing(ResultPanel)) {
    Hide("ResultPanel");
    Hide("Overlay");
  } else if (IsShowing(DealLogPanel)) {
    Hide("DealLogPanel");
    Hide("Overlay");
  } else if (IsShowing(PausedPanel)) {
    // Goes through the resume handler because hiding the panel alone would leave the table paused
    // and the time scale at 0.
    onClickResume();
    Hide("Overlay");
  } else if (IsShowing(ResumePanel)) {
    Hide("ResumePanel");
    Hide("Overlay");
  } else if (IsShowing(SettingsPanel)) {
    Hide("SettingsPanel");
    Hide("Overlay");
  } else if (IsShowing(PlayingPanel)) {
    onClickPause();
  } else {
    // With none of these panels open, as on the start menu, back asks whether to quit.
    ShowQuit();
  }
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

void UIController::onClickHint() {
  if (table_ != nullptr) table_->HintForMainPlayer();
}

void UIController::onClickGiveCard() {
  // Hidden before the callback runs, so a callback that shows the control again has the last word.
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
      // A card counts as raised when its local y is above 0; one lying exactly at 0 does not. With
      // none raised, or no hand row, the callback still runs and gets an empty list.
      if (card->gameObject().localPosition().y > 0) raised.push_back(card);
    }
  }
  if (cbDownCards) cbDownCards(std::move(raised));
}

void UIController::SetEnableBtnOut(bool isEnable) {
  ClearChooseCardArrow();
  SetShown(btnOut, isEnable);
}

// A null hand or an empty post keeps the earlier one, so detaching a table clears neither.
void UIController::AttachTable(TableControls* table, ListCardView* hand, PostToMainThread post) {
  if (hand != nullptr) listHoldMainPlayer = hand;
  if (post) post_ = std::move(post);
  SetTable(table);
  // Comes after SetTable because the settings are sent to the attached table; one attached after
  // Start would otherwise miss the values pushed there.
  if (table != nullptr) UpdateSettings();
}

// The one mapping from a table control to its scene object, shared by showing, dimming and
// shaking. A control the scene lacks gives null, which SetShown, SetUsable and IsShown accept.
engine::GameObject* UIController::ControlObject(TableControl control) const {
  switch (control) {
    case TableControl::kDanh:
      return btnDanh;
    case TableControl::kEat:
      return btnEat;
    case TableControl::kBoc:
      return btnGetCardFromBoard;
    case TableControl::kGui:
      return btnGiveCard;
    case TableControl::kHa:
      return btnDownCard;
    case TableControl::kXep:
      return btnXep;
    case TableControl::kSkipSend:
      return btnKetThucGuiBai;
    case TableControl::kHint:
      return btnHint;
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new control is not mapped.
  return nullptr;
}

void UIController::ShowControl(TableControl control, bool shown) {
  SetShown(ControlObject(control), shown);
}

void UIController::SetControlUsable(TableControl control, bool usable) {
  SetUsable(ControlObject(control), usable);
}

void UIController::ShowRefusal(const std::string& message, TableControl control,
                               const std::vector<CardView*>& cards) {
  if (toast != nullptr) toast->Show(message, listHoldMainPlayer);
  // The pointers are used unchecked, so the list must not hold null. A card still shaking starts
  // over instead of gaining a second Shake.
  for (CardView* card : cards) ShakeObject(card->gameObject());
  // A hidden control was pressed by a key or a press left over from its step: nothing to shake.
  if (engine::GameObject* pressed = ControlObject(control); cards.empty() && IsShown(pressed)) {
    ShakeObject(*pressed);
  }
}

void UIController::SetHintThinking(bool thinking) {
  if (btnHint == nullptr) return;
  // The control's own label, not its keycap's name.
  for (int i = 0; i < btnHint->childCount(); ++i) {
    engine::GameObject& child = *btnHint->child(i);
    auto* label = child.GetComponent<engine::TextLabel>();
    if (label != nullptr && child.name() == "Label") {
      label->SetText(thinking ? kHintThinking : kHintName);
      // Stops at the first match, so further children named Label keep their text.
      return;
    }
  }
}

void UIController::ShowHintLine(const std::string& line) {
  if (toast != nullptr) toast->Show(line, listHoldMainPlayer);
}

void UIController::SetEnableBtnEat(bool isEnable) {
  // The action captures this as a bare pointer, so it may run only while the controller exists.
  // The button is looked up when the action runs, not when it is posted.
  Post([this, isEnable] { SetShown(btnEat, isEnable); });
}

void UIController::SetEnableBtnGetCardFromBoard(bool isEnable) {
  Post([this, isEnable] { SetShown(btnGetCardFromBoard, isEnable); });
}

void UIController::SetEnableBtnNewGame(bool isEnable) {
  if (isEnable) {
    // Only showing is delayed. Hiding below is immediate and also cancels a wait that has not
    // ended.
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
    // The control is already active here, so its alpha drops to 0 before the tween begins;
    // otherwise it would start at its old opacity instead of fading in.
    color.a = 0;
    image->SetColor(color);
    engine().tweens().Fade(*image, 1, kNewGameFade);
  }
}

void UIController::SetTextSoBai() {
  Post([this] {
    // Tested inside the action because the table may have been detached since the post. The count
    // is read here too, so the label shows the number at that moment.
    if (txtSoBai == nullptr || table_ == nullptr) return;
    const int count = table_->CardsOnTable();
    // A count of 12 shows as 12, while 0 blanks the label.
    txtSoBai->SetText(count > 0 ? std::to_string(count) : "");
  });
}

// Sets its label at once, unlike SetTextSoBai, while the sound is posted. Without a table the
// count is taken as 0 and the label goes blank.
void UIController::SubNumberCards() {
  const int count = table_ != nullptr ? table_->CardsOnTable() : 0;
  if (txmNumberCards != nullptr) txmNumberCards->SetText(count > 0 ? std::to_string(count) : "");
  if (sounds != nullptr) sounds->PostPlay(SoundController::Clip::kGetCardFromBoard);
}

void UIController::UpdateScoreBoard() {
  if (scoreBoard == nullptr || table_ == nullptr) return;
  const std::optional<std::array<int, 4>> scores = table_->Scores();
  // Before a match exists there are no balances, and the board keeps its present text.
  if (!scores) return;
  // Bounded by the children as well, so a board with fewer than four rows is filled as far as it
  // goes.
  for (int seat = 0; seat < 4 && seat < scoreBoard->childCount(); ++seat) {
    SetEachScoreInBoardByPlayer(*scoreBoard->child(seat), seat,
                                (*scores)[static_cast<std::size_t>(seat)]);
  }
}

// Expects the name label on the row itself and the chip label on its first child. Seat 0 is named
// as the player and seat 2 becomes "Máy 2"; a row without children gets just its name.
void UIController::SetEachScoreInBoardByPlayer(engine::GameObject& row, int seat, int score) {
  if (auto* name = row.GetComponent<engine::TextLabel>()) {
    name->SetText(seat == 0 ? "Bạn" : "Máy " + std::to_string(seat));
  }
  if (row.childCount() == 0) return;
  if (auto* chips = row.child(0)->GetComponent<engine::TextLabel>()) {
    chips->SetText(std::to_string(score));
  }
}

// A coroutine that spawns one firework, waits 0.2 to 0.4 s and goes on, so its length varies from
// run to run: ten fireworks would take 2 to 4 s. The last wait follows the last firework, so the
// routine ends a moment after it appears.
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
