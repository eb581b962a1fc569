// What the whole table controller writes to the store: seeded deals played headless, the computer
// seats on their workers and the human's seat by the autoplayer, with the saved deal judged at
// every frame boundary, where a killed game's store would stop. Every store the game writes must
// be one the resume accepts; a refusal prints the problem and the table of that moment.
//
// Replay one run: PHOM_TEST_SEED=<seed> ./save_table_tests (the long suite plays many more runs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/saved_deal.h"
#include "table/restart_fixture.h"
#include "table/table_fixture.h"

namespace phom {
namespace {

constexpr double kStep = 0.25;
constexpr int kDealsPerRun = 4;

#ifndef PHOM_STORE_RUNS
#define PHOM_STORE_RUNS 8
#endif

class TableStoreTest : public testing::TableTest {
 protected:
  // Plays a run of deals, judging the store before every frame and counting the steps it was seen
  // at, to show the run went through eating, laying down and sending. The human sorts its hand
  // now and then, at any moment, a step of its own turn pending too.
  void PlayRun(std::uint64_t seed) {
    PlaySeededDeals(seed, kDealsPerRun, kStep, [&](int) { CheckStore(); });
  }

  void CheckStore() {
    const SavedDeal deal = ReadSavedDeal(engine.prefs(), model().boardModel);
    ASSERT_TRUE(deal.problems.empty()) << deal.problems.front() << "\n" << testing::Table(model());
    if (!deal.hasDeal || !deal.gameState || *deal.gameState == 3) return;
    ++steps_[deal.turnState.value_or(0)];
    for (const SavedSeat& seat : deal.seats) {
      if (!seat.list_eat.empty()) ++eaten_;
      if (!seat.melds.empty()) ++laid_;
    }
  }

  std::array<int, 5> steps_{};
  int eaten_ = 0;
  int laid_ = 0;
};

TEST_F(TableStoreTest, EveryFrameOfSeededDealsLeavesAStoreTheResumeAccepts) {
  for (std::uint64_t seed : testing::SeedsToPlay(PHOM_STORE_RUNS)) {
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
