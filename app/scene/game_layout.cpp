#include "scene/game_layout.h"

namespace phom::scene {

// The table's rows and places are those of the default layout, but for the chip changes: each
// rises next to its seat's name plate, clear of the score board in the top-right corner and of
// the in-game buttons in the top-left one; and the side seats' badges, which keep clear of their
// name plates (wide enough to count the cards) on narrower screens too.
TableLayout GameLayout() {
  TableLayout layout = DefaultTableLayout();
  layout.scores = {Fraction(-6.6f, -5.45f), Fraction(11.3f, 3.2f), Fraction(-6.1f, 6.6f),
                   Fraction(-11.3f, 3.2f)};
  layout.ranks[1] = Fraction(8.0f, 3.8f);
  layout.ranks[3] = Fraction(-8.0f, 3.8f);
  return layout;
}

}  // namespace phom::scene
