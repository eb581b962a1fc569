// The order of a deal's steps as a table of known answers: every step that ends, with the
// facts that decide what follows.
#include "match/turn_flow.h"

#include <gtest/gtest.h>

namespace phom {
namespace {

using S = TurnStep;

// NextTurnStep is given just the ended step and the facts, so each row stands alone and needs no
// table or cards. Some rows set two facts to fix which one decides: a winning take by a computer
// goes to kWin with no pause, and a full row goes to kLayDown although the deck is empty. The
// empty deck counts later, when kTurnEnd leads to kDeckEnd. Other rows set a fact that must not
// matter, such as maySend once kSend has ended.
TEST(TurnFlowTest, EachEndedStepLeadsToItsNextStepWithOrWithoutAPause) {
  const struct {
    const char* name;
    TurnStep ended;
    TurnFacts facts;
    TurnMove move;
  } kCases[] = {
      {"dealt: a second, then the first turn", S::kDealing, {}, {S::kFirstTurn, true}},
      {"an instant win ends the deal at once", S::kFirstTurn, {.won = true}, {S::kWin, false}},
      {"no instant win: the host opens without a take", S::kFirstTurn, {}, {S::kTakeCheck, false}},
      {"a take is checked at once", S::kTake, {.computer = true}, {S::kTakeCheck, false}},
      {"a take that wins", S::kTakeCheck, {.won = true, .computer = true}, {S::kWin, false}},
      {"a computer thinks a second over its discard",
       S::kTakeCheck,
       {.computer = true},
       {S::kDiscard, true}},
      {"the human discards when ready", S::kTakeCheck, {}, {S::kDiscard, false}},
      {"a full row lays down", S::kDiscard, {.rowFull = true}, {S::kLayDown, false}},
      {"a full row lays down even with the deck empty",
       S::kDiscard,
       {.rowFull = true, .deckEmpty = true},
       {S::kLayDown, false}},
      {"otherwise the turn ends", S::kDiscard, {.deckEmpty = true}, {S::kTurnEnd, false}},
      {"laid and may send", S::kLayDown, {.maySend = true}, {S::kSend, false}},
      {"laid and may not send: checked", S::kLayDown, {}, {S::kLayCheck, false}},
      {"sent: checked", S::kSend, {.maySend = true}, {S::kLayCheck, false}},
      {"laying down wins", S::kLayCheck, {.won = true}, {S::kWin, false}},
      {"laying down does not win: the turn ends", S::kLayCheck, {}, {S::kTurnEnd, false}},
      {"the deck is empty: a second, then the ranking",
       S::kTurnEnd,
       {.deckEmpty = true},
       {S::kDeckEnd, true}},
      {"cards left: the next seat", S::kTurnEnd, {}, {S::kNextSeat, false}},
      {"the next seat takes after a second", S::kNextSeat, {}, {S::kTake, true}},
      {"after a win the next deal is dealt", S::kWin, {.won = true}, {S::kDealing, false}},
      {"after the deck's end too", S::kDeckEnd, {}, {S::kDealing, false}},
  };
  // The next step and the pause are checked separately and without stopping, so a wrong row
  // reports both and the rows after it still run. The pause matters by itself: kTakeCheck leads to
  // kDiscard for the human and the computer alike, and only the pause tells them apart.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const TurnMove move = NextTurnStep(c.ended, c.facts);
    EXPECT_EQ(move.next, c.move.next);
    EXPECT_EQ(move.pause, c.move.pause);
  }
}

}  // namespace
}  // namespace phom
