// The decisions of a deal and which of them the rules allow at each step.
//
// Conventions: a move is a small value that names everything it does, so a search can keep, copy
// and compare moves. The current seat makes every move; the consequences that need no decision
// (payments, moved discards, win checks, the end) follow in search/apply.h. A step always allows
// at least one move until the deal is over.
#pragma once

#include <cstdint>
#include <vector>

#include "search/deal_state.h"

namespace phom::search {

enum class MoveKind : std::uint8_t {
  kDraw,     // take the deck's top
  kEat,      // take the previous seat's last discard (ăn)
  kDiscard,  // discard `card` (đánh)
  kLay,      // lay the melds of `lay` (hạ); none: lay nothing
  kSend,     // send `card` onto meld `meld` of seat `to` (gửi)
  kEndSend,  // end the send step
};

struct Move {
  MoveKind kind = MoveKind::kDraw;
  Card card = kNoCard;    // discard, send
  std::int8_t to = -1;    // send: the seat whose meld takes the card
  std::int8_t meld = -1;  // send: which of that seat's melds, counted in the order laid
  Arrangement lay{};      // lay

  static Move Draw() { return {MoveKind::kDraw}; }
  static Move Eat() { return {MoveKind::kEat}; }
  static Move Discard(Card card) { return {MoveKind::kDiscard, card}; }
  static Move Lay(const Arrangement& melds) { return {.kind = MoveKind::kLay, .lay = melds}; }
  static Move Send(Card card, int to, int meld) {
    return {MoveKind::kSend, card, static_cast<std::int8_t>(to), static_cast<std::int8_t>(meld)};
  }
  static Move EndSend() { return {MoveKind::kEndSend}; }

  bool operator==(const Move&) const = default;
};

using MoveList = std::vector<Move>;

// The moves the rules allow now, into `out` (cleared first; its capacity is reused):
//   - take: draw; eat when the eating rule allows it (the discard makes a meld that every card
//     the seat has eaten can still lie in, each in a meld of its own);
//   - discard: each card of the hand that the discard rule allows, in hand order; every card
//     when it allows none (a seat that has laid down can eat again, and then hold nothing but
//     the eaten card's meld: the table's computer seats then throw any card of the hand);
//   - lay down: each arrangement of the meld search that holds every eaten card in a meld of its
//     own, in the search's order; laying nothing when the seat holds no eaten card (or, as the
//     table's computer seats do, when no arrangement holds them);
//   - send: each card of the hand onto each laid meld it extends, then ending the step;
//   - over: none.
void LegalMoves(const DealState& state, MoveList& out);

// Whether `move` is one of LegalMoves. A lay is the same choice in any order of its melds: the
// order only says which meld a later send tries first.
bool IsLegal(const DealState& state, const Move& move);

}  // namespace phom::search
