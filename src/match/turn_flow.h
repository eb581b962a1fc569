// The order of a deal's steps, as one function: which step follows the one that has just ended,
// and whether the table pauses before it. The table controller follows it; so can a deal played
// without the engine.
//
// Conventions: the step that ends is named with the facts of that moment (a win found, the
// discard row full, sending allowed, the deck empty, a computer's seat); nothing here reads a
// table. A pause is the one second the table waits so that a player can follow the play; the
// human's own steps wait for the human instead.
#pragma once

namespace phom {

enum class TurnStep : int {
  kDealing,    // the cards are going out
  kFirstTurn,  // the dealt hands are checked for instant wins, from the host round the table
  kTake,       // draw or eat (BOCHOACAN)
  kTakeCheck,  // the win check after a take; the host's opening goes through it without one
  kDiscard,    // DANH
  kLayDown,    // HA: after the seat's discard row reached four cards
  kSend,       // GUI: onto melds on the table
  kLayCheck,   // the win check after laying down or sending
  kTurnEnd,    // the turn passes on, or the deck is empty
  kNextSeat,   // the next seat's turn begins at its take
  kWin,        // the deal ends with a win
  kDeckEnd,    // the deal ends with the deck run out: the seats are ranked
};

struct TurnFacts {
  bool won = false;        // the check that ended found a win
  bool rowFull = false;    // the discard row that just grew holds four cards
  bool maySend = false;    // sending is on, and the seat laid a meld and still holds cards
  bool deckEmpty = false;  // no card is left to draw
  bool computer = false;   // the seat is a computer's
};

struct TurnMove {
  TurnStep next;
  bool pause;  // one second of game time before `next` begins
};

TurnMove NextTurnStep(TurnStep ended, const TurnFacts& facts);

}  // namespace phom
