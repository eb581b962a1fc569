// Taps and the back key, as the platform reports them between frames.
//
// A tap reported now is delivered at the next frame, before the Update calls: it goes to the
// front-most object under the point that is active and has an enabled TouchArea, and every
// running component of that object gets OnTap. Front-most means the highest sortingOrder of the
// object's SpriteRenderer (0 without one), then the nearest to the camera (smaller world z), then
// the object created last. The back key is a flag that is true during exactly one frame, the one
// after the key went down.
#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/sprite.h"
#include "engine/vector.h"

namespace phom::engine {

class Camera;
class GameObject;
class Scene;

class Input {
 public:
  void Tap(Vector2 screenPoint) { pendingTaps_.push_back(screenPoint); }
  void PressBack() { backPending_ = true; }
  bool backKeyDown() const { return backDown_; }
  // With multi-touch off, only the first tap reported between two frames is delivered: a
  // second finger landing with the first does not press a second control.
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  bool multiTouchEnabled() const { return multiTouch_; }

  // Engine side: starts a frame, handing over the taps reported since the previous one.
  std::vector<Vector2> BeginFrame();

 private:
  std::vector<Vector2> pendingTaps_;
  bool backPending_ = false;
  bool backDown_ = false;
  bool multiTouch_ = true;
};

// Makes its object tappable. Without a size the area is the bounds of the object's
// SpriteRenderer; with one it is a box of that size (world units at scale 1) on the object.
class TouchArea : public Component {
 public:
  TouchArea() = default;
  explicit TouchArea(Vector2 size) : size_(size) {}

  Bounds bounds() const;

 private:
  std::optional<Vector2> size_;
};

// The object a tap at this world point goes to, or nullptr.
GameObject* FrontmostAt(const Scene& scene, Vector2 worldPoint);

}  // namespace phom::engine
