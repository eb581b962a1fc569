// Where things sit on the game's table: the rows of the four seats, the deck, the rank and
// chip-change places (a TableLayout), and the places of the UI around them, designed in world
// units on the 25.6 x 14.4 view of a 16:9 screen, origin in the middle.
//
// Conventions: the human (seat 0) at the bottom, then in turn order seat 1 on the right, seat 2
// at the top, seat 3 on the left. A design point becomes a fraction of the screen with
// Fraction, so every anchored thing keeps its place relative to the screen on other shapes.
#pragma once

#include "engine/vector.h"
#include "presentation/table_layout.h"

namespace phom::scene {

inline constexpr float kViewWidth = 25.6f;
inline constexpr float kViewHeight = 14.4f;

inline engine::Vector2 Fraction(float x, float y) {
  return {x / kViewWidth + 0.5f, y / kViewHeight + 0.5f};
}

TableLayout GameLayout();

// Design points of the UI.
struct UiPlaces {
  // The human's controls: the main one (draw, discard, lay down, send), the one above it (eat,
  // skip sending), sort, and the replay control in the middle of the table.
  engine::Vector2 mainAction{8.9f, -6.25f};
  engine::Vector2 secondAction{8.9f, -5.05f};
  engine::Vector2 sort{-8.9f, -6.25f};
  engine::Vector2 replay{0, -1.7f};
  // The score board's middle and size, and each seat's name plate.
  engine::Vector2 scoreBoard{10.55f, 5.75f};
  engine::Vector2 scoreBoardSize{4.3f, 2.55f};
  engine::Vector2 namePlates[4] = {{-6.6f, -6.45f}, {11.3f, 4.1f}, {-3.6f, 6.6f}, {-11.3f, 4.1f}};
};

inline constexpr UiPlaces kPlaces{};

}  // namespace phom::scene
