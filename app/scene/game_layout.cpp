#include "scene/game_layout.h"

namespace phom::scene {

TableLayout GameLayout() { return DefaultTableLayout(); }

}  // namespace phom::scene
