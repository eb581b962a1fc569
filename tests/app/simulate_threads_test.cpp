// Two hundred whole deals through the simulator, whose computer seats think on worker threads:
// no violation of the table's invariants. Under ThreadSanitizer the program itself is built with
// it, so a race between a worker and the main thread fails the run. Thinking between frames on the
// main thread, the simulator's default, plays the very same deals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "phom_process.h"

namespace phom {
namespace {

TEST(SimulateThreadsTest, TwoHundredDealsKeepEveryInvariantAndThinkingBetweenFramesPlaysTheSame) {
  const testing::PhomRun run = testing::RunPhom(
      {"simulate", "--deals", "200", "--seed", "2026", "--worker-threads", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["deals"], 200);
  EXPECT_EQ(report["violations"], 0);
  EXPECT_EQ(run.err, "");

  const testing::PhomRun between =
      testing::RunPhom({"simulate", "--deals", "200", "--seed", "2026", "--json"});
  ASSERT_EQ(between.exit_code, 0) << between.err;
  nlohmann::json same = nlohmann::json::parse(between.out);
  for (nlohmann::json* timed : {&report, &same}) {
    timed->erase("seconds");
    timed->erase("deals_per_second");
  }
  EXPECT_EQ(same, report);
}

}  // namespace
}  // namespace phom
