// phom tournament from the outside: its report, its replay from a seed and its answers to bad
// arguments. The searching levels play one deal here; their strength is the tournament's to
// measure, not a test's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "phom_process.h"

namespace phom {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::RunPhom;
using ::testing::StartsWith;

// Puts the caller's options after "tournament --json" and parses what the run prints on standard
// output. The EXPECT checks do not stop a failed run here: parsing goes on and throws if the
// output is not JSON, which gtest reports as a failure of the test.
nlohmann::json Report(const std::vector<std::string>& args) {
  std::vector<std::string> command = {"tournament", "--json"};
  command.insert(command.end(), args.begin(), args.end());
  const testing::PhomRun run = RunPhom(command);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return nlohmann::json::parse(run.out);
}

// The report without what is measured rather than played: the decision times.
nlohmann::json Played(nlohmann::json report) {
  // The report comes in by value, so erasing here leaves the caller's copy with its times.
  for (nlohmann::json& seat : report["seats"]) seat.erase("decision_ms");
  return report;
}

// Every deal is played four times: each play has one winner (by ù or first at the deck's end),
// and the chips one seat wins another pays.
void ExpectAddsUp(const nlohmann::json& report, int deals) {
  EXPECT_EQ(report["deals"], deals);
  // A failed ASSERT leaves only this function, not the test that called it. It stands before the
  // loop so that the sums below are taken over exactly four seats.
  ASSERT_EQ(report["seats"].size(), 4u);
  double chips = 0;
  int wins = 0;
  for (const nlohmann::json& seat : report["seats"]) {
    chips += seat["chips_per_deal"].get<double>();
    const double low = seat["ci95"][0];
    const double high = seat["ci95"][1];
    EXPECT_LE(low, seat["chips_per_deal"].get<double>());
    EXPECT_GE(high, seat["chips_per_deal"].get<double>());
    // A play counts under one of these four kinds for one seat only, so the sum over kinds and
    // seats is the number of plays: 30 deals give 120.
    for (const char* kind : {"UTRON", "UTHUONG", "UKHAN", "DECK"})
      wins += seat["wins"][kind].get<int>();
    EXPECT_GE(seat["eats"].get<int>(), 0);
    EXPECT_LE(seat["decision_ms"]["mean"].get<double>(), seat["decision_ms"]["max"].get<double>());
  }
  // The seats' averages cancel out because chips only move between them. The tolerance covers the
  // rounding left by adding doubles.
  EXPECT_NEAR(chips, 0, 1e-9);
  EXPECT_EQ(wins, 4 * deals);
}

TEST(TournamentCliTest, EveryKindOfPlayerPlaysAndTheReportAddsUp) {
  const nlohmann::json report =
      Report({"--seats", "expert,hard,medium,auto", "--deals", "1", "--seed", "3"});
  ExpectAddsUp(report, 1);
  EXPECT_EQ(report["seed"], 3);
  const std::vector<std::string> names = {"expert", "hard", "medium", "auto"};
  // Seats are reported in the order --seats names them, so index i matches the i-th name given.
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(report["seats"][i]["name"], names[i]);
    // Each seat decided something in four plays of a deal.
    EXPECT_GT(report["seats"][i]["decision_ms"]["max"].get<double>(), 0) << names[i];
  }
}

TEST(TournamentCliTest, TheSameSeedPlaysTheSameTournamentAndAnotherSeedAnotherOne) {
  const std::vector<std::string> seats = {"--seats", "easy,Bot7Controller,medium,Bot11Controller",
                                          "--deals", "30"};
  // Each call extends a fresh copy of the seats and deals, so two runs differ in nothing but the
  // seed.
  auto run = [&](const char* seed) {
    std::vector<std::string> args = seats;
    args.insert(args.end(), {"--seed", seed});
    return Report(args);
  };
  const nlohmann::json first = run("17");
  ExpectAddsUp(first, 30);
  // Times vary even between runs of one seed, so both sides go through Played before they are
  // compared.
  EXPECT_EQ(Played(run("17")), Played(first));
  EXPECT_NE(Played(run("18")), Played(first));
}

TEST(TournamentCliTest, WithoutASeedARandomOneIsPrintedAndReplaysTheTable) {
  // Neither --seed nor --json is given: the program has to pick a seed and print its readable
  // table, which is searched as text below.
  const testing::PhomRun table =
      RunPhom({"tournament", "--seats", "easy,medium,medium,auto", "--deals", "5"});
  ASSERT_EQ(table.exit_code, 0) << table.err;
  for (const char* name : {"1    easy", "2    medium", "3    medium", "4    auto"}) {
    EXPECT_THAT(table.out, HasSubstr(name));
  }
  const std::size_t at = table.out.find("(seed ");
  ASSERT_NE(at, std::string::npos) << table.out;
  // The mark "(seed " is six characters long, so the digits start at at + 6 and run up to the
  // closing bracket. With the mark at 10 and the bracket at 18, two characters are taken from 16.
  const std::string seed = table.out.substr(at + 6, table.out.find(')', at) - at - 6);
  const nlohmann::json replayed =
      Report({"--seats", "easy,medium,medium,auto", "--deals", "5", "--seed", seed});
  // The chips of the first seat, as the table printed them.
  char chips[32];
  // The format has to match the table's column: a sign even on positive numbers, three decimals,
  // padded on the left to ten characters, so 1.5 becomes four spaces and +1.500.
  std::snprintf(chips, sizeof chips, "%+10.3f",
                replayed["seats"][0]["chips_per_deal"].get<double>());
  // Only one seat is named easy, so the match cannot come from another row. The spaces after the
  // name are the table's padding; changing that column's width means changing this string.
  EXPECT_THAT(table.out, HasSubstr(std::string("easy             ") + chips));
}

TEST(TournamentCliTest, BadArgumentsAreNamedInOneLineAndExitWithTwo) {
  // Each row pairs the arguments after "tournament" with a part of the expected message. The upper
  // limits are tried one past the end (10000001 deals, 257 jobs), and "Hard" shows that names are
  // case-sensitive.
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{}, "--seats A,B,C,D is required"},
      {{"--seats"}, "option --seats needs a value"},
      {{"--seats", "medium,medium,medium"},
       "--seats needs four players separated by commas, got 3"},
      {{"--seats", "medium,medium,medium,medium,medium"}, "--seats needs four players"},
      {{"--seats", "medium,,medium,medium"}, "--seats: unknown player ''"},
      {{"--seats", "medium,Bot12Controller,hard,easy"},
       "--seats: unknown player 'Bot12Controller'"},
      {{"--seats", "medium,medium,medium,Hard"}, "--seats: unknown player 'Hard'"},
      {{"--seats", "medium,medium,medium,medium", "--deals", "0"}, "--deals needs a whole number"},
      {{"--seats", "medium,medium,medium,medium", "--deals", "ten"},
       "--deals needs a whole number"},
      {{"--seats", "medium,medium,medium,medium", "--deals", "10000001"},
       "--deals needs a whole number from 1 to 10000000"},
      {{"--seats", "medium,medium,medium,medium", "--seed", "-1"}, "--seed needs a whole number"},
      {{"--seats", "medium,medium,medium,medium", "--jobs", "0"}, "--jobs needs a whole number"},
      {{"--seats", "medium,medium,medium,medium", "--jobs", "257"},
       "--jobs needs a whole number from 1 to 256, got '257'"},
      {{"--seats", "medium,medium,medium,medium", "--json=yes"}, "option --json takes no value"},
      {{"--seats", "medium,medium,medium,medium", "--rounds", "3"}, "unknown option '--rounds'"},
      {{"--seats", "medium,medium,medium,medium", "four"}, "unexpected argument 'four'"},
  };
  for (const auto& [args, message] : rows) {
    SCOPED_TRACE(message);
    std::vector<std::string> command = {"tournament"};
    command.insert(command.end(), args.begin(), args.end());
    const testing::PhomRun run = RunPhom(command);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_THAT(run.err, StartsWith("phom tournament: "));
    EXPECT_THAT(run.err, HasSubstr(message));
    EXPECT_THAT(run.err, EndsWith("\n"));
    // Together with the newline required at the end, a count of one means the message is a single
    // line, with no usage text after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(TournamentCliTest, HelpListsThePlayers) {
  // Help that was asked for is a success: it goes to standard output with exit code 0, where a bad
  // argument leaves that stream empty and exits with 2.
  const testing::PhomRun run = RunPhom({"tournament", "--help"});
  EXPECT_EQ(run.exit_code, 0);
  for (const char* name : {"Bot1Controller", "easy", "medium", "hard", "expert", "auto"}) {
    EXPECT_THAT(run.out, HasSubstr(name));
  }
}

}  // namespace
}  // namespace phom
