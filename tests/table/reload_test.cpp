// A full reset in the middle of a deal (every setting and record back to its default, the scene
// built again) leaves nothing of the old table behind: the rebuilt table plays exactly the deals
// a fresh start plays. Work still posted by the old deal, a worker still thinking for it, or any
// state kept outside the scene would show here as a different deal.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "presentation/ui_button.h"
#include "table/auto_player.h"
#include "table/game_table.h"
#include "table/restart_fixture.h"

namespace phom {
namespace {

constexpr std::uint64_t kSeed = 77;
constexpr int kReloadDeals = 3;
constexpr double kReloadStep = 1.0 / 20;

// The game's first scene: the table, its random source seeded as at a fresh start.
void BuildFirstScene(engine::Scene& scene, GameTable& table) {
  scene.engine().random().Seed(kSeed);
  table = BuildGameTable(scene, {});
}

// Plays deals on the table until `deals` have ended, or stops once `stop` holds.
std::string Play(engine::Engine& engine, GameTable& table, int deals,
                 const std::function<bool()>& stop = {}) {
  GameController& controller = *table.controller;
  AutoPlayer player(engine, controller, *table.ui.ui);
  std::string trace;
  int ended = 0;
  int frame = 0;
  // The frame of each end, counted from the first deal: work left over from an old table would
  // shift it.
  controller.RegisterEndGame([&](const PlayerModel& winner, LoaiU kind) {
    ++ended;
    trace += "won by " + std::to_string(winner.index) + " kind " +
             std::to_string(static_cast<int>(kind)) + " at frame " + std::to_string(frame) + "\n" +
             testing::Table(*controller.gameModel) + "\n";
  });
  controller.NewGame(false);
  for (; frame < 100000 && ended < deals; ++frame) {
    if (stop && stop()) return trace;
    if (controller.gameModel->gameState == GameModel::GameState::OVER) {
      if (IsShown(table.ui.ui->btnNewGame)) controller.NewGame(false);
    } else {
      player.Act();
    }
    engine::RunFrames(engine, 1, {.step = kReloadStep});
  }
  EXPECT_EQ(ended, deals);
  const std::array<int, 4> scores = *controller.Scores();
  for (int score : scores) trace += std::to_string(score) + " ";
  return trace;
}

std::string Fresh() {
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform, kSeed);
  engine.log().SetSink({});
  GameTable table;
  engine.LoadFirstScene([&](engine::Scene& scene) { BuildFirstScene(scene, table); });
  engine::RunFrames(engine, 2, {.step = kReloadStep});
  return Play(engine, table, kReloadDeals);
}

TEST(ReloadTest, AFullResetInTheMiddleOfADealGivesATableThatPlaysAsAFreshStart) {
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform, 5);
  engine.log().SetSink({});
  GameTable table;
  engine.LoadFirstScene([&](engine::Scene& scene) { BuildFirstScene(scene, table); });
  engine::RunFrames(engine, 2, {.step = kReloadStep});
  engine.prefs().SetInt("ScoreOfPlayer2", 1234);
  engine.prefs().SetInt("SoTran", 40);
  engine.prefs().SetInt("SoTranThang", 30);
  // Stopped with a computer seat thinking, and the human's eat or discard pending.
  Play(engine, table, kReloadDeals + 1, [&] {
    const GameModel& model = *table.controller->gameModel;
    return model.currentTurn == 2 && model.turnState == GameModel::TurnState::BOCHOACAN &&
           model.listCardOnTable.size() < 10;
  });
  ASSERT_EQ(table.controller->gameModel->currentTurn, 2) << "the deal was not stopped mid-way";
  table.ui.ui->onClickReset();
  engine.ReloadFirstScene();
  engine::RunFrames(engine, 1, {.step = kReloadStep});  // the old scene goes at the frame's end
  engine::RunFrames(engine, 2, {.step = kReloadStep});
  EXPECT_EQ(Play(engine, table, kReloadDeals), Fresh());
}

}  // namespace
}  // namespace phom
