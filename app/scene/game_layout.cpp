#include "scene/game_layout.h"

#include <algorithm>

namespace phom::scene {

namespace {

using engine::Vector2;

// The wide design's view, 16:9, in halves.
constexpr float kWideHalfWidth = 12.8f;
constexpr float kWideHalfHeight = 7.2f;
// The tall design's view, 9:16, in halves.
constexpr float kTallHalfWidth = 6.75f;
constexpr float kTallHalfHeight = 12;

enum class Edge { kLow, kMiddle, kHigh };

// The view a layout is made for, in halves, and the ways to a point of it.
struct View {
  float hw;
  float hh;

  float Left(float d) const { return -hw + d; }
  float Right(float d) const { return hw - d; }
  float Top(float d) const { return hh - d; }
  float Bottom(float d) const { return -hh + d; }
  Vector2 Fraction(Vector2 point) const {
    return {point.x / (2 * hw) + 0.5f, point.y / (2 * hh) + 0.5f};
  }
};

// A point of the 16:9 design kept to an edge of a view at least as large (or to its middle).
Vector2 Wide(const View& view, float x, float y, Edge ex, Edge ey) {
  // As far from the kept edge as in the design: the larger view's extra half goes the other way.
  const auto keep = [](float at, float designHalf, float half, Edge edge) {
    switch (edge) {
      case Edge::kLow:
        return at - (half - designHalf);
      case Edge::kHigh:
        return at + (half - designHalf);
      case Edge::kMiddle:
        break;
    }
    return at;
  };
  return {keep(x, kWideHalfWidth, view.hw, ex), keep(y, kWideHalfHeight, view.hh, ey)};
}

class Placer {
 public:
  Placer(const View& view, GameLayout& layout) : view_(view), table_(layout.table) {}

  void Row(int seat, int row, Vector2 point, float scale) {
    RowPlacement& place =
        table_.rows[static_cast<std::size_t>(seat)][static_cast<std::size_t>(row)];
    place.anchor = view_.Fraction(point);
    place.scale = scale;
  }
  // A seat's three meld rows, stacked downwards from `top` so each row's top shows above the
  // next.
  void Melds(int seat, Vector2 top, float scale, float step) {
    for (int p = 0; p < 3; ++p) {
      Row(seat, 3 + p, {top.x, top.y - step * static_cast<float>(p)}, scale);
    }
  }
  void Deck(Vector2 point) { table_.deck = view_.Fraction(point); }
  void Rank(int seat, Vector2 point) {
    table_.ranks[static_cast<std::size_t>(seat)] = view_.Fraction(point);
  }
  void ChipChange(int seat, Vector2 point) {
    table_.scores[static_cast<std::size_t>(seat)] = view_.Fraction(point);
  }

 private:
  const View& view_;
  TableLayout& table_;
};

// The log box sits just left of the score board, its top level with the board's.
Vector2 LeftOfTheBoard(Vector2 board) {
  constexpr float kGap = 0.2f;
  return {board.x - kScoreBoardSize.x / 2 - kGap - kLogBoxSize.x / 2,
          board.y + kScoreBoardSize.y / 2 - kLogBoxSize.y / 2};
}

// Today's table of a 16:9 screen: the side seats' hands in columns at the edges with their rows
// beside them, the controls in the bottom corners, the score board in the top-right one.
void LayOutWide(const View& v, GameLayout& layout) {
  constexpr Edge L = Edge::kLow, M = Edge::kMiddle, H = Edge::kHigh;
  Placer at(v, layout);
  at.Row(0, 0, Wide(v, 0, -5.5f, M, L), 1);
  at.Row(0, 1, Wide(v, -2.5f, -2.4f, M, L), 0.75f);
  // The human's eaten cards stay in the hand row; this row only parks them.
  at.Row(0, 2, Wide(v, 0, -5.5f, M, L), 1);
  at.Melds(0, Wide(v, 4.5f, -1.8f, M, L), 0.7f, 0.7f);

  at.Row(1, 0, Wide(v, 11.3f, 0.5f, H, M), 0.7f);
  at.Row(1, 1, Wide(v, 9.2f, 2.0f, H, M), 0.6f);
  at.Row(1, 2, Wide(v, 9.2f, 0.2f, H, M), 0.6f);
  at.Melds(1, Wide(v, 9.2f, -1.5f, H, M), 0.6f, 0.7f);

  at.Row(2, 0, Wide(v, 0, 5.6f, M, H), 0.7f);
  at.Row(2, 1, Wide(v, -4.0f, 2.9f, M, H), 0.6f);
  at.Row(2, 2, Wide(v, -8.5f, 5.2f, M, H), 0.6f);
  at.Melds(2, Wide(v, 3.8f, 3.1f, M, H), 0.6f, 0.7f);

  at.Row(3, 0, Wide(v, -11.3f, 0.5f, L, M), 0.7f);
  at.Row(3, 1, Wide(v, -9.2f, 2.0f, L, M), 0.6f);
  at.Row(3, 2, Wide(v, -9.2f, 0.2f, L, M), 0.6f);
  at.Melds(3, Wide(v, -9.2f, -1.5f, L, M), 0.6f, 0.7f);

  at.Deck(Wide(v, 0, 0.2f, M, M));
  // The side seats' badges keep clear of their name plates.
  at.Rank(0, Wide(v, 0, -3.4f, M, L));
  at.Rank(1, Wide(v, 8.0f, 3.8f, H, M));
  at.Rank(2, Wide(v, 0, 3.4f, M, H));
  at.Rank(3, Wide(v, -8.0f, 3.8f, L, M));
  // Each chip change rises next to its seat's name plate, clear of the score board and of the
  // in-game buttons in the top-left corner.
  at.ChipChange(0, Wide(v, -6.6f, -5.45f, L, L));
  at.ChipChange(1, Wide(v, 11.3f, 3.2f, H, M));
  at.ChipChange(2, Wide(v, -6.1f, 6.6f, M, H));
  at.ChipChange(3, Wide(v, -11.3f, 3.2f, L, M));

  UiPlaces& ui = layout.ui;
  ui.mainAction = Wide(v, 8.9f, -6.25f, H, L);
  ui.secondAction = Wide(v, 8.9f, -5.05f, H, L);
  ui.sort = Wide(v, -8.9f, -6.25f, L, L);
  ui.hint = Wide(v, -8.9f, -5.05f, L, L);
  ui.replay = Wide(v, 0, -1.7f, M, M);
  ui.scoreBoard = Wide(v, 10.55f, 5.75f, H, H);
  ui.namePlates = {Wide(v, -6.6f, -6.45f, L, L), Wide(v, 11.3f, 4.1f, H, M),
                   Wide(v, -3.6f, 6.6f, M, H), Wide(v, -11.3f, 4.1f, L, M)};
  ui.logBox = LeftOfTheBoard(ui.scoreBoard);
  // Left of the deck: above it the guide arrow points at the pile, below it the replay control
  // shows, and right of it the top seat's third meld goes.
  ui.turnLine = Wide(v, -3.9f, 0.2f, M, M);
}

// A phone held upright: the score board and the top seat's plate share the top with the in-game
// buttons; the top seat's rows under its hand; each side seat's plate, hand and rows down its
// edge; the deck, the turn line and the play-by-play down the middle; at the bottom the player's
// rows, then the controls with the player's plate, a band for the notes of refused presses, and
// the hand.
void LayOutTall(const View& v, GameLayout& layout) {
  Placer at(v, layout);
  constexpr float kSide = 0.55f;  // the opponents' rows
  constexpr float kPile = 0.6f;   // their hands
  constexpr float kStep = 0.6f;   // their meld rows apart
  at.Row(0, 0, {0, v.Bottom(1.2f)}, 1);
  at.Row(0, 1, {-1.2f, v.Bottom(6.0f)}, 0.75f);
  at.Row(0, 2, {0, v.Bottom(1.2f)}, 1);
  at.Melds(0, {2.6f, v.Bottom(7.4f)}, 0.7f, 0.7f);

  at.Row(1, 0, {v.Right(0.75f), 3.2f}, kPile);
  at.Row(1, 1, {v.Right(1.9f), 3.2f}, kSide);
  at.Row(1, 2, {v.Right(1.9f), 1.9f}, kSide);
  at.Melds(1, {v.Right(1.9f), 0.6f}, kSide, kStep);

  at.Row(2, 0, {0, v.Top(3.45f)}, kPile);
  at.Row(2, 1, {-3.3f, v.Top(5.2f)}, kSide);
  at.Row(2, 2, {1.2f, v.Top(3.45f)}, kSide);
  at.Melds(2, {2.6f, v.Top(5.0f)}, kSide, kStep);

  at.Row(3, 0, {v.Left(0.75f), 3.2f}, kPile);
  at.Row(3, 1, {v.Left(1.9f), 3.2f}, kSide);
  at.Row(3, 2, {v.Left(1.9f), 1.9f}, kSide);
  at.Melds(3, {v.Left(1.9f), 0.6f}, kSide, kStep);

  at.Deck({0, 3.4f});
  // The badges of the deal's end: the player's where the controls were, the others' clear of
  // their rows.
  const float controls = v.Bottom(4.15f);
  at.Rank(0, {2.2f, controls});
  at.Rank(1, {v.Right(2.3f), -2.1f});
  at.Rank(2, {-0.15f, v.Top(5.3f)});
  at.Rank(3, {v.Left(2.3f), -2.1f});

  UiPlaces& ui = layout.ui;
  ui.sort = {v.Left(1.45f), controls};
  ui.hint = {v.Left(1.45f), controls + 1.1f};
  ui.mainAction = {v.Right(1.45f), controls};
  ui.secondAction = {v.Right(4.15f), controls};
  ui.replay = {0, -2.2f};
  ui.scoreBoard = {v.Right(2.25f), v.Top(1.45f)};
  // The side seats' plates stand inward of their hands' column, which fans out at the start and
  // the end of a deal.
  ui.namePlates = {Vector2{v.Left(3.85f), controls}, Vector2{v.Right(2.45f), 4.75f},
                   Vector2{0.3f, v.Top(0.78f)}, Vector2{v.Left(2.45f), 4.75f}};
  ui.logBox = {0, -2.2f};
  ui.turnLine = {0, 1.85f};

  at.ChipChange(0, {v.Left(6.3f), controls});
  at.ChipChange(1, {ui.namePlates[1].x, 5.9f});
  at.ChipChange(2, {0.3f, v.Top(1.9f)});
  at.ChipChange(3, {ui.namePlates[3].x, 5.9f});
}

float Aspect(int width, int height) {
  return static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
}

// Each design's half height on a screen of this aspect: enough to show all of its view.
float WideHalfHeight(float aspect) { return std::max(kWideHalfHeight, kWideHalfWidth / aspect); }
float TallHalfHeight(float aspect) { return std::max(kTallHalfHeight, kTallHalfWidth / aspect); }

}  // namespace

TableShape ShapeFor(int width, int height) {
  const float aspect = Aspect(width, height);
  return WideHalfHeight(aspect) <= TallHalfHeight(aspect) ? TableShape::kWide : TableShape::kTall;
}

GameLayout LayoutFor(int width, int height) {
  const float aspect = Aspect(width, height);
  GameLayout layout;
  layout.table = DefaultTableLayout(aspect);
  layout.shape = ShapeFor(width, height);
  const float hh = std::min(WideHalfHeight(aspect), TallHalfHeight(aspect));
  const View view{hh * aspect, hh};
  layout.view = {2 * view.hw, 2 * view.hh};
  layout.table.orthographicSize = hh;
  if (layout.shape == TableShape::kWide) {
    LayOutWide(view, layout);
  } else {
    LayOutTall(view, layout);
  }
  return layout;
}

}  // namespace phom::scene
