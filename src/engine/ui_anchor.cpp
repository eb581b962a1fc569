/*
 * Turns a fraction of the camera's screen into a world position plus an offset, and for a filling
 * anchor works out the scale at which the sprite covers the view.
 */
#include "engine/ui_anchor.h"

#include "engine/engine.h"

namespace phom::engine {

void ScreenAnchor::Place() {
  const Camera& camera = engine().camera();
  GameObject& object = gameObject();
  const Vector3 at =
      camera.ScreenToWorld({fraction_.x * static_cast<float>(camera.screenWidth()),
                            fraction_.y * static_cast<float>(camera.screenHeight()), 0});
  object.SetPosition({at.x + offset_.x, at.y + offset_.y, object.position().z});
  if (!fill_) return;
  const auto* renderer = object.GetComponent<SpriteRenderer>();
  if (renderer == nullptr || !renderer->sprite()) return;
  const Vector2 size = renderer->sprite()->size;
  if (size.x <= 0 || size.y <= 0) return;
  const float height = 2 * camera.orthographicSize();
  const Vector3 parent =
      object.parent() != nullptr ? object.parent()->lossyScale() : Vector3{1, 1, 1};
  // Local scale is the view's size over the sprite's and the parent's: a view 10 high, a sprite 5
  // high and a parent scale of 2 give 1.
  object.SetLocalScale({height * camera.aspect() / size.x / parent.x, height / size.y / parent.y,
                        object.localScale().z});
}

}  // namespace phom::engine
