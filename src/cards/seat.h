// What the rules and the opponents read of the seats and the match.
//
// The match model's seats extend Seat; a worker thread that decides for a computer seat gets a
// TableState copy taken on the main thread, so it never reads a list that the main thread may be
// changing (for example the player pressing sort while the seat before them chooses a discard).
#pragma once

#include <array>

#include "cards/card_list.h"

namespace phom {

inline constexpr int kSeatCount = 4;

struct Seat {
  int index = 0;       // 0..3; 0 is the human
  CardList list_hold;  // the hand; eaten cards stay in it until they are laid in a meld
  CardList list_eat;   // eaten this deal and not yet laid; a subset of list_hold
  CardList list_out;   // discards, in the order they lie on the table
};

struct TableState {
  std::array<Seat, kSeatCount> seats;  // seats[i].index == i
  int currentTurn = 0;
  int index_player_ha_dau = 0;  // the first-to-lay-down seat

  const Seat& CurrentPlayer() const { return seats[currentTurn]; }
  // Turns pass 0, 1, 2, 3, 0: "next" is one higher, wrapping from 3 to 0.
  const Seat& NextPlayer(const Seat& seat) const { return seats[(seat.index + 1) % kSeatCount]; }
  const Seat& PreviousPlayer(const Seat& seat) const {
    return seats[(seat.index + kSeatCount - 1) % kSeatCount];
  }
};

}  // namespace phom
