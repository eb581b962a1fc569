// Where the table's objects sit on the screen: per seat and row a screen anchor, a scale and a
// base draw order; the deck, rank and chip-change anchors; the camera's size. A layout is made
// for one shape of screen: a screen that changes shape gets a layout made again for it.
//
// Conventions: anchors are fractions of the screen (0, 0 bottom-left, 1, 1 top-right); the
// scene builder turns them into the UI layer's pixel positions for the screen size it is built
// for, and screen fitting turns those into world points. Seat 0 is the human at the bottom, and
// the seats go round in turn order: 1 on the right, 2 at the top, 3 on the left.
#pragma once

#include <array>

#include "engine/vector.h"

namespace phom {

struct RowPlacement {
  engine::Vector2 anchor;
  float scale = 1;
  int drawOrder = 0;
};

struct TableLayout {
  static constexpr int kSeats = 4;
  static constexpr int kRowsPerSeat = 6;

  // rows[seat][row code]: hand, discards, eaten cards, meld rows 0 to 2.
  std::array<std::array<RowPlacement, kRowsPerSeat>, kSeats> rows;
  engine::Vector2 deck;
  std::array<engine::Vector2, kSeats> ranks;
  std::array<engine::Vector2, kSeats> scores;
  // The camera's size on the screen the layout is made for.
  float orthographicSize = 7.2f;
};

inline constexpr float kNarrowScreenAspect = 1.75f;
inline constexpr float kNarrowScreenOrthographicSize = 8;

// The table drawn on the 25.6 x 14.4 view of a 16:9 screen: on screens of aspect 1.75 and wider
// the camera has size 7.2; narrower ones get size 8, so the four seats fit across (as wide as a
// 16:10 screen's view).
TableLayout DefaultTableLayout(float aspect = 16.0f / 9);

}  // namespace phom
