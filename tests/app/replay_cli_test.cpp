// The game record from the outside: `phom simulate --record` writes it, `phom replay` reads it
// back as a play-by-play, and a damaged record is named line by line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/temp_dir.h"
#include "phom_process.h"

namespace phom {
namespace {

using ::testing::HasSubstr;
using testing::RunPhom;
using ::testing::StartsWith;

// A final newline adds no empty line: "a\nb\n" gives "a" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// Checks one run from three sides: the record's own arithmetic, the totals of the JSON report, and
// the text `phom replay` makes of the record.
TEST(ReplayCliTest, ARecordedRunReadsBackDealByDealAndAddsUp) {
  const engine::testing::TempDir dir;
  const std::filesystem::path record = dir.path() / "run.jsonl";
  const testing::PhomRun run =
      RunPhom({"simulate", "--deals", "30", "--seed", "11", "--record", record.string(), "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);

  // Read independently of the program: every line an event, each deal opened by its deal event
  // and ended once, its payments adding up to the chip change from the deal to the end.
  std::map<int, std::vector<nlohmann::json>> deals;
  for (const std::string& line : Lines(ReadFile(record))) {
    // With exceptions off, a broken line parses to a discarded value, which is no object, so the
    // check below fails and shows the line.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(event.is_object()) << line;
    // The map sorts by deal number while each vector keeps the order of the file, so begin() is
    // the first deal, rbegin() the last, and front() and back() are a deal's first and last
    // events.
    deals[event.at("deal").get<int>()].push_back(event);
  }
  ASSERT_EQ(deals.size(), 30u);
  EXPECT_EQ(deals.begin()->first, 1);
  std::map<std::string, int> ends;
  for (const auto& [deal, events] : deals) {
    SCOPED_TRACE(::testing::Message() << "deal " << deal);
    ASSERT_EQ(events.front().at("event"), "deal");
    std::array<int, 4> chips = events.front().at("chips").get<std::array<int, 4>>();
    int end_count = 0;
    for (const nlohmann::json& event : events) {
      if (event.at("event") == "pay") {
        // A payment moves chips between two seats, so the total stays the same: 4 from seat 1 to
        // seat 0 turns 10 and 10 into 14 and 6.
        chips[event.at("from").get<std::size_t>()] -= event.at("amount").get<int>();
        chips[event.at("to").get<std::size_t>()] += event.at("amount").get<int>();
      }
      if (event.at("event") == "end") {
        ++end_count;
        ++ends[event.at("kind").get<std::string>()];
        // By now the running chips hold the payments read so far, so a payment recorded after the
        // end would be missing here.
        EXPECT_EQ(chips, event.at("chips").get<decltype(chips)>());
      }
    }
    EXPECT_EQ(end_count, 1);
    EXPECT_EQ(events.back().at("event"), "end");
  }
  for (const char* kind : {"UTRON", "UTHUONG", "UKHAN", "DECK"}) {
    // operator[] gives 0 for a kind that did not occur in the record, which then has to match a 0
    // in the report.
    EXPECT_EQ(ends[kind], report["ends"][kind].get<int>()) << kind;
  }
  // The chips at the last deal's end are the chips the whole run ends with.
  EXPECT_EQ(deals.rbegin()->second.back().at("chips"), report["chips_end"]);

  const testing::PhomRun replay = RunPhom({"replay", record.string()});
  EXPECT_EQ(replay.exit_code, 0) << replay.err;
  EXPECT_EQ(replay.err, "");
  const std::vector<std::string> lines = Lines(replay.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Ván 1");
  EXPECT_THAT(replay.out, HasSubstr("Ván 30\n"));
  EXPECT_THAT(replay.out, HasSubstr("cầm cái, đánh trước"));
  EXPECT_THAT(replay.out, HasSubstr(" ăn "));
  EXPECT_THAT(replay.out, HasSubstr(" hạ "));
}

TEST(ReplayCliTest, ADamagedRecordIsNamedLineByLineAndTheRestStillPrints) {
  const engine::testing::TempDir dir;
  // The three pieces fit together: all seats start with 10 chips, seat 1 pays seat 0 four, and the
  // end says 14, 6, 10, 10. The rows leave out, repeat or damage pieces of this deal.
  const std::string deal =
      R"({"deal":1,"event":"deal","host":0,"hands":[[],[],[],[]],"deck":[],"chips":[10,10,10,10]})";
  const std::string pay = R"({"deal":1,"event":"pay","from":1,"to":0,"amount":4,"reason":"eat"})";
  const std::string end =
      R"({"deal":1,"event":"end","kind":"DECK","winner":null,"points":[0,0,0,0],"chips":[14,6,10,10]})";
  struct Row {
    const char* name;
    std::string text;
    int exit_code;
    std::string says;
  };
  // Exit code 2 goes with a line that cannot be accepted, 1 with readable lines whose deal does
  // not add up. Without the payment, for example, seat 0 has received 0 while its chips rose from
  // 10 to 14. In the row with the broken second line the other lines still form the whole deal, so
  // just that line is complained of.
  const std::vector<Row> rows = {
      {"a deal that adds up", deal + "\n" + pay + "\n" + end + "\n", 0, ""},
      {"a line that is no event", deal + "\n{oops\n" + pay + "\n" + end + "\n", 2,
       "line 2: not a JSON object"},
      {"a deal without its end", deal + "\n" + pay + "\n", 1, "deal 1 ends 0 times"},
      {"a deal that ends twice", deal + "\n" + pay + "\n" + end + "\n" + end + "\n", 1,
       "deal 1 ends 2 times"},
      {"a payment missing from the chips", deal + "\n" + end + "\n", 1,
       "deal 1: seat 0's payments say 0 but its chips went from 10 to 14"},
      {"a deal that goes back",
       deal + "\n" + pay + "\n" + end + "\n" + R"({"deal":0,"event":"draw","seat":1,"card":"7H"})" +
           "\n",
       2, R"(line 4: "deal" is not a whole number from 1)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path path = dir.path() / "record.jsonl";
    // Opening the stream truncates the file, so the rows can share one path without a longer
    // record showing through a shorter one.
    WriteFile(path, row.text);
    const testing::PhomRun replay = RunPhom({"replay", path.string()});
    EXPECT_EQ(replay.exit_code, row.exit_code) << replay.err;
    if (row.says.empty()) {
      EXPECT_EQ(replay.err, "");
    } else {
      EXPECT_THAT(replay.err, HasSubstr(row.says));
    }
    // What could be read is still told.
    EXPECT_THAT(replay.out, HasSubstr("Ván 1\n  Ván mới: Bạn cầm cái, đánh trước\n"));
  }
}

TEST(ReplayCliTest, BadUsageAndUnreadableFilesExitTwo) {
  const engine::testing::TempDir dir;
  const std::string missing = (dir.path() / "missing.jsonl").string();
  // Each message is matched right after the "phom replay: " prefix, so the words here must be the
  // first thing said. Nothing may reach stdout, which keeps errors out of a play-by-play that is
  // piped on.
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"replay"}, "needs the record file"},
      {{"replay", "a", "b"}, "takes one record file"},
      {{"replay", "--fast"}, "unknown option '--fast'"},
      {{"replay", "-x", "a"}, "unknown option '-x'"},
      {{"replay", missing}, "cannot read \""},  // the path quoted, cut short when long
  };
  for (const auto& [args, says] : rows) {
    const testing::PhomRun run = RunPhom(args);
    EXPECT_EQ(run.exit_code, 2) << args.back();
    EXPECT_THAT(run.err, StartsWith("phom replay: " + says)) << args.back();
    EXPECT_EQ(run.out, "");
  }
  // Asking for help is no error: exit code 0, and the usage goes to stdout.
  const testing::PhomRun help = RunPhom({"replay", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_THAT(help.out, HasSubstr("usage: phom replay FILE"));
}

// Opening a file does not create its directory, so the record cannot be opened here. The run ends
// with 2, the same code `phom replay` gives for a file it cannot read.
TEST(ReplayCliTest, ARecordThatCannotBeWrittenStopsTheRunAtOnce) {
  const testing::PhomRun run =
      RunPhom({"simulate", "--deals", "1", "--record", "/nonexistent-dir/run.jsonl"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_THAT(run.err, HasSubstr("cannot write the record /nonexistent-dir/run.jsonl"));
}

}  // namespace
}  // namespace phom
