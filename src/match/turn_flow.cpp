#include "match/turn_flow.h"

namespace phom {

TurnMove NextTurnStep(TurnStep ended, const TurnFacts& facts) {
  switch (ended) {
    case TurnStep::kDealing:
      return {TurnStep::kFirstTurn, true};
    case TurnStep::kFirstTurn:
      // Without an instant win the host opens: it holds ten cards and takes none, so it goes
      // through the check after a take at once.
      return facts.won ? TurnMove{TurnStep::kWin, false} : TurnMove{TurnStep::kTakeCheck, false};
    case TurnStep::kTake:
      return {TurnStep::kTakeCheck, false};
    case TurnStep::kTakeCheck:
    case TurnStep::kLayCheck:
      if (facts.won) return {TurnStep::kWin, false};
      return ended == TurnStep::kTakeCheck ? TurnMove{TurnStep::kDiscard, facts.computer}
                                           : TurnMove{TurnStep::kTurnEnd, false};
    case TurnStep::kDiscard:
      // A seat lays down when four cards lie in its row, which a transfer can bring about
      // without its own fourth discard.
      return facts.rowFull ? TurnMove{TurnStep::kLayDown, false}
                           : TurnMove{TurnStep::kTurnEnd, false};
    case TurnStep::kLayDown:
      return facts.maySend ? TurnMove{TurnStep::kSend, false}
                           : TurnMove{TurnStep::kLayCheck, false};
    case TurnStep::kSend:
      return {TurnStep::kLayCheck, false};
    case TurnStep::kTurnEnd:
      return facts.deckEmpty ? TurnMove{TurnStep::kDeckEnd, true}
                             : TurnMove{TurnStep::kNextSeat, false};
    case TurnStep::kNextSeat:
      return {TurnStep::kTake, true};
    case TurnStep::kWin:
    case TurnStep::kDeckEnd:
      break;
  }
  // The deal is over: nothing follows until the next one is dealt.
  return {TurnStep::kDealing, false};
}

}  // namespace phom
