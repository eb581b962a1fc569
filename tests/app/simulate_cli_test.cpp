// phom simulate from the outside: its report, its replay from a seed, its store, and its answers
// to bad arguments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/store_fixture.h"
#include "engine/temp_dir.h"
#include "phom_process.h"

namespace phom {
namespace {

using ::testing::HasSubstr;
using testing::RunPhom;
using ::testing::StartsWith;

// The exit code check does not stop the test, so parsing still runs after a failed run. Output
// that is not JSON then makes parse throw, which fails the test as well, and the program's own
// error text is printed beside the exit code.
nlohmann::json Report(const testing::PhomRun& run) {
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

int Sum(const nlohmann::json& values) {
  int total = 0;
  for (const auto& value : values) total += value.get<int>();
  return total;
}

TEST(SimulateCliTest, TheReportAddsUp) {
  const nlohmann::json report =
      Report(RunPhom({"simulate", "--deals", "40", "--seed", "5", "--json"}));
  EXPECT_EQ(report["deals"], 40);
  EXPECT_EQ(report["seed"], 5);
  // One win is counted per deal, so the seats' wins must add up to the 40 deals asked for.
  EXPECT_EQ(Sum(report["wins"]), 40);
  // The four endings must cover the deals without overlap: a deal counted twice, or under no
  // ending, moves the sum away from 40.
  const nlohmann::json& ends = report["ends"];
  EXPECT_EQ(ends["UTRON"].get<int>() + ends["UTHUONG"].get<int>() + ends["UKHAN"].get<int>() +
                ends["DECK"].get<int>(),
            40);
  EXPECT_EQ(report["chips_start"], nlohmann::json::parse("[5000, 5000, 5000, 5000]"));
  // Chips only change hands. Four seats starting at 5000 hold 20000 together, and the same total
  // must remain at the end.
  EXPECT_EQ(Sum(report["chips_end"]), 20000);
  // Without this, a run that never paid out would pass the sum above.
  EXPECT_NE(report["chips_end"], report["chips_start"]);
  EXPECT_GT(report["eats"].get<int>(), 0);
  EXPECT_EQ(report["violations"], 0);
  EXPECT_GT(report["seconds"].get<double>(), 0);
  EXPECT_GT(report["deals_per_second"].get<double>(), 0);
}

TEST(SimulateCliTest, TheSameSeedGivesTheSameRunAndAnotherSeedAnotherOne) {
  // Runs 25 deals and drops the two timing fields, which depend on the machine's speed and would
  // make even identical runs compare unequal.
  auto run = [](const char* seed, const char* send) {
    nlohmann::json report = Report(
        RunPhom({"simulate", "--deals", "25", "--seed", seed, "--send-cards", send, "--json"}));
    report.erase("seconds");
    report.erase("deals_per_second");
    return report;
  };
  const nlohmann::json first = run("17", "on");
  EXPECT_EQ(run("17", "on"), first);
  // This and the next check change one input each against the first run, so a seed or a
  // card-sending switch that was ignored would show up as an equal report.
  EXPECT_NE(run("18", "on"), first);
  EXPECT_NE(run("17", "off"), first);
}

TEST(SimulateCliTest, WithoutASeedARandomOneIsPrintedAndReplaysTheRun) {
  const testing::PhomRun table = RunPhom({"simulate", "--deals", "5"});
  ASSERT_EQ(table.exit_code, 0) << table.err;
  EXPECT_THAT(table.out, HasSubstr("wins"));
  EXPECT_THAT(table.out, HasSubstr("violations  0"));
  const std::size_t at = table.out.find("(seed ");
  // Has to stop the test here: the arithmetic below would wrap around on npos and cut out
  // unrelated text.
  ASSERT_NE(at, std::string::npos) << table.out;
  // "(seed " is six characters long. If it starts at 10 and the bracket closes at 18, the seed
  // starts at 16 and is 18 - 10 - 6 = 2 characters long.
  const std::string seed = table.out.substr(at + 6, table.out.find(')', at) - at - 6);
  const testing::PhomRun again = RunPhom({"simulate", "--deals", "5", "--seed", seed});
  // The same table apart from the timing line.
  auto without_time = [](const std::string& text) { return text.substr(0, text.find("time")); };
  EXPECT_EQ(without_time(again.out), without_time(table.out));
}

// A leading zero is not octal, and the last of a repeated option counts, as they always did.
TEST(SimulateCliTest, NumbersAreDecimalAndARepeatedOptionTakesTheLastValue) {
  // Read as octal, 010 would be 8 and 0017 would be 15. Taking the first --deals would give 9, so
  // the expected 10 settles both rules at once.
  const nlohmann::json report =
      Report(RunPhom({"simulate", "--deals", "9", "--deals", "010", "--seed", "0017", "--json"}));
  EXPECT_EQ(report["deals"], 10);
  EXPECT_EQ(report["seed"], 17);
}

TEST(SimulateCliTest, AStoreKeepsTheBalancesForTheNextRun) {
  // The process id keeps test processes that run at the same time from sharing a store.
  const std::filesystem::path store = std::filesystem::temp_directory_path() /
                                      ("phom-simulate-" + std::to_string(getpid()) + ".sqlite");
  // A file left by an earlier process with the same id would carry its balances into the first
  // run. Removing a path that does not exist is not an error.
  std::filesystem::remove(store);
  const nlohmann::json first = Report(
      RunPhom({"simulate", "--deals", "6", "--seed", "3", "--prefs", store.string(), "--json"}));
  const nlohmann::json second = Report(
      RunPhom({"simulate", "--deals", "6", "--seed", "3", "--prefs", store.string(), "--json"}));
  EXPECT_EQ(second["chips_start"], first["chips_end"]);
  std::filesystem::remove(store);
}

TEST(SimulateCliTest, AStoreThatIsDamagedOrCannotBeWrittenIsSaidAndTheExitCodeTells) {
  namespace fs = std::filesystem;
  constexpr fs::perms kReadOnly =
      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // Each case pairs a state of the store with the exit code and a piece of the error text: 0 when
  // the run goes on despite damage, 3 when only saving fails, 2 when the store cannot be used at
  // all. The read-only folder keeps its execute bits, since without them the file inside could not
  // even be reached.
  const struct {
    const char* name;
    bool damaged;    // the store is overwritten with text
    fs::perms file;  // after a first run wrote it
    fs::perms folder;
    int exit;
    const char* said;
  } kCases[] = {
      {"a damaged store", true, fs::perms::all, fs::perms::all, 0, "was not a readable store"},
      {"a read-only file", false, kReadOnly, fs::perms::all, 3, "could not save to"},
      {"a read-only folder", false, kReadOnly,
       kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, 2,
       "cannot use the store"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempDir dir;
    const fs::path store = dir / "prefs.sqlite";
    Report(
        RunPhom({"simulate", "--deals", "1", "--seed", "3", "--prefs", store.string(), "--json"}));
    // Has to come before the permissions are set, and after the first run, whose valid store it
    // replaces.
    if (c.damaged) engine::testing::WriteBytes(store, "ScoreOfPlayer0=5000\n");
    fs::permissions(store, c.file);
    fs::permissions(dir.path(), c.folder);
    const std::string before = engine::testing::ReadBytes(store);
    // Declared outside the block so that the result outlives the unprivileged scope.
    testing::PhomRun run;
    {
      engine::testing::Unprivileged unprivileged;
      // Permission bits do not bind a privileged user, so the cases that rely on them are skipped
      // where the store is not refused. The skip leaves the whole test, not just this case; the
      // damaged store needs no permissions and comes first, so it has been checked by then.
      if (!c.damaged && !engine::testing::Unprivileged::Refused(store)) {
        GTEST_SKIP() << "permissions do not hold here";
      }
      run =
          RunPhom({"simulate", "--deals", "2", "--seed", "4", "--prefs", store.string(), "--json"});
    }
    // Deleting entries needs write permission on their folder, so it is given back before the
    // temporary directory goes away.
    fs::permissions(dir.path(), fs::perms::all);
    EXPECT_EQ(run.exit_code, c.exit) << run.err;
    EXPECT_THAT(run.err, HasSubstr("phom simulate: "));
    EXPECT_THAT(run.err, HasSubstr(c.said));
    // With exit code 2 there is no report on standard output to parse.
    if (c.exit == 2) continue;
    // The run is reported all the same.
    EXPECT_EQ(nlohmann::json::parse(run.out)["deals"], 2);
    if (!c.damaged) {
      EXPECT_THAT(run.err, HasSubstr("readonly"));
      EXPECT_EQ(engine::testing::ReadBytes(store), before) << "the store is left as it was";
    }
  }
}

TEST(SimulateCliTest, BadArgumentsAreNamedAndExitWithTwo) {
  // Each row holds the arguments after "simulate" and a part of the expected message. The large
  // values sit where a careless conversion would wrap: 4294967297 cut to 32 bits is 1, a valid
  // count, and 18446744073709551616 is one past the largest seed.
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"--deals", "0"}, "--deals needs a whole number"},
      {{"--deals", "many"}, "--deals needs a whole number"},
      {{"--deals"}, "--deals needs a value"},
      {{"--deals", "3", "--deals"}, "--deals needs a value"},
      {{"--deals", "-1"}, "--deals needs a whole number from 1 to 100000000, got '-1'"},
      {{"--deals", "0x10"}, "--deals needs a whole number from 1 to 100000000, got '0x10'"},
      {{"--seed="}, "--seed needs a whole number from 0 to 18446744073709551615, got ''"},
      {{"--seed", "-4"}, "--seed needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},  // 2^64
      {{"--deals", "4294967297"}, "--deals needs a whole number"},          // 2^32 + 1
      // Paces whose frames would step past any deal or not advance it at all.
      {{"--speed", "1e20"}, "--speed needs a number from 1 to 10000, got '1e20'"},
      {{"--speed", "1e-320"}, "--speed needs a number from 1 to 10000, got '1e-320'"},
      {{"--speed", "0.5"}, "--speed needs a number from 1 to 10000, got '0.5'"},
      {{"--speed", "10000.5"}, "--speed needs a number from 1 to 10000, got '10000.5'"},
      {{"--speed", "1e400"}, "--speed needs a number from 1 to 10000, got '1e400'"},
      {{"--send-cards", "maybe"}, "--send-cards is on or off"},
      {{"--json=yes"}, "--json takes no value"},
      {{"--send-cards", "ON"}, "--send-cards is on or off, got 'ON'"},
      {{"--record", ""}, "--record needs a path"},
      {{"--deals", "3", "--bogus"}, "unknown option '--bogus'"},
      {{"twelve"}, "unexpected argument 'twelve'"},
      {{"--prefs", "/proc/no-such-store/prefs.sqlite"}, "cannot use the store"},
  };
  for (const auto& [args, message] : rows) {
    SCOPED_TRACE(message);
    std::vector<std::string> command = {"simulate"};
    command.insert(command.end(), args.begin(), args.end());
    const testing::PhomRun run = RunPhom(command);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_THAT(run.err, StartsWith("phom simulate: "));
    EXPECT_THAT(run.err, HasSubstr(message));
    // Errors go to standard error alone, so a reader of the JSON output never gets half a report.
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace phom
