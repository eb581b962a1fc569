// The player's records read from any store within their ranges, and balances and counters that
// stop at their limits instead of overflowing: at a payment, at an eat, at the records of a deal.
#include "match/player_records.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "match/match_fixture.h"

namespace phom::testing {
namespace {

using engine::Preferences;
using records::kBalanceLimit;
using records::kCounterLimit;

// Each row pairs a function that stores one value with one that reads it back, so balances,
// counters and seats share one loop. An absent balance and a bad one read differently: nothing
// stored gives 0 without a line, while a stored 500000001 or the text "abc" gives 5000 with a
// line. Bad counters and seats read as 0. The limits themselves are still in range, so -500000000
// comes back unchanged.
TEST(PlayerRecordsTest, AStoredRecordOutsideItsRangeReadsAsItsDefaultWithOneLine) {
  const struct {
    const char* name;
    std::function<void(Preferences&)> store;
    std::function<int(const Preferences&, engine::Log*)> read;
    int expected;
    const char* line;  // nullptr: no line
  } kCases[] = {
      {"a balance", [](Preferences& p) { p.SetInt("ScoreOfPlayer2", 4980); },
       [](const Preferences& p, engine::Log* l) { return records::ReadBalance(p, 2, l); }, 4980,
       nullptr},
      {"a balance at the lower limit",
       [](Preferences& p) { p.SetInt("ScoreOfPlayer2", -kBalanceLimit); },
       [](const Preferences& p, engine::Log* l) { return records::ReadBalance(p, 2, l); },
       -kBalanceLimit, nullptr},
      {"a balance past the upper limit",
       [](Preferences& p) { p.SetInt("ScoreOfPlayer2", kBalanceLimit + 1); },
       [](const Preferences& p, engine::Log* l) { return records::ReadBalance(p, 2, l); }, 5000,
       "Records: ScoreOfPlayer2 is 500000001, outside -500000000 to 500000000; it reads as 5000"},
      {"a balance at the integer limit",
       [](Preferences& p) { p.SetInt("ScoreOfPlayer0", INT_MAX); },
       [](const Preferences& p, engine::Log* l) { return records::ReadBalance(p, 0, l); }, 5000,
       "Records: ScoreOfPlayer0 is 2147483647, outside -500000000 to 500000000; it reads as 5000"},
      {"a balance at the lowest integer",
       [](Preferences& p) { p.SetInt("ScoreOfPlayer3", INT_MIN); },
       [](const Preferences& p, engine::Log* l) { return records::ReadBalance(p, 3, l); }, 5000,
       "Records: ScoreOfPlayer3 is -2147483648, outside"},
      {"a balance stored as text", [](Preferences& p) { p.SetString("ScoreOfPlayer1", "abc"); },
       [](const Preferences& p, engine::Log* l) { return records::ReadBalance(p, 1, l); }, 5000,
       "Records: ScoreOfPlayer1 is not an integer; it reads as 5000"},
      {"a balance not stored", [](Preferences&) {},
       [](const Preferences& p, engine::Log* l) { return records::ReadBalance(p, 1, l); }, 0,
       nullptr},
      {"a counter at its limit", [](Preferences& p) { p.SetInt("SoTran", kCounterLimit); },
       [](const Preferences& p, engine::Log* l) { return records::ReadCounter(p, "SoTran", l); },
       kCounterLimit, nullptr},
      {"a counter past its limit", [](Preferences& p) { p.SetInt("SoTran", INT_MAX); },
       [](const Preferences& p, engine::Log* l) { return records::ReadCounter(p, "SoTran", l); }, 0,
       "Records: SoTran is 2147483647, outside 0 to 1000000000; it reads as 0"},
      {"a negative counter", [](Preferences& p) { p.SetInt("SoTranThang", -1); },
       [](const Preferences& p, engine::Log* l) {
         return records::ReadCounter(p, "SoTranThang", l);
       },
       0, "Records: SoTranThang is -1, outside 0 to 1000000000; it reads as 0"},
      {"a counter stored as text", [](Preferences& p) { p.SetString("SoTranThang", "7"); },
       [](const Preferences& p, engine::Log* l) {
         // The text "7" reads as 0, not 7: a value stored under the wrong type is refused even
         // when its characters would form a valid count.
         return records::ReadCounter(p, "SoTranThang", l);
       },
       0, "Records: SoTranThang is not an integer; it reads as 0"},
      {"a host", [](Preferences& p) { p.SetInt("FirstTurn", 3); },
       [](const Preferences& p, engine::Log* l) { return records::ReadSeat(p, "FirstTurn", l); }, 3,
       nullptr},
      {"a host that is no seat", [](Preferences& p) { p.SetInt("FirstTurn", INT_MAX); },
       [](const Preferences& p, engine::Log* l) { return records::ReadSeat(p, "FirstTurn", l); }, 0,
       "Records: FirstTurn is 2147483647, outside 0 to 3; it reads as 0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh store for each row keeps the rows independent. They reuse keys: the "not stored" row
    // expects ScoreOfPlayer1 to be absent, right after the row before it has stored text there.
    Preferences prefs = Preferences::InMemory();
    c.store(prefs);
    engine::Log log;
    // The capture has to be in place before the read below, or the line that the read logs would
    // be missed.
    const engine::LogCapture capture(log);
    EXPECT_EQ(c.read(prefs, &log), c.expected);
    if (c.line == nullptr) {
      EXPECT_EQ(capture.lines(), std::vector<std::string>{});
    } else {
      // This must be an assertion that stops the test, because the failure message below indexes
      // the first line and would read past the end of an empty list.
      ASSERT_EQ(capture.lines().size(), 1u);
      // The expected text may be just a part of the line: the row for the lowest integer gives its
      // beginning, up to "outside".
      EXPECT_EQ(capture.Count(c.line), 1) << capture.lines()[0];
    }
    EXPECT_EQ(c.read(prefs, nullptr), c.expected);  // also without a log to name it in
  }
}

// The rows with INT_MAX and INT_MIN fail if the sum is formed in a plain int before it is limited:
// 500000000 + 2147483647 is 2647483647, more than a 32-bit int holds. The last row shows that a
// balance at the limit is not stuck there and can come down to 0.
TEST(PlayerRecordsTest, BalancesAndCountersStopAtTheirLimits) {
  const struct {
    int balance;
    int change;
    int expected;
  } kChips[] = {
      {5000, -30, 4970},
      {5000, 60, 5060},
      {kBalanceLimit - 10, 60, kBalanceLimit},
      {-kBalanceLimit + 4, -8, -kBalanceLimit},
      {kBalanceLimit, INT_MAX, kBalanceLimit},
      {-kBalanceLimit, INT_MIN, -kBalanceLimit},
      {kBalanceLimit, -kBalanceLimit, 0},
  };
  for (const auto& c : kChips) {
    EXPECT_EQ(records::AddChips(c.balance, c.change), c.expected) << c.balance << " " << c.change;
  }
  EXPECT_EQ(records::CountOne(0), 1);
  // The limit can be reached but not passed: 999999999 counts to 1000000000, and one more count
  // leaves it there.
  EXPECT_EQ(records::CountOne(kCounterLimit - 1), kCounterLimit);
  EXPECT_EQ(records::CountOne(kCounterLimit), kCounterLimit);
}

// The bad values are stored before NewModel, because building the model is what reads them. The -7
// for seat 2 is the control: a negative balance within the range has to survive as it is.
TEST_F(MatchTest, TheSeatsReadBadBalancesAsTheStartingOneAndBadCountersAsNone) {
  engine.prefs().SetString("ScoreOfPlayer0", "abc");
  engine.prefs().SetInt("ScoreOfPlayer1", INT_MAX);
  engine.prefs().SetInt("ScoreOfPlayer2", -7);
  engine.prefs().SetInt("ScoreOfPlayer3", INT_MIN);
  // Read as they are, these would make the human strong; read as none they do not.
  engine.prefs().SetInt("SoTran", INT_MAX);
  engine.prefs().SetInt("SoTranThang", INT_MAX);
  engine.prefs().SetInt("FirstTurn", -5);
  const engine::LogCapture capture(engine.log());
  NewModel();
  EXPECT_EQ(Player(0).score, 5000);
  EXPECT_EQ(Player(1).score, 5000);
  EXPECT_EQ(Player(2).score, -7);
  EXPECT_EQ(Player(3).score, 5000);
  EXPECT_EQ(model->host, 0);
  // Six of the seven stored values are bad: three balances, two counters and the host. The -7 adds
  // no line.
  EXPECT_EQ(capture.Count("Records: "), 6);
  // The space after "SoTran" matters: without it the key would also match the line for SoTranThang
  // and count 2.
  for (const char* key : {"ScoreOfPlayer0", "ScoreOfPlayer1", "ScoreOfPlayer3", "SoTran ",
                          "SoTranThang", "FirstTurn"}) {
    EXPECT_EQ(capture.Count(key), 1) << key;
  }
}

// ChangeScore answers the change really made, not the one asked for: from three below the limit,
// +10 answers 3. A change cut down to 0 is still announced.
TEST_F(MatchTest, AChangeStopsAtTheLimitAndAnswersAndAnnouncesWhatWasMade) {
  Player(1).score = kBalanceLimit - 3;
  // Empties the recorded events, so that the comparison further down sees just the three changes
  // made here.
  host.Take();
  EXPECT_EQ(Player(1).ChangeScore(10), 3);
  EXPECT_EQ(Player(1).score, kBalanceLimit);
  EXPECT_EQ(Player(1).ChangeScore(10), 0);
  EXPECT_EQ(Player(1).ChangeScore(-10), -10);
  EXPECT_EQ(host.Take(), (std::vector<std::string>{"score 1:3", "score 1:0", "score 1:-10"}));
  // The stored balance is compared once the posted steps have run. It is the limit less 10, since
  // the last change was made in full.
  host.RunPosted();
  EXPECT_EQ(engine.prefs().GetInt("ScoreOfPlayer1"), kBalanceLimit - 10);
}

// The 9H completes 7H 8H for seat 2, and seat 1 owes 2 chips for it. With one chip of room above
// the lower limit it pays 1, and the eater gains 1 as well, so no chips appear from nowhere.
TEST_F(MatchTest, AnEaterGainsWhatAPayerAtTheLowerLimitCouldPay) {
  const struct {
    int payer;
    int paid;
  } kCases[] = {
      {5000, 2},
      {-kBalanceLimit + 1, 1},
      {-kBalanceLimit, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.payer);
    // Starts each row from a cleared table, since the eat in the row before has moved the 9H and
    // SetSeat lays out the same cards again.
    model->Clear();
    model->currentTurn = 2;
    model->index_player_ha_dau = 1;
    SetSeat(1, "", "", "9H");
    SetSeat(2, "7H 8H");
    Player(1).score = c.payer;
    Player(2).score = 5000;
    Player(2).An();
    EXPECT_EQ(Player(1).score, std::max(c.payer - 2, -kBalanceLimit));
    EXPECT_EQ(Player(2).score, 5000 + c.paid);
  }
}

}  // namespace
}  // namespace phom::testing
