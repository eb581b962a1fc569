// Win detection over copies of a seat: whether a hand wins outright (u) at this point of the
// turn, and which melds it lays to show it.
//
// Conventions: pure functions of their arguments, so the check after a draw or eat can run on a
// worker thread over a snapshot while the main thread goes on; the table controller applies the
// outcome on the main thread. The steps follow the win rules in their order: the card just taken
// must make a meld, an empty hand wins, only the first turn and the moment after taking a card
// can win with cards in hand, then a complete win (ten or more cards in melds, none left over)
// before an ordinary one (nine or more, at most one left over).
#pragma once

#include <optional>

#include "cards/phom_model.h"
#include "cards/seat.h"

namespace phom {

// How a deal was won: complete (ù tròn), ordinary (ù thường), without partners (ù khan), or not
// at all; the int values index the winner's badge.
enum class LoaiU : int { UTRON = 0, UTHUONG = 1, UKHAN = 2, NONE = 3 };

// A dealt hand wins without partners once this many of its cards have none.
inline constexpr int kUKhanCards = 8;

// What the win check (ù) reads of a seat at this point of the turn.
struct UCheck {
  Seat seat;           // the seat's hand and eaten cards
  int laid_cards = 0;  // cards the seat has already laid this deal
  // The card the seat took last, drawn or eaten (vừa lấy: just taken).
  const CardModel* cardVuaLay = nullptr;
  bool just_took = false;   // the turn is at its draw-or-eat step (BOCHOACAN)
  bool first_turn = false;  // the deal has not started playing (START)
};

// The win check's answer: how the seat wins, if it does.
struct UOutcome {
  LoaiU kind = LoaiU::NONE;      // NONE: no win
  std::optional<PhomModel> lay;  // the winning melds to lay, when the hand still holds them
};

// Whether the seat wins outright (ù) at this point of the turn, and the melds it lays to show it.
UOutcome KiemTraU(const UCheck& check);
// KiemTraU's answer when it takes no search: every case but a hand that the card just taken may
// have completed, or a dealt hand at the first turn.
std::optional<UOutcome> KiemTraUWithoutSearch(const UCheck& check);

// The dealt hand has eight or more cards without a partner.
bool KiemTraUKhan(const CardList& list_hold);

}  // namespace phom
