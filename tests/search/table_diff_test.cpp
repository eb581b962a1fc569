// The search's deal against the table's: seeded deals are played through the table controller
// (the computer seats by their strategies on worker threads, the human's seat by the autoplayer),
// and each one is played again in the search's model from its record's deal event, driven by the
// decisions the record shows: the draw or eat, the discard, the melds laid, the sends and the end
// of sending. Each decision must be a legal move of the model at that point, and the model's own
// record, every consequence included (payments, moved discards, the winning lay-downs, the end
// with its points and balances), must equal the table's, event for event.
//
// Replay one run: PHOM_TEST_SEED=<seed> build/tests/search/search_table_tests (or the long suite).
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "save/deal_record_json.h"
#include "search/apply.h"
#include "search/deal_events.h"
#include "search/deal_start.h"
#include "search/moves.h"
#include "search/record_state.h"
#include "search/settlement.h"
#include "table/table_fixture.h"

namespace phom::search {
namespace {

constexpr double kStep = 0.25;
constexpr int kDealsPerRun = 3;

// The quick suite plays a few runs; the long one (built with a larger count) many more.
#ifndef PHOM_SEARCH_DIFF_RUNS
#define PHOM_SEARCH_DIFF_RUNS 10
#endif

std::string Line(const DealEvent& event) { return DealEventLine(1, event); }

// The first event where two records part, as the two lines, or empty when one is the start of
// the other.
std::string FirstDifference(const DealRecord& mine, const DealRecord& table) {
  for (std::size_t i = 0; i < mine.size() && i < table.size(); ++i) {
    if (mine[i] == table[i]) continue;
    return "event " + std::to_string(i) + ":\n  model " + Line(mine[i]) + "\n  table " +
           Line(table[i]);
  }
  return "";
}

// Plays the table's deal again in the model, failing at the first decision that is not legal
// there or the first event that differs.
void Replay(const DealRecord& table, bool send_cards) {
  ASSERT_FALSE(table.empty());
  DealSetup setup;
  ASSERT_EQ(ReadDealEvent(table.front(), send_cards, setup), "");
  DealRecord mine;
  DealState state = StartDeal(setup, &mine);
  MoveList legal;
  while (!state.over()) {
    ASSERT_EQ(FirstDifference(mine, table), "");
    ASSERT_LT(mine.size(), table.size()) << "the table's deal ended where the model's goes on";
    const DealEvent& next = table[mine.size()];
    const std::optional<Move> move = DecisionOf(state, next);
    ASSERT_TRUE(move) << "the model waits for seat " << int{state.current} << " at step "
                      << static_cast<int>(state.step) << ", the table's record goes on with "
                      << Line(next);
    ASSERT_TRUE(IsLegal(state, *move)) << "not a legal move of the model: " << Line(next);
    Apply(state, *move, &mine);
  }
  EXPECT_EQ(FirstDifference(mine, table), "");
  EXPECT_EQ(mine.size(), table.size()) << "the model's deal ended where the table's goes on";
}

class TableDiffTest : public testing::TableTest {
 protected:
  // Plays successive deals from `seed` through the table, from the given balances, and replays
  // each one in the model as it ends.
  void PlayAndReplay(std::uint64_t seed, bool send_cards, const std::array<int, 4>& chips) {
    engine.random().Seed(seed);
    controller().gameModel->isGuiBai = send_cards;
    for (int i = 0; i < kSeatCount; ++i) Seat(i).score = chips[i];
    // The human's seat never presses sort: the record does not say when a sort reordered the
    // hand, and a hand's order decides which melds a winning take lays when arrangements tie.
    AutoPlayer player(engine, controller(), ui(), {.sortEvery = 0});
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
      ASSERT_TRUE(RunUntil(
          [&] {
            player.Act();
            return (ends > 0 && IsShown(ui().btnNewGame)) || HasFailure();
          },
          5000, kStep))
          << "the deal did not end";
      ++replayed_;
      Replay(model().record, send_cards);
    }
    controller().RegisterEndGame({});
  }

  int replayed_ = 0;
};

// Each seed plays with sending on, with it off, and from balances at the edges of their range,
// where a payer pays only what it can and a payee takes only what fits.
TEST_F(TableDiffTest, EveryDealOfTheTablePlaysTheSameInTheModel) {
  struct Run {
    bool send_cards;
    std::array<int, 4> chips;
  };
  constexpr int kLimit = kBalanceLimit;
  const Run runs[] = {{true, {5000, 5000, 5000, 5000}},
                      {false, {5000, 5000, 5000, 5000}},
                      {true, {-kLimit + 3, kLimit - 5, -kLimit, kLimit}}};
  const std::vector<std::uint64_t> seeds = testing::SeedsToPlay(PHOM_SEARCH_DIFF_RUNS);
  for (std::uint64_t seed : seeds) {
    for (const Run& run : runs) {
      SCOPED_TRACE(::testing::Message()
                   << "PHOM_TEST_SEED=" << seed << ", sending " << (run.send_cards ? "on" : "off")
                   << ", balances " << run.chips[0] << " " << run.chips[1] << " " << run.chips[2]
                   << " " << run.chips[3]);
      PlayAndReplay(seed, run.send_cards, run.chips);
    }
  }
  EXPECT_EQ(replayed_, static_cast<int>(seeds.size() * std::size(runs)) * kDealsPerRun);
}

}  // namespace
}  // namespace phom::search
