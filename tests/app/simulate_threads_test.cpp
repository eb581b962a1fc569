// Two hundred whole deals through the simulator, whose computer seats think on worker threads:
// no violation of the table's invariants. Under ThreadSanitizer the program itself is built with
// it, so a race between a worker and the main thread fails the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "phom_process.h"

namespace phom {
namespace {

TEST(SimulateThreadsTest, TwoHundredDealsKeepEveryInvariant) {
  const testing::PhomRun run =
      testing::RunPhom({"simulate", "--deals", "200", "--seed", "2026", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["deals"], 200);
  EXPECT_EQ(report["violations"], 0);
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace phom
