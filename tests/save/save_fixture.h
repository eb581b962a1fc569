// Fixtures of the saved-game tests: a saved deal written straight into a store, and a match on a
// headless engine whose host keeps posted actions until the test runs them, as the main-thread
// queue keeps them until the next frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_notation.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "match/game_model.h"
#include "match/seat_setup.h"
#include "save/data_model.h"
#include "save/save_keys.h"
#include "save/save_utilities.h"

namespace phom::testing {

// The card-list text of some card codes: Text(board, "AS 10H") is ",1|0,10|3".
inline std::string Text(const BoardModel& board, const std::string& codes) {
  const ParsedCards parsed = ParseCards(codes, board);
  EXPECT_EQ(parsed.error, "") << "bad fixture: " << codes;
  return Utilities::ListCardText(parsed.cards);
}

// A deal in play that holds together: seat 1 has drawn or eaten and must discard, seat 2 has
// laid two melds, seat 1's 6H was eaten. "ListCardOnTable" is the board in reverse, so the 16
// cards in no seat's list are the deck, from KH down to AC.
struct GoodDeal {
  static constexpr const char* kHold[kSeatCount] = {
      "3S 4S 5S 7H 8H 9C KD 2D QS", "6C 6D 6H 10S JS 9D", "7S 7C 4D 5D", "AS 2S 9S"};
  static constexpr const char* kEat[kSeatCount] = {"", "6H", "", ""};
  static constexpr const char* kOut[kSeatCount] = {"JH", "2C 3C", "KS KC QH JC", "10C"};
  static constexpr const char* kDeck = "KH QD QC JD 10H 10D 9H 7D 6S 5H 5C 4C 3D AH AD AC";
  static inline const std::vector<std::string> kSeat2Melds = {"8S 8C 8D", "2H 3H 4H"};

  static void Write(engine::Preferences& prefs, const BoardModel& board) {
    prefs.SetInt(save_keys::kGameState, 1);
    prefs.SetInt(save_keys::kTurnState, 2);
    prefs.SetInt(save_keys::kCurrentTurn, 1);
    prefs.SetInt(save_keys::kIndexPlayerHaDau, 2);
    prefs.SetInt(save_keys::kCanDownCards, 0);
    for (int i = 0; i < kSeatCount; ++i) {
      prefs.SetString(save_keys::ListHold(i), Text(board, kHold[i]));
      prefs.SetString(save_keys::ListEat(i), Text(board, kEat[i]));
      prefs.SetString(save_keys::ListOut(i), Text(board, kOut[i]));
      prefs.SetInt(save_keys::CountPhom(i), 0);
      prefs.SetInt(save_keys::ScoreOfPlayer(i), 5000 + i);
    }
    prefs.SetString(save_keys::CardVuaLay(1), Text(board, "6H"));
    prefs.SetInt(save_keys::CountPhom(2), 2);
    prefs.SetString(save_keys::ListPhom(2, 0), Text(board, kSeat2Melds[0]));
    prefs.SetString(save_keys::ListPhom(2, 1), Text(board, kSeat2Melds[1]));
    CardList reversed(board.listCard.rbegin(), board.listCard.rend());
    Utilities::SaveListCardToPreference(prefs, reversed, save_keys::kListCardOnTable);
    prefs.SetInt(save_keys::kFirstTurn, 2);
    prefs.SetInt(save_keys::kSoTran, 7);
    prefs.SetInt(save_keys::kSoTranThang, 3);
  }
};

class QueueHost final : public MatchHost {
 public:
  explicit QueueHost(engine::Engine& engine)
      : routines_(engine.scene().Create("Table").AddComponent<engine::Component>()) {}

  // The tests post from the main thread only.
  void Post(std::function<void()> action) override { posted_.push_back(std::move(action)); }
  void StartRoutine(engine::Routine routine) override {
    routines_.StartRoutine(std::move(routine));
  }
  void PlayClip(MatchClip) override {}
  void SetTextSoBai() override {}
  void ShowEffectHaPhom(int) override {}
  void ClearCurrentChooseCard() override {}
  SavedGame& saved() override { return *saved_; }
  void SetSaved(SavedGame* saved) { saved_ = saved != nullptr ? saved : &none_; }

  // One frame of the queue: the actions pending now, not those they post. Answers how many ran.
  int RunPosted() {
    std::deque<std::function<void()>> batch;
    batch.swap(posted_);
    for (auto& action : batch) action();
    return static_cast<int>(batch.size());
  }
  // Runs the first pending action alone.
  void RunOne() {
    std::function<void()> action = std::move(posted_.front());
    posted_.pop_front();
    action();
  }
  // Frames until nothing is pending.
  void RunAll() {
    while (RunPosted() > 0) {
    }
  }
  int Pending() const { return static_cast<int>(posted_.size()); }

 private:
  engine::Component& routines_;
  std::deque<std::function<void()>> posted_;
  NoSavedGame none_;
  SavedGame* saved_ = &none_;
};

class SaveTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 20260601;

  SaveTest() { NewMatch(); }

  // A new match and saved game over the same store (the old ones go first: one at a time).
  void NewMatch() {
    host.SetSaved(nullptr);
    data.reset();
    model.reset();
    model = std::make_unique<GameModel>(
        host, MatchPlatform{engine.random(), engine.prefs(), engine.workers()});
    data = std::make_unique<DataModel>(*model, engine.log(), canDownCards);
    host.SetSaved(data.get());
  }

  engine::Preferences& prefs() { return engine.prefs(); }
  const BoardModel& board() const { return model->boardModel; }
  PlayerModel& Player(int index) const { return *model->listPlayer[index]; }

  CardList Cards(const std::string& codes) const { return CardsOf(*model, codes); }
  CardModel* Card(const std::string& code) const { return Cards(code).at(0); }
  std::string Text(const std::string& codes) const { return testing::Text(board(), codes); }

  // Gives seat `index` these lists, taking their cards out of the deck.
  void SetSeat(int index, const std::string& hold, const std::string& eat = "",
               const std::string& out = "") {
    testing::SetSeat(*model, index, hold, eat, out);
  }
  // Lays these melds for seat `index`, taking their cards out of the deck.
  void SetLaid(int index, const std::vector<std::string>& melds) {
    testing::SetLaid(*model, index, melds);
  }
  static std::vector<std::string> Laid(const PlayerModel& seat) {
    std::vector<std::string> melds;
    for (const CardListPtr& meld : seat.phom.list_phom) melds.push_back(CardCodes(*meld));
    return melds;
  }

  // Destroyed last: the engine outlives the match, the host outlives the saved game.
  engine::HeadlessPlatform platform;
  engine::Engine engine{platform, kSeed};
  QueueHost host{engine};
  bool canDownCards = false;
  std::unique_ptr<GameModel> model;
  std::unique_ptr<DataModel> data;
  ::testing::ScopedTrace seed_trace{__FILE__, __LINE__, "engine seed " + std::to_string(kSeed)};
};

}  // namespace phom::testing
