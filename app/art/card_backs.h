// Card backs, the choices of the card-back setting: a white-edged card whose inner panel
// carries one of kBackDesigns patterns (red lattice, blue rings, green stripes with a
// medallion, night purple with a gold star).
#pragma once

#include "engine/image.h"

namespace phom::art {

inline constexpr int kBackDesigns = 4;

// Designs repeat when more backs are asked for than there are designs.
engine::Image PaintCardBack(int design, int width, int height);

}  // namespace phom::art
