// The player's records through whole deals of the table: a store whose balances and counters
// hold values no game writes (text, the integer limits) starts from the defaults, and deals
// played at the edge of the balance range pay and count without passing a limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "match/player_records.h"
#include "presentation/ui_button.h"
#include "table/auto_player.h"
#include "table/game_table.h"

namespace phom {
namespace {

using records::kBalanceLimit;

constexpr double kRecordsStep = 0.25;
constexpr int kRecordsDeals = 3;

struct RecordsRun {
  std::array<int, kSeatCount> start{};  // the balances the table read
  std::array<int, kSeatCount> end{};
  int wins = 0;               // the deals the human won
  bool reachedLimit = false;  // a balance stood at a limit at some frame
};

// Builds the table on a store filled by `fill`, then plays `kRecordsDeals` deals, checking at every
// frame that each balance is in range and, when `conserved`, that no chip is made or lost. The
// records the store holds at the end are copied into `prefs`.
RecordsRun Play(const std::function<void(engine::Preferences&)>& fill, bool conserved,
                engine::Preferences& prefs) {
  RecordsRun run;
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform, 77);
  engine.log().SetSink({});
  fill(engine.prefs());
  GameTable table = BuildGameTable(engine.scene(), {});
  engine::RunFrames(engine, 2, {.step = kRecordsStep});
  GameController& controller = *table.controller;
  run.start = *controller.Scores();
  const auto total = [&controller] {
    long long chips = 0;
    const std::array<int, kSeatCount> scores = *controller.Scores();
    for (int score : scores) chips += score;
    return chips;
  };
  const long long chips = total();
  AutoPlayer player(engine, controller, *table.ui.ui);
  bool ended = false;
  controller.RegisterEndGame([&](const PlayerModel& winner, LoaiU) {
    ended = true;
    run.wins += winner.index == 0 ? 1 : 0;
  });
  for (int deal = 0; deal < kRecordsDeals; ++deal) {
    ended = false;
    if (deal == 0) {
      controller.NewGame(false);
    } else {
      EXPECT_TRUE(table.ui.ui->btnNewGame->GetComponent<UIButton>()->Click());
    }
    const auto result = engine::RunUntil(
        engine,
        [&] {
          const std::array<int, kSeatCount> scores = *controller.Scores();
          for (int score : scores) {
            EXPECT_LE(score, kBalanceLimit);
            EXPECT_GE(score, -kBalanceLimit);
            run.reachedLimit =
                run.reachedLimit || score == kBalanceLimit || score == -kBalanceLimit;
          }
          if (conserved) {
            EXPECT_EQ(total(), chips);
          }
          player.Act();
          return (ended && IsShown(table.ui.ui->btnNewGame)) || ::testing::Test::HasFailure();
        },
        {.step = kRecordsStep, .maxFrames = 5000});
    EXPECT_EQ(result.end, engine::RunEnd::kCondition) << "deal " << deal << " did not end";
    if (::testing::Test::HasFailure()) break;
  }
  engine::RunFrames(engine, 2, {.step = kRecordsStep});  // the last posted writes reach the store
  run.end = *controller.Scores();
  controller.RegisterEndGame({});
  for (const char* key : {"SoTran", "SoTranThang", "FirstTurn"}) {
    prefs.SetInt(key, engine.prefs().GetInt(key, -1));
  }
  for (int i = 0; i < kSeatCount; ++i) {
    const std::string key = "ScoreOfPlayer" + std::to_string(i);
    prefs.SetInt(key, engine.prefs().GetInt(key, -1));
  }
  return run;
}

TEST(RecordsTableTest, BadRecordsStartFromTheDefaultsAndAreWrittenBackInRange) {
  engine::Preferences stored = engine::Preferences::InMemory();
  const RecordsRun run = Play(
      [](engine::Preferences& prefs) {
        prefs.SetString("ScoreOfPlayer0", "abc");
        prefs.SetInt("ScoreOfPlayer1", INT_MAX);
        prefs.SetInt("ScoreOfPlayer2", 4321);
        prefs.SetInt("ScoreOfPlayer3", INT_MIN);
        prefs.SetInt("SoTran", INT_MAX);
        prefs.SetInt("SoTranThang", -4);
        prefs.SetInt("FirstTurn", 77);
      },
      true, stored);
  EXPECT_EQ(run.start, (std::array<int, kSeatCount>{5000, 5000, 4321, 5000}));
  EXPECT_EQ(stored.GetInt("SoTran"), kRecordsDeals);
  EXPECT_EQ(stored.GetInt("SoTranThang"), run.wins);
  EXPECT_GE(stored.GetInt("FirstTurn"), 0);
  EXPECT_LT(stored.GetInt("FirstTurn"), kSeatCount);
  for (int i = 0; i < kSeatCount; ++i) {
    EXPECT_EQ(stored.GetInt("ScoreOfPlayer" + std::to_string(i)), run.end[i]) << i;
  }
}

TEST(RecordsTableTest, DealsAtTheEdgesOfTheRangePayWithoutPassingALimit) {
  const struct {
    const char* name;
    int balance;
    int counter;
    bool conserved;  // a winner at the upper limit cannot take what it won
  } kCases[] = {
      {"every seat near the lower limit", -kBalanceLimit + 5, 0, true},
      {"every seat near the upper limit", kBalanceLimit - 5, records::kCounterLimit, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::Preferences stored = engine::Preferences::InMemory();
    const RecordsRun run = Play(
        [&c](engine::Preferences& prefs) {
          for (int i = 0; i < kSeatCount; ++i) {
            prefs.SetInt("ScoreOfPlayer" + std::to_string(i), c.balance);
          }
          prefs.SetInt("SoTran", c.counter);
          prefs.SetInt("SoTranThang", c.counter);
        },
        c.conserved, stored);
    EXPECT_EQ(run.start, (std::array<int, kSeatCount>{c.balance, c.balance, c.balance, c.balance}));
    // The deals moved chips, some of them to a limit.
    EXPECT_NE(run.end, run.start);
    EXPECT_TRUE(run.reachedLimit);
    EXPECT_EQ(stored.GetInt("SoTran"), std::min(c.counter + kRecordsDeals, records::kCounterLimit));
  }
}

}  // namespace
}  // namespace phom
