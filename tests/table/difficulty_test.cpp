// The levels of the settings at the table: a deal at each searching level plays to its end with
// the computer seats deciding as the search says, and replays event for event from the game's
// seed; the level is stored with the settings, and a change applies from the next deal, while a
// saved deal resumes at the level it started with (a save from before levels, at the medium one).
#include <gtest/gtest.h>

#include <string>

#include "engine/temp_dir.h"
#include "match/difficulty.h"
#include "save/save_keys.h"
#include "search/card_rules.h"
#include "table/auto_player.h"
#include "table/restart_fixture.h"
#include "table/searching_seat.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;
using testing::App;

constexpr std::uint64_t kSeed = 2027;

// Plays one fresh deal from `seed` on a new app at `level`, the human's seat by the autoplayer,
// and answers its record.
DealRecord PlayDeal(const std::filesystem::path& store, Difficulty level, std::uint64_t seed) {
  App app(store);
  app.ui().onChangeDifficulty(static_cast<int>(level));
  app.engine.random().Seed(seed);
  app.engine.prefs().SetInt("FirstTurn", 1);
  app.controller().NewGame(false);
  EXPECT_EQ(app.model().difficulty, level);
  AutoPlayer player(app.engine, app.controller(), app.ui());
  EXPECT_TRUE(app.Run([&] {
    player.Act();
    return app.model().gameState == GameState::OVER;
  })) << "the deal did not end";
  EXPECT_TRUE(testing::EveryCardInOnePlace(app.model()));
  return app.model().record;
}

TEST(DifficultyTest, ADealAtEachSearchingLevelPlaysAsTheSearchSaysAndReplaysFromItsSeed) {
  engine::testing::TempDir dir;
  for (const Difficulty level : {Difficulty::kEasy, Difficulty::kHard, Difficulty::kExpert}) {
    SCOPED_TRACE(::testing::Message() << "level " << static_cast<int>(level));
    const std::string name = std::to_string(static_cast<int>(level));
    const DealRecord record = PlayDeal(dir / ("a" + name + ".sqlite"), level, kSeed);
    ASSERT_FALSE(record.empty());
    ASSERT_EQ(record.back().kind, DealEventKind::kEnd);
    EXPECT_EQ(PlayDeal(dir / ("b" + name + ".sqlite"), level, kSeed), record)
        << "the same seed plays the same deal";

    // Every discard of a computer seat is the search's answer on the deal as it stood.
    int discards = 0;
    for (std::size_t i = 1; i < record.size(); ++i) {
      const DealEvent& event = record[i];
      if (event.kind != DealEventKind::kDiscard || event.seat == 0) continue;
      const DealRecord before(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(i));
      const std::optional<search::Decision> decision =
          SeatDecision(before, true, false, event.seat, *SearchLevelOf(level));
      ASSERT_TRUE(decision.has_value()) << "event " << i;
      ASSERT_EQ(decision->move.kind, search::MoveKind::kDiscard) << "event " << i;
      EXPECT_EQ(RecordCard(*search::BoardCard(decision->move.card)), event.card) << "event " << i;
      ++discards;
    }
    EXPECT_GT(discards, 0);
  }
}

class LevelStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path store() const { return dir / "prefs.sqlite"; }
  engine::testing::TempDir dir;
};

TEST_F(LevelStoreTest, AChangeAppliesFromTheNextDealAndASavedDealResumesAtItsOwnLevel) {
  {
    App app(store());
    EXPECT_EQ(app.engine.prefs().GetInt("DoKho", -1), static_cast<int>(Difficulty::kMedium))
        << "medium is the default";
    app.ui().onChangeDifficulty(static_cast<int>(Difficulty::kEasy));
    app.engine.random().Seed(kSeed);
    app.controller().NewGame(false);
    ASSERT_EQ(app.model().difficulty, Difficulty::kEasy);
    // The human waits at its turn, well into the deal, when the store is whole.
    AutoPlayer player(app.engine, app.controller(), app.ui());
    int waited = 0;
    ASSERT_TRUE(app.Run([&] {
      const bool waiting = app.controller().awaitingHuman() != HumanStep::kNone;
      waited = waiting && app.model().record.size() > 12 ? waited + 1 : 0;
      if (waited == 0) player.Act();
      return waited >= 10;
    }));
    app.ui().onChangeDifficulty(static_cast<int>(Difficulty::kHard));
    EXPECT_EQ(app.engine.prefs().GetInt("DoKho"), static_cast<int>(Difficulty::kHard));
    EXPECT_EQ(app.model().difficulty, Difficulty::kEasy) << "the deal in progress keeps its own";
  }
  {
    App app(store());
    app.controller().NewGame(true);
    ASSERT_EQ(app.model().gameState, GameState::PLAYING) << "the deal resumed";
    EXPECT_EQ(app.model().difficulty, Difficulty::kEasy) << "at the level it started with";
    AutoPlayer player(app.engine, app.controller(), app.ui());
    ASSERT_TRUE(app.Run([&] {
      player.Act();
      return app.model().gameState == GameState::OVER;
    }));
    EXPECT_EQ(app.model().difficulty, Difficulty::kEasy);
    app.controller().NewGame(false);
    EXPECT_EQ(app.model().difficulty, Difficulty::kHard) << "the next deal plays at the setting";
    app.Frames(5);
  }
}

TEST_F(LevelStoreTest, ADealSavedWithoutItsLevelResumesAtTheMediumLevel) {
  {
    App app(store());
    app.ui().onChangeDifficulty(static_cast<int>(Difficulty::kExpert));
    app.engine.random().Seed(kSeed);
    app.controller().NewGame(false);
    ASSERT_TRUE(app.Run([&] { return app.controller().awaitingHuman() != HumanStep::kNone; }));
    app.Frames(10);
    ASSERT_TRUE(app.engine.prefs().HasKey(save_keys::kDealDifficulty));
    app.engine.prefs().DeleteKey(save_keys::kDealDifficulty);
  }
  App app(store());
  app.controller().NewGame(true);
  ASSERT_EQ(app.model().gameState, GameState::PLAYING) << "the deal resumed";
  EXPECT_EQ(app.model().difficulty, Difficulty::kMedium);
}

}  // namespace
}  // namespace phom
