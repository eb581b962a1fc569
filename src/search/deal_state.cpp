#include "search/deal_state.h"

#include <algorithm>

namespace phom::search {

int PointsOf(CardMask cards) {
  int points = 0;
  for (; cards != 0; cards &= cards - 1)
    points += NumberOf(static_cast<Card>(std::countr_zero(cards)));
  return points;
}

bool SameMelds(const Arrangement& a, const Arrangement& b) {
  if (a.count != b.count) return false;
  // Unused places hold 0 and melds are never empty, so sorting whole arrays compares the sets.
  std::array<CardMask, 3> x = a.melds;
  std::array<CardMask, 3> y = b.melds;
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  return x == y;
}

int SeatState::LaidCards() const {
  int laid = 0;
  for (int k = 0; k < meld_count; ++k) laid += CountOf(melds[k]);
  return laid;
}

}  // namespace phom::search
