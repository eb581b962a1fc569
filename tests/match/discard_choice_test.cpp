#include "match/discard_choice.h"

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace phom {
namespace {

using testing::MatchTest;

TEST_F(MatchTest, LegalListIsTheHandWithoutItsBestArrangement) {
  struct Row {
    const char* hold;
    const char* eat;
    const char* legal;
  };
  const Row rows[] = {
      {"2S 5D 9H KC", "", "2S 5D 9H KC"},  // no meld: every card is a candidate
      {"3S 4S 5S 9H KD", "", "9H KD"},
      // 7H fits the run and the sevens; the sevens lay more points, so the run's cards are free.
      {"5H 6H 7H 7S 7D 9C", "7H", "5H 6H 9C"},
      {"3S 4S 5S 7H 7D 7C", "7D", ""},  // the arrangement covers the hand
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hold);
    model->Clear();
    model->currentTurn = 2;
    SetSeat(2, row.hold, row.eat);
    const DiscardChoice choice = ChooseDiscard(model->Snapshot(), nullptr);
    EXPECT_EQ(CardCodes(choice.list_hop_le), row.legal);
    EXPECT_EQ(choice.card, nullptr);
  }
}

}  // namespace
}  // namespace phom
