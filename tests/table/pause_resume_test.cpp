// A pause at any moment of a deal, followed by closing the app and opening it again, changes
// nothing of what the deal pays and counts: the store always holds the state play resumes in,
// an ended deal is never played again, and a dealt deal still gets its instant-win check.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/temp_dir.h"
#include "save/save_fixture.h"
#include "table/auto_player.h"
#include "table/restart_fixture.h"
#include "table/table_fixture.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;
using TurnState = GameModel::TurnState;
using HumanStep = GameController::HumanStep;
using testing::App;

// Seat 1 hosts and is dealt three melds holding all ten cards; no other seat wins at once.
const std::array<std::string, 4> kHostWinsAtOnce = {
    "2S 2C 3S 3C 4S 4C 6C 6D 8S", "AS AC AD 5S 6S 7S 9H 9S 9C 9D", "2D 2H 3D 3H 4D 4H 6H 8C 8D",
    "10S 10C JS JC QS QC KS KC 8H"};

struct Records {
  std::array<int, kSeatCount> scores{};
  int deals = 0;  // "SoTran"
  int gameState = -1;
  bool operator==(const Records&) const = default;
};

Records Stored(const engine::Preferences& prefs) {
  Records records;
  for (int i = 0; i < kSeatCount; ++i) {
    records.scores[static_cast<std::size_t>(i)] = prefs.GetInt(save_keys::ScoreOfPlayer(i));
  }
  records.deals = prefs.GetInt("SoTran");
  records.gameState = prefs.GetInt(save_keys::kGameState, -1);
  return records;
}

std::ostream& operator<<(std::ostream& out, const Records& records) {
  out << "scores";
  for (int score : records.scores) out << ' ' << score;
  return out << ", SoTran " << records.deals << ", GameState " << records.gameState;
}

int ChipTotal(const Records& records) {
  int total = 0;
  for (int score : records.scores) total += score;
  return total;
}

class PauseResumeTest : public ::testing::Test {
 protected:
  std::filesystem::path store(int run = 0) const {
    return dir / ("prefs" + std::to_string(run) + ".sqlite");
  }

  engine::testing::TempDir dir;
};

TEST_F(PauseResumeTest, APauseBeforeClosingNeitherRepaysNorSkipsAnything) {
  struct Row {
    const char* name;
    // Seat 1 hosts this deal (dealt at random when empty); the deals go on until `moment`.
    std::array<std::string, 4> hands;
    std::function<bool(App&, const std::vector<LoaiU>& ends)> moment;
    // The deal is over once paused: it is not offered again. Otherwise it resumes and plays
    // to one end.
    bool ended;
    // The kind of the first end after the restart, when it is known.
    std::optional<LoaiU> endAfterRestart = std::nullopt;
  };
  const std::vector<Row> rows = {
      {"the frame after a win has ended the deal", kHostWinsAtOnce,
       [](App&, const std::vector<LoaiU>& ends) { return !ends.empty(); }, true},
      {"the frame after the empty deck has ended the deal",
       {},
       [](App&, const std::vector<LoaiU>& ends) {
         return !ends.empty() && ends.back() == LoaiU::NONE;
       },
       true},
      {"right after dealing, before the instant-win check", kHostWinsAtOnce,
       [](App& app, const std::vector<LoaiU>&) {
         return app.model().gameState == GameState::START && IsShown(app.ui().btnXep);
       },
       false, LoaiU::UTRON},
      {"a computer seat thinking about its take",
       {},
       [held = std::make_shared<int>(0)](App& app, const std::vector<LoaiU>&) {
         const GameModel& model = app.model();
         const bool thinking = model.gameState == GameState::PLAYING && model.currentTurn != 0 &&
                               model.turnState == TurnState::BOCHOACAN;
         *held = thinking ? *held + 1 : 0;
         // A second into the step: the seat's take is being decided.
         return *held == 60;
       },
       false},
      {"the player laying down",
       {},
       [](App& app, const std::vector<LoaiU>&) {
         return app.controller().awaitingHuman() == HumanStep::kHa;
       },
       false},
  };
  for (std::size_t run = 0; run < rows.size(); ++run) {
    const Row& row = rows[run];
    SCOPED_TRACE(row.name);
    Records paused;
    {
      App app(store(static_cast<int>(run)));
      app.engine.random().Seed(31);
      app.engine.prefs().SetInt("FirstTurn", 1);
      if (!row.hands[0].empty()) {
        app.controller().SetNextDeck(testing::DealtDeck(app.model().boardModel, 1, row.hands));
      }
      std::vector<LoaiU> ends;
      app.controller().RegisterEndGame(
          [&](const PlayerModel&, LoaiU kind) { ends.push_back(kind); });
      app.controller().NewGame(false);
      AutoPlayer player(app.engine, app.controller(), app.ui());
      ASSERT_TRUE(app.Run([&] {
        if (row.moment(app, ends)) return true;
        if (app.model().gameState == GameState::OVER) {
          if (IsShown(app.ui().btnNewGame)) app.controller().NewGame(false);
        } else {
          player.Act();
        }
        return false;
      }));
      // Between two frames, as a tap is handled before the frame's posted work.
      app.ui().onClickPause();
      app.Frames(30);
      ASSERT_EQ(app.model().gameState, GameState::PAUSED);
      paused = Stored(app.engine.prefs());
      paused.deals = static_cast<int>(ends.size());
    }
    App app(store(static_cast<int>(run)));
    const Records reopened = Stored(app.engine.prefs());
    EXPECT_NE(reopened.gameState, static_cast<int>(GameState::PAUSED)) << reopened;
    EXPECT_EQ(reopened.deals, paused.deals) << "each ended deal counted once";
    EXPECT_EQ(ChipTotal(reopened), 4 * 5000) << reopened;
    if (row.ended) {
      EXPECT_FALSE(app.controller().dataModel->IsResume()) << "an ended deal is offered again";
      app.controller().NewGame(true);
      app.Frames(300);
      EXPECT_EQ(Stored(app.engine.prefs()).scores, reopened.scores) << "paid twice";
      continue;
    }
    ASSERT_TRUE(app.controller().dataModel->IsResume());
    std::vector<LoaiU> ends;
    app.controller().RegisterEndGame([&](const PlayerModel&, LoaiU kind) { ends.push_back(kind); });
    app.controller().NewGame(true);
    AutoPlayer player(app.engine, app.controller(), app.ui());
    bool whole = true;
    ASSERT_TRUE(app.Run([&] {
      player.Act();
      whole = whole && testing::EveryCardInOnePlace(app.model());
      return !ends.empty();
    }));
    app.Frames(150);
    EXPECT_TRUE(whole);
    ASSERT_EQ(ends.size(), 1u);
    if (row.endAfterRestart) {
      EXPECT_EQ(ends[0], *row.endAfterRestart);
      EXPECT_EQ(app.model().currentTurn, 1) << "the host's instant win";
    }
    const Records after = Stored(app.engine.prefs());
    EXPECT_EQ(after.deals, paused.deals + 1) << after;
    EXPECT_EQ(ChipTotal(after), 4 * 5000) << after;
    EXPECT_FALSE(app.controller().dataModel->IsResume());
  }
}

TEST_F(PauseResumeTest, AStoreThatHoldsAPausedDealtDealStillResumesAndChecksTheDealtHands) {
  // Stores written before the pause was kept out of them can hold "paused" where the deal was
  // only dealt; the instant-win check has then not run.
  {
    App app(store());
    app.engine.prefs().SetInt("FirstTurn", 1);
    app.controller().SetNextDeck(testing::DealtDeck(app.model().boardModel, 1, kHostWinsAtOnce));
    app.controller().NewGame(false);
    ASSERT_TRUE(app.Run(
        [&] { return app.model().gameState == GameState::START && IsShown(app.ui().btnXep); }));
    app.Frames(10);
    app.engine.prefs().SetInt(save_keys::kGameState, static_cast<int>(GameState::PAUSED));
  }
  App app(store());
  ASSERT_TRUE(app.controller().dataModel->IsResume());
  std::vector<std::pair<int, LoaiU>> ends;
  app.controller().RegisterEndGame(
      [&](const PlayerModel& seat, LoaiU kind) { ends.emplace_back(seat.index, kind); });
  app.controller().NewGame(true);
  ASSERT_TRUE(app.Run([&] { return !ends.empty(); }, 120))
      << static_cast<int>(app.model().gameState) << " " << static_cast<int>(app.model().turnState)
      << testing::Table(app.model());
  EXPECT_EQ(ends, (std::vector<std::pair<int, LoaiU>>{{1, LoaiU::UTRON}}));
}

TEST_F(PauseResumeTest, ADealThatEndsWhilePausedStaysOverWhenPlayGoesOn) {
  // Seat 1's eaten 6H completes an ordinary win; the check after the take answers while the
  // game is paused.
  App app(store());
  testing::GoodDeal::WriteWinningTake(app.engine.prefs(), app.model().boardModel);
  int ends = 0;
  app.controller().RegisterEndGame([&](const PlayerModel&, LoaiU) { ++ends; });
  app.controller().NewGame(true);
  app.ui().onClickPause();
  ASSERT_TRUE(app.Run([&] { return ends > 0; }, 30));
  app.ui().onClickResume();
  EXPECT_EQ(app.model().gameState, GameState::OVER);
  app.Frames(120);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(IsShown(app.ui().btnNewGame));
}

}  // namespace
}  // namespace phom
