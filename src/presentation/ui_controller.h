// UIController: the screens around the table and the human's controls on it: the start menu,
// the resume offer, the new-game panel, the in-game panel, pause, settings, rules, the quit
// dialog and the more-apps list; the settings and records in the store; the in-game controls
// (draw, eat, discard, lay down, send, sort, replay) with the note and the shake that answer a
// refused press, the deck counter, the score board, the fireworks and the back key.
//
// Conventions:
//   - One UI controller a table, given to it when the table is built. Every field is scene content
//     set right after the component is added; each may be missing, and is then skipped.
//   - Panels are elements of the UI navigation (engine/ui_navigation.h), shown and hidden by
//     name; a panel "shows" while its canvas is enabled, which is what the back key tests.
//   - A control is a scene object whose active flag is its visibility (ui_button.h).
//   - The handlers forward to the table controller through TableControls, which decides whether
//     a press applies at this moment of the turn. Main thread only.
//   - SetTextSoBai, SetEnableBtnEat and SetEnableBtnGetCardFromBoard post their change, so it
//     lands behind the view updates posted before it.
//   - Stored settings out of range read as their nearest meaning: a sound, send-cards or
//     four-colour value other than 0 is on, a card back that no sample has is the first back, a
//     pace or a level that is none of the choices is the medium one.
//   - Pausing and resuming are the table's (the match model keeps the state a pause replaced);
//     the UI shows the pause panel and stops game time.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_label.h"
#include "engine/ui_navigation.h"
#include "engine/ui_sound.h"
#include "match/game_model.h"
#include "presentation/main_thread_post.h"
#include "presentation/screen_fitting.h"
#include "presentation/table_controls.h"
#include "presentation/table_view.h"
#include "presentation/ui_button.h"
#include "presentation/ui_more_apps.h"

namespace phom {

namespace more_apps {
class MoreAppsController;
}

class CardView;
class ListCardView;
class GameSetting;
class RefusalToast;
class SoundController;

class UIController : public engine::Component, public TableView {
 public:
  // The replay control appears this long after a deal has ended, then fades in over as long.
  static constexpr double kNewGameDelay = 2.0;
  static constexpr double kNewGameFade = 2.0;
  static constexpr int kStartingChips = 5000;
  static constexpr int kFireWorks = 15;

  engine::GameObject* btnOut = nullptr;
  engine::GameObject* btnEat = nullptr;
  engine::GameObject* btnGetCardFromBoard = nullptr;
  engine::GameObject* btnDownCard = nullptr;
  engine::GameObject* btnGiveCard = nullptr;
  // The end of the send step without sending (bỏ qua), a child of the send control shown with it.
  engine::GameObject* btnKetThucGuiBai = nullptr;
  engine::GameObject* btnNewGame = nullptr;  // the replay control; its image fades in
  // The sort control (xếp).
  engine::GameObject* btnXep = nullptr;
  // The discard control (đánh).
  engine::GameObject* btnDanh = nullptr;
  // The hint control (gợi ý), shown while the human's turn waits for a press; its label reads
  // kHintThinking while the hint is worked out.
  engine::GameObject* btnHint = nullptr;
  static constexpr const char* kHintName = "Gợi ý";
  static constexpr const char* kHintThinking = "Đang nghĩ";
  // Four rows, one per seat: the row's label names the seat, its child 0's label the chips.
  engine::GameObject* scoreBoard = nullptr;
  // Toggle images, index 0 off and 1 on, for both the sound and the send-cards toggles.
  std::vector<engine::Sprite> spriteSounds;
  engine::GameObject* btnSound = nullptr;
  // The card-back samples: one child per back, each with an image.
  engine::GameObject* tableChooseCards = nullptr;
  // The send-cards toggle (gửi bài) of the settings.
  engine::GameObject* btnGuiBai = nullptr;
  // The four-colour deck toggle (bộ bài bốn màu) of the settings, and what repaints the faces
  // in four colours (true) or two; the faces are the scene's art, painted outside the table.
  engine::GameObject* btnBonMau = nullptr;
  std::function<void(bool fourColours)> applyDeckColours;
  // The pace choices (tốc độ) of the settings: one child per pace, slow first (match/pace.h),
  // each showing spriteSpeeds[1] while chosen and spriteSpeeds[0] otherwise.
  engine::GameObject* speedChoices = nullptr;
  std::vector<engine::Sprite> spriteSpeeds;
  // The level choices (độ khó) of the settings: one child per level, easiest first
  // (match/difficulty.h), showing spriteSpeeds as the pace choices do.
  engine::GameObject* difficultyChoices = nullptr;
  engine::GameObject* chooseCardArrow = nullptr;
  // The remaining-deck counter.
  engine::TextLabel* txtSoBai = nullptr;
  // A second deck counter, which SubNumberCards writes.
  engine::TextLabel* txmNumberCards = nullptr;
  // The human's hand row, whose raised cards the lay-down slot collects.
  ListCardView* listHoldMainPlayer = nullptr;
  // The note that answers a refused press of the human's.
  RefusalToast* toast = nullptr;
  // The panels the back key tests, by their objects.
  engine::GameObject* StartPanel = nullptr;
  engine::GameObject* PlayingPanel = nullptr;
  engine::GameObject* SettingsPanel = nullptr;
  engine::GameObject* QuitPanel = nullptr;
  engine::GameObject* ResumePanel = nullptr;
  engine::GameObject* PausedPanel = nullptr;
  engine::GameObject* RulePanel = nullptr;
  engine::GameObject* MoreAppPanel = nullptr;
  engine::GameObject* LeaderboardPanel = nullptr;
  // The human's statistics (thống kê).
  engine::GameObject* StatisticsPanel = nullptr;
  // Asks before the settings' full reset.
  engine::GameObject* ResetPanel = nullptr;
  // The end of a deal's result, and the whole deal's play-by-play.
  engine::GameObject* ResultPanel = nullptr;
  engine::GameObject* DealLogPanel = nullptr;
  // The quit dialog's two lines on what is kept: a deal in progress, or the chips and records.
  std::array<engine::TextLabel*, 2> quitNote{};
  engine::Template fireWorkPrefab;
  // The two boxes of app slots of the more-apps list, and the logic that fills them.
  engine::GameObject* boxMoreApps = nullptr;
  engine::GameObject* boxMoreApps2 = nullptr;
  more_apps::MoreAppsController* moreApps = nullptr;
  // The UI navigation that shows and hides the panels by name.
  engine::UINavigation* navigation = nullptr;
  // The table's sounds: the settings set their volume, the controls play through them.
  SoundController* sounds = nullptr;
  // The table's look, which the settings change (the card back, the send-cards image); a UI
  // built without a table uses the setting created last.
  GameSetting* setting = nullptr;
  // The background and the anchors the table is fitted to when the UI starts.
  ScreenFitTargets screen;

  // The score board is filled from the table at once.
  void SetTable(TableControls* table) {
    table_ = table;
    UpdateScoreBoard();
  }
  void SetPostToMainThread(PostToMainThread post) { post_ = std::move(post); }
  // The UI navigation's sound player found when the UI started, or nullptr.
  engine::UISoundPlayer* uiSound() const { return uiSound_; }

  // Menus and panels.
  void onClickStartMenu();
  void onClickResumeLastGame();
  void onClickContinue();
  void onClickNewGamePanelResume();
  // The resume offer's new deal (ván mới): the new-game panel opens; the saved deal stays until
  // the new deal overwrites it.
  void onClickVanMoiPanelResume();
  void onClickExitPanelResume();
  void onClickStartNewGame();
  void OnNewGame();
  void onClickCloseOptionPanel();
  void onClickPause();
  void onClickResume();
  void onClickMenu();
  void onClickButtonQuit();
  void onClickQuit();
  void OnReplay();
  void onClickExitRulePanel();
  void onClickMoreApp();
  void onClickExitMoreApp();
  // The app slot at this sibling index was tapped.
  void onClickApp(int slot);
  // Settings.
  void onClickBtnSound();
  // Switches the send-cards option (gửi bài) and stores it.
  void onClickOptionGuiBai();
  // Switches the four-colour deck (bốn màu) and stores it; every face on the table turns.
  void onClickOptionBonMau();
  // The back sample at this child index of tableChooseCards was selected.
  void onChangeTypeCards(int index);
  // The pace at this child index of speedChoices was chosen; stored, and the table follows.
  void onChangeSpeed(int index);
  // The level at this child index of difficultyChoices was chosen; stored, and the table's next
  // deal plays at it.
  void onChangeDifficulty(int index);
  void onClickReset();
  // The click sound of the scene's buttons.
  void onClickButton();

  // The handlers of the human's controls and of taps on the deck and the eatable discard.
  // The draw control (bốc), or a tap on the deck pile.
  void onClickBoc() override;
  // The eat control (ăn), or a tap on the eatable discard.
  void onClickAn() override;
  // The discard control (đánh).
  void onClickDanh();
  // The lay-down control (hạ).
  void onClickHa();
  // The send control (gửi bài).
  void onClickGuiBai();
  // Ends the send step without sending (kết thúc gửi bài).
  void onClickKetThucGuiBai();
  // The sort control (xếp).
  void onClickXep();
  // The hint control (gợi ý).
  void onClickHint();
  void onClickGiveCard();
  void onClickNewGame();
  // Slots that the scene may fill; each first clears the choose-card arrow (or, for the
  // lay-down slot, collects the raised cards of the human's hand).
  void onClickSortCardsOfPlayer();
  void onClickGetCardFromBoard();
  void onClickEatCard();
  void onClickOutCard();
  void onClickNotEat();
  void onClickDownCards();
  void RegisterSortCardsOfPlayer(std::function<void()> cb) { cbSortCardsOfPlayer = std::move(cb); }
  void RegisterClickOutCard(std::function<void()> cb) { cbClickOutCard = std::move(cb); }
  void RegisterGetCardFromBoard(std::function<void()> cb) { cbGetCardFromBoard = std::move(cb); }
  void RegisterEatCard(std::function<void()> cb) { cbEatCard = std::move(cb); }
  void RegisterNotEat(std::function<void()> cb) { cbNotEat = std::move(cb); }
  void RegisterOnClickDownCards(std::function<void(std::vector<CardView*>)> cb) {
    cbDownCards = std::move(cb);
  }
  void RegisterClickGiveCard(std::function<void()> cb) { cbGiveCard = std::move(cb); }

  void SetEnableBtnOut(bool isEnable);
  void SetEnableBtnEat(bool isEnable) override;
  void SetEnableBtnGetCardFromBoard(bool isEnable) override;
  void SetEnableBtnDownCard(bool isEnable) override { SetShown(btnDownCard, isEnable); }
  void SetEnableBtnGiveCard(bool isEnable) override { SetShown(btnGiveCard, isEnable); }
  // True: the replay control fades in after kNewGameDelay. False: it is hidden at once, and a
  // fade-in still pending from the deal before is called off.
  void SetEnableBtnNewGame(bool isEnable) override;
  void ShowControl(TableControl control, bool shown) override;
  void SetControlUsable(TableControl control, bool usable) override;
  void ShowRefusal(const std::string& message, TableControl control,
                   const std::vector<CardView*>& cards) override;
  void SetHintThinking(bool thinking) override;
  void ShowHintLine(const std::string& line) override;
  void AttachTable(TableControls* table, ListCardView* hand, PostToMainThread post) override;
  void InvokeSetEnableBtnNewGame();

  // The deck counter reads the deck when the post runs; an empty deck shows an empty label.
  void SetTextSoBai() override;
  // A card left the deck: txmNumberCards shows the deck's size (empty for none) and the draw
  // sound plays.
  void SubNumberCards();
  void UpdateScoreBoard() override;
  void SetEachScoreInBoardByPlayer(engine::GameObject& row, int seat, int score);
  // Fifteen fireworks over the table, a random 0.2 to 0.4 s apart.
  engine::Routine FireWork() override;

  // Every missing setting and record gets its default.
  void InitPlayerPref();
  // The stored sound, send-cards, four-colour, pace and card-back settings take effect.
  void UpdateSettings();
  // The stored four-colour setting is on ("IsBonMau" is not 0).
  bool IsFourColourDeck() const;
  // A hand of the human is saved ("ListHold0" is not empty).
  bool IsLoadData() const;
  // The back key's cases, first match only; Update runs it in a frame in which the key went
  // down.
  void OnBackKey();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Post(std::function<void()> action);
  void ClearChooseCardArrow();
  engine::GameObject* ControlObject(TableControl control) const;
  void Show(std::string_view name);
  void Hide(std::string_view name);
  void StartTable(bool is_resume);
  bool CanResume() const;
  void ShowQuit();
  GameSetting* look() const;

  TableControls* table_ = nullptr;
  PostToMainThread post_;
  engine::UISoundPlayer* uiSound_ = nullptr;
  MoreAppsWidgets moreAppsScreen_{*this};
  std::function<void()> cbSortCardsOfPlayer;
  std::function<void()> cbClickOutCard;
  std::function<void()> cbGetCardFromBoard;
  std::function<void()> cbEatCard;
  std::function<void()> cbNotEat;
  std::function<void(std::vector<CardView*>)> cbDownCards;
  std::function<void()> cbGiveCard;
};

}  // namespace phom
