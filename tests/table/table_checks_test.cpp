// The simulator's invariants of a table in play: each broken one is reported, a whole table is
// not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "table/table_checks.h"
#include "table_fixture.h"

namespace phom {
namespace {

using ::testing::HasSubstr;

// Breaks a dealt table by hand, one invariant at a time, and reads what TableChecks makes of it
// through violations() and problems(). StartDeal opens a deal for the checks, AfterFrame looks at
// the table as it stands, and OnEndGame followed by EndDeal closes the deal and settles its
// ledger. No frames run between those calls, so the only changes are the ones a test makes itself.
class TableChecksTest : public testing::TableTest {
 protected:
  // Dealt and at the host's first discard step, with nothing running any more.
  void Dealt() {
    DealAndOpen(1);
    controller().StopAllRoutines();
  }
};

TEST_F(TableChecksTest, AWholeTableHasNoProblem) {
  Dealt();
  TableChecks checks(controller());
  checks.StartDeal();
  checks.AfterFrame();
  checks.OnEndGame();
  checks.EndDeal();
  EXPECT_EQ(checks.violations(), 0);
}

TEST_F(TableChecksTest, EachBrokenInvariantIsReported) {
  struct Row {
    const char* name;
    std::function<void()> breaks;
    const char* problem;
  };
  // Overwriting the deck's last card keeps the number of places at 52 while one card has two
  // places and another none, so counting places alone would miss it; " places" matches the report
  // of either card.
  const std::vector<Row> rows = {
      {"a card in two places", [this] { Seat(2).list_out.push_back(Seat(3).list_hold.front()); },
       "in 2 places"},
      {"a card lost", [this] { model().listCardOnTable.pop_back(); }, "in 0 places"},
      {"a card in the place of another, as many places as cards",
       [this] { model().listCardOnTable.back() = Seat(3).list_hold.front(); }, " places"},
      {"an eaten card no longer held",
       [this] { Seat(2).list_eat.push_back(Seat(3).list_hold.front()); }, "no longer holds it"},
      {"a chip made from nothing", [this] { Seat(0).score += 2; }, "the chips add up to"},
      {"a seat out of range", [this] { model().index_player_ha_dau = 4; }, "is no seat"},
      {"the first discard not the host's",
       [this] {
         // The card moves from hand to discards and so stays in one place; the only breach is that
         // seat 2 discards while the host, seat 1, has not.
         CardModel* card = Seat(2).list_hold.back();
         Seat(2).list_hold.pop_back();
         Seat(2).list_out.push_back(card);
       },
       "did not open the deal"},
      {"a press of the human's that the table refuses", [this] { ui().onClickDanh(); },
       "was refused: Chưa tới lượt bạn"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Dealt();
    // New checks for each row, so that front() is this row's first problem and not one left by an
    // earlier row.
    TableChecks checks(controller());
    checks.StartDeal();
    row.breaks();
    checks.AfterFrame();
    ASSERT_GT(checks.violations(), 0);
    EXPECT_THAT(checks.problems().front(), HasSubstr(row.problem));
  }
}

TEST_F(TableChecksTest, EveryChipADealMovesHasItsLedgerLineAndEveryLineItsChips) {
  struct Row {
    const char* name;
    std::function<void()> breaks;
    const char* problem;
  };
  // Each row moves chips in balanced pairs or not at all, so the total holds and only the ledger
  // disagrees. In the last, seat 1 gains 10 against a line of 8.
  const std::vector<Row> rows = {
      {"chips moved between seats without a line",
       [this] {
         Seat(0).score += 4;
         Seat(3).score -= 4;
       },
       "seat 0's chips moved by 4 but its ledger lines say 0"},
      {"a line whose chips never moved",
       [this] {
         model().Record({.kind = DealEventKind::kPay,
                         .from = 1,
                         .to = 2,
                         .amount = 8,
                         .reason = PaymentReason::kEatLast});
       },
       "seat 1's chips moved by 0 but its ledger lines say -8"},
      {"a line for less than moved",
       [this] {
         Seat(2).score -= 10;
         Seat(1).score += 10;
         model().Record({.kind = DealEventKind::kPay,
                         .from = 2,
                         .to = 1,
                         .amount = 8,
                         .reason = PaymentReason::kWin});
       },
       "seat 1's chips moved by 10 but its ledger lines say 8"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Dealt();
    TableChecks checks(controller());
    checks.StartDeal();
    // The end is announced first, as EndDeal would otherwise also report a deal that did not end.
    checks.OnEndGame();
    row.breaks();
    checks.EndDeal();
    ASSERT_GT(checks.violations(), 0);
    EXPECT_THAT(checks.problems().front(), HasSubstr(row.problem));
  }
}

TEST_F(TableChecksTest, ADealEndsExactlyOnce) {
  Dealt();
  TableChecks checks(controller());
  checks.StartDeal();
  checks.EndDeal();
  ASSERT_EQ(checks.violations(), 1);
  EXPECT_THAT(checks.problems().back(), HasSubstr("did not end"));
  // Starting again forgets the earlier deal's end but keeps the count, so the repeated end brings
  // violations from 1 to 2.
  checks.StartDeal();
  checks.OnEndGame();
  checks.OnEndGame();
  checks.EndDeal();
  ASSERT_EQ(checks.violations(), 2);
  EXPECT_THAT(checks.problems().back(), HasSubstr("a second time"));
}

}  // namespace
}  // namespace phom
