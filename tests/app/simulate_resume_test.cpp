// phom simulate --resume and --speed from the outside: a store with nothing to resume starts a
// fresh deal and says so, and bad values of the new options are named and exit with 2. Resuming
// a deal cut off in play is the kill test's (simulate_kill_test.cpp).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "phom_process.h"

namespace phom {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class SimulateResumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = ::testing::TempDir() + "phom_resume_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Store() const { return (dir_ / "prefs.sqlite").string(); }

  std::filesystem::path dir_;
};

TEST_F(SimulateResumeTest, AStoreWithNoDealToResumeStartsAFreshOne) {
  // First a store that does not exist yet, then one whose last deal was played to its end.
  for (const char* store : {"missing", "ended"}) {
    SCOPED_TRACE(store);
    const testing::PhomRun run = testing::RunPhom(
        {"simulate", "--prefs", Store(), "--resume", "--deals", "2", "--seed", "4", "--json"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("no saved deal to resume in " + Store()));
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["resumed"], false);
    EXPECT_EQ(report["deals"], 2);
    EXPECT_EQ(report["violations"], 0);
  }
}

TEST_F(SimulateResumeTest, APacedRunPlaysLikeAnyOther) {
  const testing::PhomRun run = testing::RunPhom(
      {"simulate", "--prefs", Store(), "--speed", "2000", "--deals", "1", "--seed", "9", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["deals"], 1);
  EXPECT_EQ(report["violations"], 0);
  EXPECT_EQ(report["resumed"], false);
}

TEST(SimulateResumeArgsTest, BadValuesAreNamedAndExitWithTwo) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"--speed", "0"}, "--speed needs a number from 1 to 10000, got '0'"},
      {{"--speed", "-3"}, "--speed needs a number from 1 to 10000, got '-3'"},
      {{"--speed", "fast"}, "--speed needs a number from 1 to 10000, got 'fast'"},
      {{"--speed", "2x"}, "--speed needs a number from 1 to 10000, got '2x'"},
      {{"--speed", "nan"}, "--speed needs a number from 1 to 10000, got 'nan'"},
      {{"--speed", "inf"}, "--speed needs a number from 1 to 10000, got 'inf'"},
      {{"--speed="}, "--speed needs a number from 1 to 10000, got ''"},
      {{"--speed"}, "--speed needs a value"},
      {{"--resume"}, "--resume needs --prefs PATH"},
      {{"--resume=yes", "--prefs", "p.sqlite"}, "--resume takes no value"},
  };
  for (const auto& [args, message] : rows) {
    SCOPED_TRACE(message);
    std::vector<std::string> command = {"simulate"};
    command.insert(command.end(), args.begin(), args.end());
    const testing::PhomRun run = testing::RunPhom(command);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_THAT(run.err, StartsWith("phom simulate: "));
    EXPECT_THAT(run.err, HasSubstr(message));
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace phom
