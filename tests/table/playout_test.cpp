// Random playouts through the whole table: seeded runs of successive deals, the computer seats on
// their workers and the human's seat played by the autoplayer through its controls, with the
// invariants checked after every frame: each card in one place, eaten cards in hand, every chip
// kept, seats in range, no hand above ten cards; and per deal one end, opened by the host.
//
// Replay one run: PHOM_TEST_SEED=<seed> ./table_tests --gtest_filter='Playout*' (or the same in
// table_long_tests, which plays many more runs).
#include <gtest/gtest.h>

#include <map>

#include "table/auto_player.h"
#include "table_fixture.h"

namespace phom {
namespace {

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
    const int chips = Chips();
    int checking = -1;
    bool opened = false;
    PlaySeededDeals(seed, kDealsPerRun, kStep, [&](int deal) {
      // Each deal is opened once: the check of the opening starts again with each deal.
      if (deal != checking) {
        checking = deal;
        opened = false;
      }
      Check(chips, opened);
    });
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
};

TEST_F(PlayoutTest, SeededRunsKeepEveryInvariantAfterEveryFrame) {
  for (std::uint64_t seed : testing::SeedsToPlay(PHOM_PLAYOUT_RUNS)) {
    SCOPED_TRACE(::testing::Message() << "PHOM_TEST_SEED=" << seed);
    PlayRun(seed);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace phom
