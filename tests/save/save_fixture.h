// Fixtures of the saved-game tests: a saved deal written straight into a store, and a match on a
// headless engine whose host keeps posted actions until the test runs them, as the main-thread
// queue keeps them until the next frame.
#pragma once

#include <gtest/gtest.h>

#include <array>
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

// A deal in play that holds together, late in the deal: seat 1 has just eaten 6H, the fourth
// discard of seat 0 (which laid nothing), and must discard. Seat 3, the host, laid two melds at
// its fourth discard and then lost that discard to seat 0 when seat 1 ate, which also moved the
// first-to-lay-down seat on to seat 0. "ListCardOnTable" is the board in reverse, so the two
// cards in no seat's list are the deck, AD then AC.
struct GoodDeal {
  static constexpr int kCurrentTurn = 1;
  static constexpr int kFirstToLayDown = 0;
  static constexpr int kLaidSeat = 3;
  static constexpr const char* kHold[kSeatCount] = {"3S 5S 9S JC 9C 2D KD 7H QD",
                                                    "6C 6D 6H 10S JS 10H 10D AH 9D QC",
                                                    "2S 4S 6S 7S 4C 7C 3D 5D KH", "AS 5H 8H"};
  static constexpr const char* kEat[kSeatCount] = {"", "6H", "", ""};
  static constexpr const char* kOut[kSeatCount] = {"JH 5C 7D KC", "2C 3C 9H", "KS QH JD",
                                                   "10C QS 4D"};
  static constexpr const char* kDeck = "AD AC";
  static inline const std::vector<std::string> kLaidMelds = {"8S 8C 8D", "2H 3H 4H"};

  static void Write(engine::Preferences& prefs, const BoardModel& board) {
    prefs.SetInt(save_keys::kGameState, 1);
    prefs.SetInt(save_keys::kTurnState, 2);
    prefs.SetInt(save_keys::kCurrentTurn, kCurrentTurn);
    prefs.SetInt(save_keys::kIndexPlayerHaDau, kFirstToLayDown);
    prefs.SetInt(save_keys::kCanDownCards, 0);
    for (int i = 0; i < kSeatCount; ++i) {
      prefs.SetString(save_keys::ListHold(i), Text(board, kHold[i]));
      prefs.SetString(save_keys::ListEat(i), Text(board, kEat[i]));
      prefs.SetString(save_keys::ListOut(i), Text(board, kOut[i]));
      prefs.SetInt(save_keys::CountPhom(i), 0);
      prefs.SetInt(save_keys::ScoreOfPlayer(i), 5000 + i);
    }
    prefs.SetString(save_keys::CardVuaLay(1), Text(board, "6H"));
    prefs.SetInt(save_keys::CountPhom(kLaidSeat), 2);
    prefs.SetString(save_keys::ListPhom(kLaidSeat, 0), Text(board, kLaidMelds[0]));
    prefs.SetString(save_keys::ListPhom(kLaidSeat, 1), Text(board, kLaidMelds[1]));
    CardList reversed(board.listCard.rbegin(), board.listCard.rend());
    Utilities::SaveListCardToPreference(prefs, reversed, save_keys::kListCardOnTable);
    prefs.SetInt(save_keys::kFirstTurn, kLaidSeat);
    prefs.SetInt(save_keys::kSoTran, 7);
    prefs.SetInt(save_keys::kSoTranThang, 3);
  }
  // The same deal with seat 1 holding three melds and one card over with its eaten 6H, stored at
  // its discard step as from the moment of the take: the check after the take finds an ordinary
  // win.
  static void WriteWinningTake(engine::Preferences& prefs, const BoardModel& board) {
    Write(prefs, board);
    prefs.SetString(save_keys::ListHold(1), Text(board, "6C 6D 6H 10H 10D 10S AH AD AC JS"));
  }
};

// A deal just dealt, as the snapshot after dealing stores it: seat 2 hosts and holds ten cards,
// the others nine, fifteen stay in the deck, and no step of a turn is stored yet. The deck is
// the board in order, dealt from its top (the king of CO) round the table from the host.
struct DealtDeal {
  static constexpr int kHost = 2;

  static void Write(engine::Preferences& prefs, const BoardModel& board) {
    CardList deck = board.listCard;
    Utilities::SaveListCardToPreference(prefs, deck, save_keys::kListCardOnTable);
    std::array<CardList, kSeatCount> hands;
    for (int k = 0; k < 9 * kSeatCount + 1; ++k) {
      hands[(kHost + k) % kSeatCount].push_back(deck.back());
      deck.pop_back();
    }
    prefs.SetInt(save_keys::kGameState, 0);
    prefs.SetInt(save_keys::kCurrentTurn, kHost);
    prefs.SetInt(save_keys::kIndexPlayerHaDau, kHost);
    for (int i = 0; i < kSeatCount; ++i) {
      Utilities::SaveListCardToPreference(prefs, hands[i], save_keys::ListHold(i));
      prefs.SetString(save_keys::ListEat(i), "");
      prefs.SetString(save_keys::ListOut(i), "");
      prefs.SetInt(save_keys::CountPhom(i), 0);
    }
  }
};

class QueueHost final : public MatchHost {
 public:
  explicit QueueHost(engine::Engine& engine)
      : routines_(engine.scene().Create("Table").AddComponent<engine::Component>()) {}

  // The tests post from the main thread only.
  void Post(engine::Task action) override { posted_.push_back(std::move(action)); }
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
    std::deque<engine::Task> batch;
    batch.swap(posted_);
    for (auto& action : batch) action();
    return static_cast<int>(batch.size());
  }
  // Runs the first pending action alone.
  void RunOne() {
    engine::Task action = std::move(posted_.front());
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
  std::deque<engine::Task> posted_;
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
        host, MatchPlatform{engine.random(), engine.prefs(), engine.workers(), &engine.log()});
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
  ::testing::ScopedTrace seed_trace{__FILE__, __LINE__,
                                    ::testing::Message() << "engine seed " << kSeed};
};

}  // namespace phom::testing
