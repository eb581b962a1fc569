/*
 * Works out a sprite's world box from its object's matrix, size and pivot, reusing the last box
 * while those keep the same bits, so no setter has to clear it.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/game_object.h"

namespace phom::engine {

namespace {

// Bit for bit, not as numbers: equal bits give the same box, where +0 and -0 (or two NaNs) might
// not.
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Bounds SpriteRenderer::bounds() const {
  const GameObject& object = gameObject();
  if (!sprite_) return {object.position(), {}};
  const Affine& world = object.worldMatrix();
  const Vector2 size = sprite_->size, pivot = sprite_->pivot;
  if (boundsFrom_ && SameBits(boundsFrom_->world, world) && SameBits(boundsFrom_->size, size) &&
      SameBits(boundsFrom_->pivot, pivot)) {
    return bounds_;
  }
  boundsFrom_ = BoundsSource{world, size, pivot};
  // A 2 by 4 sprite with pivot (0.5, 0) spans x -1 to 1 and y 0 to 4 before the matrix is applied.
  const float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  const float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  const Vector3 corners[] = {world.Apply({left, bottom, 0}), world.Apply({right, bottom, 0}),
                             world.Apply({left, top, 0}), world.Apply({right, top, 0})};
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared; z
  // stays the first corner's, which leaves the box flat.
  Vector3 low = corners[0], high = corners[0];
  for (const Vector3& c : corners) {
    low = {std::min(low.x, c.x), std::min(low.y, c.y), low.z};
    high = {std::max(high.x, c.x), std::max(high.y, c.y), high.z};
  }
  bounds_ = {(low + high) * 0.5f, {high.x - low.x, high.y - low.y, 0}};
  return bounds_;
}

}  // namespace phom::engine
