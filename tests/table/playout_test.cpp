// Random playouts through the whole table: seeded runs of successive deals, the computer seats on
// their workers and the human's seat played by the autoplayer through its controls, with the
// invariants checked after every frame: each card in one place, eaten cards in hand, every chip
// kept, seats in range, no hand above ten cards; and per deal one end, opened by the host.
//
// Replay one run: PHOM_TEST_SEED=<seed> ./table_tests --gtest_filter='Playout*' (or the same in
// table_long_tests, which plays many more runs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "table/auto_player.h"
#include "table_fixture.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;

// Large steps keep the playouts quick; every wait still lasts its time and at least a frame.
constexpr double kStep = 0.25;
constexpr int kDealsPerRun = 4;

// The quick suite plays a few runs; the long one (built with a larger count) many more.
#ifndef PHOM_PLAYOUT_RUNS
#define PHOM_PLAYOUT_RUNS 10
#endif

class PlayoutTest : public testing::TableTest {
 protected:
  void PlayRun(std::uint64_t seed) {
    engine.random().Seed(seed);
    controller().gameModel->isGuiBai = seed % 3 != 0;
    const int chips = Chips();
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
      bool opened = false;
      const bool done = RunUntil(
          [&] {
            Check(chips, opened);
            player.Act();
            return (ends > 0 && IsShown(ui().btnNewGame)) || HasFailure();
          },
          5000, kStep);
      ASSERT_TRUE(done) << "the deal did not end";
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(player.missedTaps(), 0);
    }
    controller().RegisterEndGame({});
  }

  void Check(int chips, bool& opened) {
    const GameModel& game = model();
    std::map<const CardModel*, int> places;
    for (const CardModel* card : game.listCardOnTable) ++places[card];
    for (const auto& seat : game.listPlayer) {
      for (const CardModel* card : seat->list_hold) ++places[card];
      for (const CardModel* card : seat->list_out) ++places[card];
      for (const CardModel* card : seat->phom.GetAllCards()) ++places[card];
      for (const CardModel* card : seat->list_eat) {
        EXPECT_TRUE(Contains(seat->list_hold, card))
            << "seat " << seat->index << " ate " << CardCode(card) << " and lost it";
      }
      EXPECT_LE(seat->list_hold.size(), 10u) << "seat " << seat->index;
    }
    EXPECT_EQ(places.size(), 52u);
    for (const auto& [card, count] : places) EXPECT_EQ(count, 1) << CardCode(card);
    EXPECT_EQ(Chips(), chips);
    EXPECT_GE(game.currentTurn, 0);
    EXPECT_LT(game.currentTurn, 4);
    EXPECT_GE(game.index_player_ha_dau, 0);
    EXPECT_LT(game.index_player_ha_dau, 4);
    if (opened) return;
    for (const auto& seat : game.listPlayer) {
      if (seat->list_out.empty()) continue;
      // The first discard of the deal: the host's, from ten cards, before anyone drew.
      opened = true;
      EXPECT_EQ(seat->index, game.host);
      EXPECT_EQ(seat->list_out.size(), 1u);
      EXPECT_EQ(seat->list_hold.size(), 9u);
      EXPECT_EQ(game.listCardOnTable.size(), 15u);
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
};

TEST_F(PlayoutTest, SeededRunsKeepEveryInvariantAfterEveryFrame) {
  for (std::uint64_t seed : Seeds(PHOM_PLAYOUT_RUNS)) {
    SCOPED_TRACE(::testing::Message() << "PHOM_TEST_SEED=" << seed);
    PlayRun(seed);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace phom
