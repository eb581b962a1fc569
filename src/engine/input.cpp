#include "engine/input.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace phom::engine {

std::vector<Vector2> Input::BeginFrame() {
  backDown_ = std::exchange(backPending_, false);
  std::vector<Vector2> taps = std::exchange(pendingTaps_, {});
  if (!multiTouch_ && taps.size() > 1) taps.resize(1);
  return taps;
}

Bounds TouchArea::bounds() const {
  const GameObject& object = gameObject();
  if (!size_) {
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    return renderer != nullptr ? renderer->bounds() : Bounds{object.position(), {}};
  }
  const Vector3 scale = object.lossyScale();
  return {object.position(), {size_->x * scale.x, size_->y * scale.y, 0}};
}

GameObject* FrontmostAt(const Scene& scene, Vector2 worldPoint) {
  GameObject* best = nullptr;
  int bestOrder = 0;
  float bestZ = 0;
  for (GameObject* object : scene.Objects()) {
    const auto* area = object->GetComponent<TouchArea>();
    if (area == nullptr || !area->isActiveAndEnabled() || !area->bounds().Contains(worldPoint)) {
      continue;
    }
    const auto* renderer = object->GetComponent<SpriteRenderer>();
    const int order = renderer != nullptr ? renderer->sortingOrder() : 0;
    const float z = object->position().z;
    // Objects come in creation order, so ">=" / "<=" lets a later object win a full tie.
    if (best == nullptr || order > bestOrder || (order == bestOrder && z <= bestZ)) {
      best = object;
      bestOrder = order;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace phom::engine
