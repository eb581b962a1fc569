// UIController: the screens around the table and the human's controls on it. This first form
// holds the in-game controls (draw, eat, discard, lay down, send, sort, replay), their handlers,
// the deck counter, the score board, the fireworks, and the settings and records the game reads
// when the scene starts; the menus and panels join it later.
//
// Conventions:
//   - A singleton component: Instance is set when it is created. Every field is scene content
//     set right after the component is added; each may be missing, and is then skipped.
//   - A control is a scene object whose active flag is its visibility (ui_button.h).
//   - The handlers forward to the table controller through TableControls, which decides whether
//     a press applies at this moment of the turn. Main thread only.
//   - SetTextSoBai, SetEnableBtnEat and SetEnableBtnGetCardFromBoard post their change, so it
//     lands behind the view updates posted before it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/text_label.h"
#include "presentation/main_thread_post.h"
#include "presentation/screen_fitting.h"
#include "presentation/table_controls.h"
#include "presentation/ui_button.h"

namespace phom {

class CardView;
class ListCardView;

class UIController : public engine::Component {
 public:
  static inline UIController* Instance = nullptr;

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
  engine::GameObject* btnNewGame = nullptr;  // the replay control; its image fades in
  engine::GameObject* btnXep = nullptr;
  engine::GameObject* btnDanh = nullptr;
  // The remaining-deck counter.
  engine::TextLabel* txtSoBai = nullptr;
  // Four rows, one per seat: the row's label names the seat, its child 0's label the chips.
  engine::GameObject* scoreBoard = nullptr;
  engine::GameObject* chooseCardArrow = nullptr;
  // The human's hand row, whose raised cards the lay-down slot collects.
  ListCardView* listHoldMainPlayer = nullptr;
  engine::Template fireWorkPrefab;
  // The background and the anchors the table is fitted to when the UI starts.
  ScreenFitTargets screen;

  void SetTable(TableControls* table) { table_ = table; }
  void SetPostToMainThread(PostToMainThread post) { post_ = std::move(post); }

  // The handlers of the human's controls and of taps on the deck and the eatable discard.
  void onClickBoc();
  void onClickAn();
  void onClickDanh();
  void onClickHa();
  void onClickGuiBai();
  void onClickKetThucGuiBai();
  void onClickXep();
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
  void SetEnableBtnEat(bool isEnable);
  void SetEnableBtnGetCardFromBoard(bool isEnable);
  void SetEnableBtnDownCard(bool isEnable) { SetShown(btnDownCard, isEnable); }
  void SetEnableBtnGiveCard(bool isEnable) { SetShown(btnGiveCard, isEnable); }
  // True: the replay control fades in after kNewGameDelay. False: it is hidden at once, and a
  // fade-in still pending from the deal before is called off.
  void SetEnableBtnNewGame(bool isEnable);
  void InvokeSetEnableBtnNewGame();

  // The deck counter reads the deck when the post runs; an empty deck shows an empty label.
  void SetTextSoBai();
  void UpdateScoreBoard();
  void SetEachScoreInBoardByPlayer(engine::GameObject& row, int seat, int score);
  // Fifteen fireworks over the table, a random 0.2 to 0.4 s apart.
  engine::Routine FireWork();

  // Every missing setting and record gets its default.
  void InitPlayerPref();
  // The stored sound and send-cards settings take effect.
  void UpdateSettings();

 protected:
  void Awake() override { Instance = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  void Post(std::function<void()> action);
  void ClearChooseCardArrow();

  TableControls* table_ = nullptr;
  PostToMainThread post_;
  std::function<void()> cbSortCardsOfPlayer;
  std::function<void()> cbClickOutCard;
  std::function<void()> cbGetCardFromBoard;
  std::function<void()> cbEatCard;
  std::function<void()> cbNotEat;
  std::function<void(std::vector<CardView*>)> cbDownCards;
  std::function<void()> cbGiveCard;
};

}  // namespace phom
