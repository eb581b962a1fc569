// DataModel: keeps the saved deal in the preferences store in step with the match, and rebuilds
// a match from it.
//
// Conventions:
//   - Every save records what it needs (the seat), posts one action through the match's host
//     (MatchHost::Post, the main-thread queue in the game) and returns. The action reads the
//     model when it runs, so the store follows the model in posting order, one queue pass
//     behind, and two saves of one list posted close together both write the latest state. With
//     the store committing once per frame, a killed game reopens to the state of one frame.
//   - SaveListCardOnTable and SaveGameState post what the deck and the game state are at the
//     call: the deal routine starts taking cards off the deck before the posted write runs, and
//     the key must hold all 52; a pause may change the game state before the write runs, and the
//     store must hold the state play resumes in, never "paused".
//   - The store is read and written on the main thread only. An action posted by a DataModel
//     that is gone does nothing; a DataModel must not outlive its GameModel.
//   - A damaged saved deal (see saved_deal.h) is never resumed: IsResume and LoadData log its
//     problems, post a Reset, which keeps the chip balances and records, and answer false.
//
// Resuming, on the main thread:
//   if (!data.IsResume()) { ...a new deal... }
//   game.Clear();
//   data.LoadListCardOnTable();   // the deck of the deal's start, in its shuffled order
//   ...bind a card view to each deck card and register the listeners...
//   if (!data.LoadData()) { ...a new deal... }
//   ...continue from game.gameState and game.turnState...
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/preferences.h"
#include "match/game_model.h"
#include "match/saved_game.h"

namespace phom {

class DataModel final : public SavedGame {
 public:
  // `canDownCards` is the human's lay-down-or-send selection mode, which lives with the card
  // views (CardView::canDownCards): read when it is saved, set when a deal is loaded.
  DataModel(GameModel& gameModel, engine::Log& log, bool& canDownCards);
  ~DataModel() override;
  DataModel(const DataModel&) = delete;
  DataModel& operator=(const DataModel&) = delete;

  // "ListHold", "ListOut", "ListEat" + seat: the seat's list.
  void SaveListHold(const PlayerModel& player) override;
  void SaveListOut(const PlayerModel& player) override;
  void SaveListEat(const PlayerModel& player) override;
  // "CountPhom" + seat, then "ListPhom" + seat + meld for each laid meld, in meld order.
  void SaveListPhom(const PlayerModel& player) override;
  // "CardVuaLay" + seat; nothing while the seat has taken no card.
  void SaveCardVuaLay(const PlayerModel& player) override;
  // "IndexPlayerHaDau": the first-to-lay-down seat.
  void SaveIndexPlayerHaDau() override;
  // "DealRecordCount" and the newest "DealRecord" + index.
  void SaveRecord(const DealRecord& record) override;
  void SaveCurrentTurn();
  // The game state as it is at the call.
  void SaveGameState();
  // Also logs the seat whose turn it is and the turn state's name: "2:DANH".
  void SaveTurnState();
  // "TurnState" as `stored` rather than the model's (not logged): a step stored ahead of the
  // model, for a moment that has already begun while the model's turn state moves on later.
  void SaveTurnState(GameModel::TurnState stored);
  void SaveCanDownCards();
  void SaveListCardOnTable();
  // "DoKhoVan": the level of the deal, as it is at the call.
  void SaveDifficulty();
  // The snapshot after dealing: its action posts the saves of the current seat, the game state
  // and the first-to-lay-down seat, then every seat's hand, discards, eaten cards and melds.
  void SaveGameModel();

  // Posts ResetData.
  void Reset();
  // Deletes the saved deal's keys that are present; keeps "ListCardOnTable" and the records.
  static void ResetData(engine::Preferences& prefs);

  // A deal is saved, has not ended and holds together. A damaged one is cleared (see above).
  bool IsResume();
  // The deck list refilled with the saved whole deck of the deal's start.
  void LoadListCardOnTable();
  // Rebuilds the match from the store: the turn and states, every seat's lists, cards taken and
  // melds, the deck without the seats' cards, the rows and the cards' faces through the seats'
  // row refreshes and the card events, and the selection mode. Expects a cleared match whose
  // deck LoadListCardOnTable refilled. Answers false, changing nothing, when the saved deal is
  // not resumable.
  bool LoadData();

 private:
  // The write travels as it is, with the check that this object still lives, in one task: a deal
  // saves at every step, and a write wrapped in a function of its own would be allocated.
  template <class Write>
  void Post(Write write) {
    gameModel_.matchHost().Post(
        [alive = std::weak_ptr<const int>(alive_), self = this, write = std::move(write)] {
          if (!alive.expired()) write(*self);
        });
  }
  void SaveGameState(GameModel::GameState state);
  PlayerModel& Player(int index) const { return *gameModel_.listPlayer[index]; }
  engine::Preferences& prefs() const { return gameModel_.prefs(); }
  // Logs why the saved deal is unusable and posts its reset.
  void DiscardDamaged(const std::vector<std::string>& problems);
  void LoadSeat(PlayerModel& seat);
  // The stored record of the deal, when it reads whole and belongs to the deal being resumed;
  // otherwise the record starts empty, with a log line: the deal itself still resumes.
  void LoadRecord();
  void ShowLoadedCards();

  GameModel& gameModel_;
  engine::Log& log_;
  bool& canDownCards_;
  // Expires with this object: posted actions check it before they run.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace phom
