// The table's other pictures: the felt, the guide arrow that points down at a card, the glow
// of a seat laying down its melds, and the sparks of the fireworks.
#pragma once

#include "engine/image.h"
#include "engine/vector.h"

namespace phom::art {

// Green baize, lighter in the middle, with a faint woven grain and the line of the table's
// playing area. Opaque.
engine::Image PaintFelt(int width, int height);
// A gold arrow pointing down, outlined in dark brown.
engine::Image PaintGuideArrow(int width, int height);
// A warm elliptical glow with rays and four-point sparkles, mostly transparent.
engine::Image PaintLayDownEffect(int width, int height);
// A round spark, white-hot in the middle and fading out in its colour.
engine::Image PaintSpark(int size, engine::Color color);

}  // namespace phom::art
