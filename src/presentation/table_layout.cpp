#include "presentation/table_layout.h"

namespace phom {

namespace {

// The default table is drawn in world units on the 25.6 x 14.4 view of a 16:9 screen.
constexpr float kViewWidth = 25.6f;
constexpr float kViewHeight = 14.4f;

engine::Vector2 Anchor(float x, float y) { return {x / kViewWidth + 0.5f, y / kViewHeight + 0.5f}; }

// The human's hand draws over everything of the table but the arrows and effects; meld rows use
// draw orders up to 29 above their base.
constexpr int kHandOrder = 100;
constexpr int kDiscardOrder = 40;
constexpr int kEatenOrder = 70;
constexpr int kMeldOrder = 0;

// A seat's three meld rows, stacked downwards so each row's top shows above the next.
void Melds(std::array<RowPlacement, TableLayout::kRowsPerSeat>& seat, float x, float y,
           float scale) {
  for (int p = 0; p < 3; ++p) {
    seat[static_cast<std::size_t>(3 + p)] = {Anchor(x, y - 0.7f * static_cast<float>(p)), scale,
                                             kMeldOrder};
  }
}

}  // namespace

TableLayout DefaultTableLayout(float aspect) {
  TableLayout layout;
  if (aspect < kNarrowScreenAspect) layout.orthographicSize = kNarrowScreenOrthographicSize;
  auto& human = layout.rows[0];
  human[0] = {Anchor(0, -5.5f), 1, kHandOrder};
  human[1] = {Anchor(-2.5f, -2.4f), 0.75f, kDiscardOrder};
  // The human's eaten cards stay in the hand row; this row only parks them.
  human[2] = {Anchor(0, -5.5f), 1, kEatenOrder};
  Melds(human, 4.5f, -1.8f, 0.7f);

  auto& right = layout.rows[1];
  right[0] = {Anchor(11.3f, 0.5f), 0.7f, kHandOrder};
  right[1] = {Anchor(9.2f, 2.0f), 0.6f, kDiscardOrder};
  right[2] = {Anchor(9.2f, 0.2f), 0.6f, kEatenOrder};
  Melds(right, 9.2f, -1.5f, 0.6f);

  auto& top = layout.rows[2];
  top[0] = {Anchor(0, 5.6f), 0.7f, kHandOrder};
  top[1] = {Anchor(-4.0f, 2.9f), 0.6f, kDiscardOrder};
  top[2] = {Anchor(-8.5f, 5.2f), 0.6f, kEatenOrder};
  Melds(top, 3.8f, 3.1f, 0.6f);

  auto& left = layout.rows[3];
  left[0] = {Anchor(-11.3f, 0.5f), 0.7f, kHandOrder};
  left[1] = {Anchor(-9.2f, 2.0f), 0.6f, kDiscardOrder};
  left[2] = {Anchor(-9.2f, 0.2f), 0.6f, kEatenOrder};
  Melds(left, -9.2f, -1.5f, 0.6f);

  layout.deck = Anchor(0, 0.2f);
  layout.ranks = {Anchor(0, -3.4f), Anchor(8.6f, 3.8f), Anchor(0, 3.4f), Anchor(-8.6f, 3.8f)};
  layout.scores = {Anchor(-6.5f, -5.0f), Anchor(11.3f, 5.6f), Anchor(-4.5f, 5.6f),
                   Anchor(-11.3f, 5.6f)};
  return layout;
}

}  // namespace phom
