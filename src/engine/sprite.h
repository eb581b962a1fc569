// Sprites and what the renderer needs to draw them.
//
// A Sprite is a value: the name of its picture, its size in world units at scale 1 and its
// pivot (the point of the picture that sits on the object's position, (0.5, 0.5) the centre).
// Two sprites are the same when all of that is equal; the picture itself is the image of that
// name in Engine::images (image.h). A SpriteRenderer draws one sprite, tinted
// by its colour and, with a highlight, lightened (image.h's Lightened); a higher sortingOrder
// draws in front.
#pragma once

#include <optional>
#include <string>

#include "engine/affine.h"
#include "engine/component.h"
#include "engine/vector.h"

namespace phom::engine {

struct Sprite {
  std::string name;
  Vector2 size;
  Vector2 pivot{0.5f, 0.5f};

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// An axis-aligned box in world units.
struct Bounds {
  Vector3 center;
  Vector3 size;

  Vector3 min() const { return center - size * 0.5f; }
  Vector3 max() const { return center + size * 0.5f; }
  // A box without width or height (an object with no picture yet) holds no point: with the
  // edges inclusive it would take a tap at its very centre from whatever lies under it.
  bool Contains(Vector2 point) const {
    if (size.x <= 0 || size.y <= 0) return false;
    const Vector3 low = min(), high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
  }
};

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}

  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // How far the picture's colours are taken towards white before the tint, 0 to 1.
  float highlight() const { return highlight_; }
  void SetHighlight(float amount) { highlight_ = amount; }

  // The world box around the sprite as placed, rotated and scaled by its object (zero size at
  // the object's position when there is no sprite).
  Bounds bounds() const;

 private:
  // Everything the box is worked out from. Taps measure every touch area, and most of them have
  // not moved since the last tap: the box is kept with what it came from and worked out again
  // only when a bit of that differs.
  struct BoundsSource {
    Affine world;
    Vector2 size;
    Vector2 pivot;
  };

  std::optional<Sprite> sprite_;
  mutable std::optional<BoundsSource> boundsFrom_;
  mutable Bounds bounds_;
  Color color_ = kWhite;
  int sortingOrder_ = 0;
  float highlight_ = 0;
};

}  // namespace phom::engine
