// The order in which a window backend paints the scene: every running SpriteRenderer that has
// a sprite and every running TextLabel with text, back to front.
//
// Back to front means by sortingOrder (lower first), then by world z (farther first, larger z),
// then in creation order of the objects, then in component order: the reverse of the order in
// which taps pick the front-most object (input.h), so what is drawn on top is what a tap hits.
#pragma once

#include <vector>

namespace phom::engine {

class Scene;
class SpriteRenderer;
class TextLabel;

struct DrawItem {
  // Exactly one of the two is set.
  const SpriteRenderer* sprite = nullptr;
  const TextLabel* label = nullptr;
};

std::vector<DrawItem> CollectDrawList(const Scene& scene);

}  // namespace phom::engine
