// Two tables in one process, stepped in turn on one thread, each play exactly the deals they
// play alone. Anything of a table reached through a global (its queue, its widgets, its sounds,
// its card views' selection mode, its rules options, its pause) would let one table act on the
// other's deal, and the deals would differ.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "presentation/ui_button.h"
#include "table/auto_player.h"
#include "table/game_table.h"
#include "table/restart_fixture.h"

namespace phom {
namespace {

constexpr int kDeals = 6;

// One table playing deals by itself, the human's seat by the autoplayer, a frame at a time.
class TableRun {
 public:
  TableRun(std::uint64_t seed, bool send_cards) : engine_(platform_, seed) {
    engine_.log().SetSink({});
    table_ = BuildGameTable(engine_.scene(), {});
    engine::RunFrames(engine_, 2, {.step = kStep});
    table_.controller->gameModel->isGuiBai = send_cards;
    engine_.prefs().SetInt("FirstTurn", 1);
    table_.controller->RegisterEndGame([this](const PlayerModel& winner, LoaiU kind) {
      // The frame of the end too: work of this table run in the other's frames would come late.
      trace_.push_back("deal " + std::to_string(trace_.size()) + " at frame " +
                       std::to_string(frames_) + " won by " + std::to_string(winner.index) +
                       " kind " + std::to_string(static_cast<int>(kind)) + "\n" +
                       testing::Table(*table_.controller->gameModel));
    });
    player_ = std::make_unique<AutoPlayer>(engine_, *table_.controller, *table_.ui.ui);
    table_.controller->NewGame(false);
  }

  bool done() const { return static_cast<int>(trace_.size()) >= kDeals; }

  void Frame() {
    if (done()) return;
    GameController& controller = *table_.controller;
    if (controller.gameModel->gameState == GameModel::GameState::OVER) {
      if (IsShown(table_.ui.ui->btnNewGame)) controller.NewGame(false);
    } else {
      player_->Act();
    }
    engine::RunFrames(engine_, 1, {.step = kStep});
    ++frames_;
  }

  // What the run did: every deal's end with the table as it ended, and the balances.
  std::string Result() const {
    std::string text;
    for (const std::string& deal : trace_) text += deal + "\n";
    const std::array<int, 4> scores = *table_.controller->Scores();
    for (int score : scores) text += std::to_string(score) + " ";
    return text + "missed taps " + std::to_string(player_->missedTaps());
  }
  std::int64_t frames() const { return frames_; }

 private:
  static constexpr double kStep = 1.0 / 20;
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  GameTable table_;
  std::unique_ptr<AutoPlayer> player_;
  std::vector<std::string> trace_;
  std::int64_t frames_ = 0;
};

std::string Alone(std::uint64_t seed, bool send_cards) {
  TableRun run(seed, send_cards);
  for (int frame = 0; frame < 200000 && !run.done(); ++frame) run.Frame();
  EXPECT_TRUE(run.done()) << "seed " << seed;
  return run.Result();
}

TEST(TwoTablesTest, TwoTablesSideBySideEachPlayTheirOwnDeals) {
  const std::string first_alone = Alone(11, true);
  const std::string second_alone = Alone(29, false);
  ASSERT_NE(first_alone, second_alone);

  TableRun first(11, true);
  TableRun second(29, false);
  // Unevenly, so that work of one table that ran in the other's frames would run at another
  // moment of its own deal: the second table makes two frames for every one of the first.
  for (int frame = 0; frame < 400000 && !(first.done() && second.done()); ++frame) {
    if (frame % 3 == 0) first.Frame();
    second.Frame();
  }
  ASSERT_TRUE(first.done() && second.done());
  EXPECT_EQ(first.Result(), first_alone);
  EXPECT_EQ(second.Result(), second_alone);
}

}  // namespace
}  // namespace phom
