// The human's statistics: what each kind of finished deal adds, the balance history kept to its
// last hundred deals, the counters held at their limit, and the store: written and read back
// whole, and every damaged or out-of-range value read as its fallback with one line while the
// rest reads as stored.
#include "save/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/log.h"
#include "engine/preferences.h"
#include "match/player_records.h"
#include "save/save_keys.h"

namespace phom::statistics {
namespace {

// The rows form one running table: each deal is added to the result of the row before, so changing
// a row in the middle changes the expected totals of those after it.
TEST(StatisticsTest, EachDealAddsItsWinOrPlaceItsEatsAndItsBalance) {
  struct Row {
    const char* name;
    DealFacts deal;
    // Fields a row leaves out keep their default values, so the comparison also fails if a deal
    // touches a counter it should leave alone.
    Statistics after;  // from the start of the table
  };
  // A deal with neither a win nor a place, as in the second row, still counts as a deal and still
  // adds its eats and its balance. The best balance moves only on a higher one (5060, 5076, 5106)
  // and the worst only on a lower one (5040, then -12), while the history takes all eight.
  const std::vector<Row> rows = {
      {"a complete win (ù tròn) after two eats",
       {.win = LoaiU::UTRON, .eaten = 2, .balance = 5060},
       {.deals = 1, .wins = {1, 0, 0}, .eaten = 2, .best = 5060, .worst = 5060, .history = {5060}}},
      {"another seat wins outright: no win, no place",
       {.eaten = 1, .balance = 5040},
       {.deals = 2,
        .wins = {1, 0, 0},
        .eaten = 3,
        .best = 5060,
        .worst = 5040,
        .history = {5060, 5040}}},
      {"first at the deck's end",
       {.place = 0, .balance = 5054},
       {.deals = 3,
        .wins = {1, 0, 0},
        .places = {1, 0, 0, 0},
        .eaten = 3,
        .best = 5060,
        .worst = 5040,
        .history = {5060, 5040, 5054}}},
      {"last at the deck's end without a meld (móm)",
       {.place = 3, .noMeld = true, .balance = 5046},
       {.deals = 4,
        .wins = {1, 0, 0},
        .places = {1, 0, 0, 1},
        .eaten = 3,
        .noMeld = 1,
        .best = 5060,
        .worst = 5040,
        .history = {5060, 5040, 5054, 5046}}},
      {"an ordinary win (ù thường) to a new best",
       {.win = LoaiU::UTHUONG, .eaten = 1, .balance = 5076},
       {.deals = 5,
        .wins = {1, 1, 0},
        .places = {1, 0, 0, 1},
        .eaten = 4,
        .noMeld = 1,
        .best = 5076,
        .worst = 5040,
        .history = {5060, 5040, 5054, 5046, 5076}}},
      {"a win by a hand without partners (ù khan)",
       {.win = LoaiU::UKHAN, .balance = 5106},
       {.deals = 6,
        .wins = {1, 1, 1},
        .places = {1, 0, 0, 1},
        .eaten = 4,
        .noMeld = 1,
        .best = 5106,
        .worst = 5040,
        .history = {5060, 5040, 5054, 5046, 5076, 5106}}},
      {"second, then third",
       {.place = 1, .balance = 5104},
       {.deals = 7,
        .wins = {1, 1, 1},
        .places = {1, 1, 0, 1},
        .eaten = 4,
        .noMeld = 1,
        .best = 5106,
        .worst = 5040,
        .history = {5060, 5040, 5054, 5046, 5076, 5106, 5104}}},
      {"third, below zero",
       {.place = 2, .balance = -12},
       {.deals = 8,
        .wins = {1, 1, 1},
        .places = {1, 1, 1, 1},
        .eaten = 4,
        .noMeld = 1,
        .best = 5106,
        .worst = -12,
        .history = {5060, 5040, 5054, 5046, 5076, 5106, 5104, -12}}},
  };
  Statistics stats;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The result is carried into the next row; an expectation that fails here is likely to make
    // the later rows fail too.
    stats = Add(stats, row.deal);
    EXPECT_EQ(stats, row.after);
  }
}

// The balances run from 5000 to 5129, one per deal, so a value tells which deal it came from. Of
// 130 deals the first 30 must drop out, which leaves 5030 at the front and 5129 at the back.
TEST(StatisticsTest, TheHistoryKeepsTheLastHundredBalancesOldestFirst) {
  Statistics stats;
  for (int deal = 0; deal < 130; ++deal) stats = Add(stats, {.balance = 5000 + deal});
  // A fatal check, since front() and back() below are undefined on an empty history.
  ASSERT_EQ(stats.history.size(), static_cast<std::size_t>(kHistoryLength));
  EXPECT_EQ(stats.history.front(), 5030);
  EXPECT_EQ(stats.history.back(), 5129);
  EXPECT_EQ(stats.deals, 130);
  // The best and worst of every deal, not only of those still in the history.
  EXPECT_EQ(stats.worst, 5000);
  EXPECT_EQ(stats.best, 5129);
}

// Covers a counter already at the limit and one that would jump over it: eaten starts one short
// and gains 3, so plain addition would end at the limit plus 2.
TEST(StatisticsTest, CountersStopAtTheirLimit) {
  Statistics stats;
  stats.deals = records::kCounterLimit;
  stats.places[3] = records::kCounterLimit;
  stats.eaten = records::kCounterLimit - 1;
  stats = Add(stats, {.place = 3, .eaten = 3, .balance = 0});
  EXPECT_EQ(stats.deals, records::kCounterLimit);
  EXPECT_EQ(stats.places[3], records::kCounterLimit);
  EXPECT_EQ(stats.eaten, records::kCounterLimit);
}

// A store holding a few deals, every key written by the game itself.
Statistics Sample() {
  // Adds up to three deals, one ordinary win, a second and a fourth place, three eats and one deal
  // without a meld. The best balance is 5030 and the worst is the lower limit itself, so the
  // sample also shows that a value exactly at the limit is valid.
  Statistics stats;
  stats = Add(stats, {.win = LoaiU::UTHUONG, .eaten = 2, .balance = 5030});
  stats = Add(stats, {.place = 3, .noMeld = true, .eaten = 1, .balance = 5022});
  stats = Add(stats, {.place = 1, .balance = -records::kBalanceLimit});
  return stats;
}

// One capture spans the whole test, so the empty check at the end covers the read of the empty
// store as well: missing keys are a fresh start, not damage to report.
TEST(StatisticsTest, WhatIsWrittenReadsBackWholeAndAnEmptyStoreHasCountedNothing) {
  engine::Log log;
  engine::LogCapture lines(log);
  engine::Preferences prefs = engine::Preferences::InMemory();
  EXPECT_EQ(Read(prefs, &log), Statistics{});
  Write(prefs, Sample());
  // Pins the stored form, balances oldest first with a bare comma between them and none at the
  // end.
  EXPECT_EQ(prefs.GetString(save_keys::kThongKeLichSu), "5030,5022,-500000000");
  EXPECT_EQ(Read(prefs, &log), Sample());
  Record(prefs, {.place = 0, .eaten = 4, .balance = 5100}, &log);
  EXPECT_EQ(Read(prefs, &log), Add(Sample(), {.place = 0, .eaten = 4, .balance = 5100}));
  EXPECT_TRUE(lines.lines().empty());
}

TEST(StatisticsTest, ADamagedValueReadsAsItsFallbackWithOneLineAndTheRestAsStored) {
  using Stored = std::variant<int, std::string>;
  struct Row {
    const char* name;
    std::string_view key;
    // The alternative held picks the setter used below, so a row can also store a value of the
    // wrong type under a key.
    Stored value;
    // A plain function pointer, so the lambdas in the rows cannot capture; the row with the long
    // history therefore spells out its numbers.
    void (*expect)(Statistics&);  // what the sample becomes when that key reads as its fallback
    const char* line;
  };
  // The numbers 0 to 129, thirty more than the history keeps.
  std::string long_history;
  for (int k = 0; k < 130; ++k) {
    if (k > 0) long_history += ',';
    long_history += std::to_string(k);
  }
  // Each row damages one key. A single bad entry loses the whole history, not just that entry, and
  // the line names its position counted from 1. A history that is only too long is not lost but
  // cut to its newest part.
  const std::vector<Row> rows = {
      {"a negative counter", save_keys::kThongKeSoTran, -1, [](Statistics& s) { s.deals = 0; },
       "ThongKeSoTran is -1"},
      {"a counter past its limit", save_keys::kThongKeAnBai, records::kCounterLimit + 1,
       [](Statistics& s) { s.eaten = 0; }, "ThongKeAnBai is 1000000001"},
      {"a counter stored as text", save_keys::kThongKeU[1], std::string("3"),
       [](Statistics& s) { s.wins[1] = 0; }, "ThongKeUThuong is not an integer"},
      {"a best balance out of range", save_keys::kThongKeCaoNhat, records::kBalanceLimit + 1,
       [](Statistics& s) { s.best.reset(); }, "ThongKeCaoNhat is 500000001"},
      {"a worst balance stored as text", save_keys::kThongKeThapNhat, std::string("-5"),
       [](Statistics& s) { s.worst.reset(); }, "ThongKeThapNhat is not an integer"},
      {"a history entry that is not a number", save_keys::kThongKeLichSu,
       std::string("5000,abc,4000"), [](Statistics& s) { s.history.clear(); }, "entry 2"},
      {"an empty history entry", save_keys::kThongKeLichSu, std::string("5000,,4000"),
       [](Statistics& s) { s.history.clear(); }, "entry 2"},
      {"a trailing comma", save_keys::kThongKeLichSu, std::string("5000,"),
       [](Statistics& s) { s.history.clear(); }, "entry 2"},
      {"a space in the history", save_keys::kThongKeLichSu, std::string("5000, 4000"),
       [](Statistics& s) { s.history.clear(); }, "entry 2"},
      {"a history balance out of range", save_keys::kThongKeLichSu, std::string("5000,500000001"),
       [](Statistics& s) { s.history.clear(); }, "entry 2"},
      {"a history past the integers", save_keys::kThongKeLichSu,
       std::string("99999999999999999999999"), [](Statistics& s) { s.history.clear(); }, "entry 1"},
      {"a history stored as an integer", save_keys::kThongKeLichSu, 5000,
       [](Statistics& s) { s.history.clear(); }, "ThongKeLichSu is not a text"},
      {"a history longer than a hundred deals", save_keys::kThongKeLichSu, long_history,
       [](Statistics& s) {
         s.history.clear();
         // The last hundred of 0 to 129 begin at 130 - 100 = 30.
         for (int k = 30; k < 130; ++k) s.history.push_back(k);
       },
       "holds 130 balances"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::Preferences prefs = engine::Preferences::InMemory();
    // A key outside the statistics, set to a recognisable value to show at the end that recording
    // left it alone.
    prefs.SetInt("ScoreOfPlayer0", 4321);
    // The whole sample goes in first and the damage after it; the other way round, this write
    // would replace the damaged value.
    Write(prefs, Sample());
    if (const int* number = std::get_if<int>(&row.value)) {
      prefs.SetInt(row.key, *number);
    } else {
      prefs.SetString(row.key, std::get<std::string>(row.value));
    }
    engine::Log log;
    engine::LogCapture lines(log);
    Statistics expected = Sample();
    row.expect(expected);
    EXPECT_EQ(Read(prefs, &log), expected);
    // Exactly one line, and fatal because the checks below index the first one.
    ASSERT_EQ(lines.lines().size(), 1u) << ::testing::PrintToString(lines.lines());
    EXPECT_NE(lines.lines()[0].find(row.key), std::string::npos) << lines.lines()[0];
    EXPECT_NE(lines.lines()[0].find(row.line), std::string::npos) << lines.lines()[0];
    // The next deal's end writes the key good again; no other key is touched.
    Record(prefs, {.balance = 5000}, &log);
    // The fallback is the base for the new deal: a damaged deal counter goes from 0 to 1, and a
    // history that was dropped restarts as 5000 alone.
    EXPECT_EQ(Read(prefs, nullptr), Add(expected, {.balance = 5000}));
    EXPECT_EQ(prefs.GetInt("ScoreOfPlayer0"), 4321);
  }
}

// A deal's end adds to the stored history without reading it back when the text is exactly as
// written; whatever the stored text, what is stored afterwards (and logged) must be what reading,
// adding the deal and writing everything back gives.
TEST(StatisticsTest, RecordStoresWhatReadingAddingAndWritingBackWould) {
  // Consecutive numbers joined by commas: balances(1, 3) gives "1,2,3".
  auto balances = [](int from, int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
      if (k > 0) text += ',';
      text += std::to_string(from + k);
    }
    return text;
  };
  // No expected result is listed; the second store, taken through the long way, supplies it.
  struct Row {
    const char* name;
    std::string history;
    int balance;
  };
  // The lengths 99, 100 and 101 surround the point where an old balance has to go. With 101
  // stored, reading keeps 2 to 101 and the new deal pushes out the 2, leaving 3 to 101 and then 7.
  // The later rows are texts that a shortcut working on the text alone could mistake for
  // well-formed ones.
  const std::vector<Row> rows = {
      {"empty", "", 5000},
      {"one balance", "4990", 5000},
      {"zero and the limits", "0,-500000000,500000000", -3},
      {"one short of full", balances(1, 99), 7},
      {"full", balances(1, 100), 7},
      {"past full", balances(1, 101), 7},
      {"a balance past the limit", "5000", records::kBalanceLimit + 9},
      {"a leading zero", "5000,0012", 5000},
      {"a negative zero", "-0,5000", 5000},
      {"a lone minus", "5000,-", 5000},
      {"ten digits", "1000000000", 5000},
      {"past the limit", "500000001", 5000},
      {"a leading comma", ",5000", 5000},
      {"a trailing comma", "5000,", 5000},
      {"two commas", "5000,,5000", 5000},
      {"a plus", "+5000", 5000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::Preferences recorded = engine::Preferences::InMemory();
    engine::Preferences rewritten = engine::Preferences::InMemory();
    // Both stores start identical, so a difference afterwards can only come from the two ways of
    // adding the deal.
    for (engine::Preferences* prefs : {&recorded, &rewritten}) {
      Write(*prefs, Sample());
      prefs->SetString(save_keys::kThongKeLichSu, row.history);
    }
    const DealFacts deal{.place = 1, .eaten = 2, .balance = row.balance};
    engine::Log log;
    std::vector<std::string> logged[2];
    {
      // Each way gets its own capture in its own block, and the lines are copied out before the
      // capture goes away.
      engine::LogCapture lines(log);
      Record(recorded, deal, &log);
      logged[0] = lines.lines();
    }
    {
      engine::LogCapture lines(log);
      // The read completes before the write begins, so it still sees the row's text, and it is
      // given the log so that its complaints can be compared.
      Write(rewritten, Add(Read(rewritten, &log), deal));
      logged[1] = lines.lines();
    }
    // Compares the raw text, which is stricter than comparing what is read: two spellings of the
    // same numbers could read alike and still differ here.
    EXPECT_EQ(recorded.GetText(save_keys::kThongKeLichSu),
              rewritten.GetText(save_keys::kThongKeLichSu));
    // Covers the remaining keys, the counters and the best and worst balances.
    EXPECT_EQ(Read(recorded, nullptr), Read(rewritten, nullptr));
    EXPECT_EQ(logged[0], logged[1]);
  }
}

}  // namespace
}  // namespace phom::statistics
