// Where things sit on the game's table for one shape of screen: the rows of the four seats, the
// deck, the rank and chip-change places (a TableLayout), the places of the UI around them and
// the camera's size.
//
// Conventions: two designs, each drawn for one view and kept to the view's edges on screens of
// other shapes. The wide one is drawn on the 25.6 x 14.4 view of a 16:9 screen; the tall one on
// the 13.5 x 24 view of a phone held upright (9:16), the opponents at the top and the sides with
// smaller rows and the player's controls above the hand. A screen gets the design that shows
// the table largest, with a view that holds the whole design: a 16:9 screen or wider sees
// exactly 14.4 units high; a narrower one, down to about 16:15, sees 25.6 wide; narrower still,
// the tall design sees 13.5 wide, or 24 high on a squarer screen. Each point of a design belongs
// to an edge of the view (or its middle) and keeps its distance to it on a larger view, so a
// larger view only adds felt between things. World points have the origin in the middle of the
// view; the human (seat 0) sits at the bottom, then in turn order seat 1 on the right, seat 2 at
// the top, seat 3 on the left.
#pragma once

#include <array>

#include "engine/vector.h"
#include "presentation/table_layout.h"

namespace phom::scene {

enum class TableShape { kWide, kTall };

// Sizes the places are worked out with, in world units at scale 1.
inline constexpr engine::Vector2 kActionSize{2.5f, 0.9f};
inline constexpr engine::Vector2 kReplaySize{3.4f, 1.1f};
inline constexpr engine::Vector2 kScoreBoardSize{4.3f, 2.55f};
inline constexpr engine::Vector2 kLogBoxSize{5.6f, 2.35f};
// The player's plate, and an opponent's, wide enough to count its cards ("Máy 1 · 10 lá").
inline constexpr engine::Vector2 kPlayerPlateSize{1.9f, 0.62f};
inline constexpr engine::Vector2 kSeatPlateSize{2.4f, 0.62f};

// World points of the UI, the view's middle at the origin.
struct UiPlaces {
  // The human's controls: the main one (draw, discard, lay down, send), the second (eat, skip
  // sending), sort, the hint, and the replay control in the middle of the table.
  engine::Vector2 mainAction;
  engine::Vector2 secondAction;
  engine::Vector2 sort;
  engine::Vector2 hint;
  engine::Vector2 replay;
  // The score board's middle, each seat's name plate, the play-by-play box's middle and the
  // turn line's.
  engine::Vector2 scoreBoard;
  std::array<engine::Vector2, 4> namePlates;
  engine::Vector2 logBox;
  engine::Vector2 turnLine;
};

struct GameLayout {
  TableShape shape = TableShape::kWide;
  // The view's size in world units: the camera sees half of it each way from the middle.
  engine::Vector2 view;
  TableLayout table;
  UiPlaces ui;
};

// The layout for a screen of this many pixels (each at least 1).
GameLayout LayoutFor(int width, int height);
// The design a screen of this many pixels gets (the shape of LayoutFor's layout).
TableShape ShapeFor(int width, int height);

}  // namespace phom::scene
