// phom tournament split over threads: the deals are shared out among the jobs, and the result
// must be the one a single job plays (ThreadSanitizer runs this suite too).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "phom_process.h"

namespace phom {
namespace {

using testing::RunPhom;

nlohmann::json Played(const char* seats, const char* deals, const char* jobs) {
  const testing::PhomRun run = RunPhom(
      {"tournament", "--seats", seats, "--deals", deals, "--seed", "99", "--jobs", jobs, "--json"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  nlohmann::json report = nlohmann::json::parse(run.out);
  for (nlohmann::json& seat : report["seats"]) seat.erase("decision_ms");
  return report;
}

TEST(TournamentThreadsTest, FourJobsPlayTheTournamentOneJobPlays) {
  // Strategies and the easy level over many deals, the searching levels over a few.
  EXPECT_EQ(Played("easy,medium,auto,Bot4Controller", "40", "4"),
            Played("easy,medium,auto,Bot4Controller", "40", "1"));
  EXPECT_EQ(Played("hard,medium,easy,medium", "3", "4"),
            Played("hard,medium,easy,medium", "3", "1"));
  // More jobs than deals: the deals still play once each.
  EXPECT_EQ(Played("medium,easy,medium,easy", "2", "8"),
            Played("medium,easy,medium,easy", "2", "1"));
}

}  // namespace
}  // namespace phom
