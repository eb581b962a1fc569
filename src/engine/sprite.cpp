#include "engine/sprite.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/game_object.h"

namespace phom::engine {

Bounds SpriteRenderer::bounds() const {
  const GameObject& object = gameObject();
  if (!sprite_) return {object.position(), {}};
  const BoundsSource from{object.worldMatrix(), sprite_->size, sprite_->pivot};
  // Compared bit for bit, not as numbers: equal bits give the same box, where +0 and -0 (or two
  // NaNs) might not.
  static_assert(std::is_trivially_copyable_v<BoundsSource> &&
                sizeof(BoundsSource) == sizeof(Affine) + 4 * sizeof(float));
  if (boundsFrom_ && std::memcmp(&*boundsFrom_, &from, sizeof from) == 0) return bounds_;
  boundsFrom_ = from;
  const Vector2 size = from.size, pivot = from.pivot;
  const float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  const float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  const Affine& world = from.world;
  const Vector3 corners[] = {world.Apply({left, bottom, 0}), world.Apply({right, bottom, 0}),
                             world.Apply({left, top, 0}), world.Apply({right, top, 0})};
  Vector3 low = corners[0], high = corners[0];
  for (const Vector3& c : corners) {
    low = {std::min(low.x, c.x), std::min(low.y, c.y), low.z};
    high = {std::max(high.x, c.x), std::max(high.y, c.y), high.z};
  }
  bounds_ = {(low + high) * 0.5f, {high.x - low.x, high.y - low.y, 0}};
  return bounds_;
}

}  // namespace phom::engine
