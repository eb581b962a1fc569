// What the whole table controller writes to the store: seeded deals played headless, the computer
// seats on their workers and the human's seat by the autoplayer, with the saved deal judged at
// every frame boundary, where a killed game's store would stop. Every store the game writes must
// be one the resume accepts; a refusal prints the problem and the table of that moment.
//
// Replay one run: PHOM_TEST_SEED=<seed> ./save_table_tests (the long suite plays many more runs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "save/saved_deal.h"
#include "table/auto_player.h"
#include "table/table_fixture.h"

namespace phom {
namespace {

constexpr double kStep = 0.25;
constexpr int kDealsPerRun = 4;

#ifndef PHOM_STORE_RUNS
#define PHOM_STORE_RUNS 8
#endif

std::string Table(const GameModel& model) {
  std::string text = "deck " + std::to_string(model.listCardOnTable.size()) + " cards";
  for (const auto& seat : model.listPlayer) {
    text += "\nseat " + std::to_string(seat->index) + " hold " + CardCodes(seat->list_hold) +
            " | eat " + CardCodes(seat->list_eat) + " | out " + CardCodes(seat->list_out);
    for (const CardListPtr& meld : seat->phom.list_phom) text += " [" + CardCodes(*meld) + "]";
  }
  return text;
}

class TableStoreTest : public testing::TableTest {
 protected:
  // Plays a run of deals; answers the steps the store was seen at, to show the run went through
  // eating, laying down and sending.
  void PlayRun(std::uint64_t seed) {
    engine.random().Seed(seed);
    controller().gameModel->isGuiBai = seed % 3 != 0;
    // The human sorts its hand now and then, at any moment, a step of its own turn pending too.
    AutoPlayer player(engine, controller(), ui());
    int ends = 0;
    controller().RegisterEndGame([&](const PlayerModel&, LoaiU) { ++ends; });
    for (int deal = 0; deal < kDealsPerRun && !HasFailure(); ++deal) {
      SCOPED_TRACE(::testing::Message() << "deal " << deal);
      ends = 0;
      if (deal == 0) {
        controller().NewGame(false);
      } else {
        ASSERT_TRUE(Press(ui().btnNewGame));
      }
      const bool done = RunUntil(
          [&] {
            CheckStore();
            player.Act();
            return (ends > 0 && IsShown(ui().btnNewGame)) || HasFailure();
          },
          5000, kStep);
      ASSERT_TRUE(done) << "the deal did not end";
    }
    controller().RegisterEndGame({});
  }

  void CheckStore() {
    const SavedDeal deal = ReadSavedDeal(engine.prefs(), model().boardModel);
    ASSERT_TRUE(deal.problems.empty()) << deal.problems.front() << "\n" << Table(model());
    if (!deal.hasDeal || !deal.gameState || *deal.gameState == 3) return;
    ++steps_[deal.turnState.value_or(0)];
    for (const SavedSeat& seat : deal.seats) {
      if (!seat.list_eat.empty()) ++eaten_;
      if (!seat.melds.empty()) ++laid_;
    }
  }

  static std::vector<std::uint64_t> Seeds(std::uint64_t count) {
    if (const char* replay = std::getenv("PHOM_TEST_SEED")) {
      return {std::strtoull(replay, nullptr, 10)};
    }
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t seed = 1; seed <= count; ++seed) seeds.push_back(seed);
    return seeds;
  }

  std::array<int, 5> steps_{};
  int eaten_ = 0;
  int laid_ = 0;
};

TEST_F(TableStoreTest, EveryFrameOfSeededDealsLeavesAStoreTheResumeAccepts) {
  for (std::uint64_t seed : Seeds(PHOM_STORE_RUNS)) {
    SCOPED_TRACE(::testing::Message() << "PHOM_TEST_SEED=" << seed);
    PlayRun(seed);
    if (HasFailure()) return;
  }
  // The runs must have stored every step, eaten cards and laid melds for the check to mean much.
  for (int step = 0; step < 5; ++step) EXPECT_GT(steps_[step], 0) << "turn state " << step;
  EXPECT_GT(eaten_, 0);
  EXPECT_GT(laid_, 0);
}

}  // namespace
}  // namespace phom
