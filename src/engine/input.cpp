#include "engine/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace phom::engine {

namespace {

Vector2 Minus(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

std::vector<Input::Press>::iterator Input::FindPress(PointerId id) {
  return std::find_if(presses_.begin(), presses_.end(),
                      [id](const Press& press) { return press.id == id; });
}

void Input::PointerDown(PointerId id, Vector2 screenPoint) {
  reported_ = true;
  // A press whose release never came (the window lost the mouse) is dropped for the new one.
  if (auto it = FindPress(id); it != presses_.end()) {
    if (dragger_ == id) dragger_.reset();
    presses_.erase(it);
  }
  presses_.push_back({id, screenPoint, screenPoint, screenPoint});
}

void Input::PointerMove(PointerId id, Vector2 screenPoint) {
  reported_ = true;
  auto it = FindPress(id);
  if (it == presses_.end()) return;
  it->at = screenPoint;
  if (it->strayed) return;
  const Vector2 moved = Minus(screenPoint, it->start);
  if (std::hypot(moved.x, moved.y) <= kTapSlopPoints * pixelsPerPoint_) return;
  it->strayed = true;
  if (!dragger_) dragger_ = id;
}

void Input::PointerUp(PointerId id, Vector2 screenPoint) {
  // The release point counts as a last move, so it can still turn the press into a drag.
  PointerMove(id, screenPoint);
  auto it = FindPress(id);
  if (it == presses_.end()) return;
  if (!it->strayed) {
    pendingTaps_.push_back(it->start);
  } else if (dragger_ == id) {
    endedDrag_ = Drag{it->start, it->at, Minus(it->at, it->delivered), true};
    dragger_.reset();
  }
  presses_.erase(it);
}

bool Input::keyDown(Key key) const {
  return std::any_of(keys_.begin(), keys_.end(),
                     [key](const KeyPress& press) { return press.key == key && !press.repeat; });
}

bool Input::HasPending() const {
  if (!reported_) return false;
  if (!pendingTaps_.empty() || backPending_ || !pendingKeys_.empty() || pendingWheel_ != 0 ||
      endedDrag_ || pendingPointer_ != pointer_) {
    return true;
  }
  return std::any_of(presses_.begin(), presses_.end(), [this](const Press& press) {
    return dragger_ == press.id && !(press.at == press.delivered);
  });
}

std::vector<Vector2> Input::BeginFrame() {
  // Given nothing, after a frame given nothing: there is nothing to hand over or to clear.
  if (!reported_ && !handedOver_) return {};
  backDown_ = std::exchange(backPending_, false);
  pointer_ = pendingPointer_;
  wheel_ = std::exchange(pendingWheel_, 0.0f);
  // Most frames are given no key and no tap: the lists are handed over only when there is
  // something to hand over or to clear.
  if (!keys_.empty() || !pendingKeys_.empty()) keys_ = std::exchange(pendingKeys_, {});
  drag_ = std::exchange(endedDrag_, std::nullopt);
  // A drag that ended is delivered before the one that goes on: that one's move waits.
  reported_ = drag_ && dragger_;
  if (!drag_ && dragger_) {
    Press& press = *FindPress(*dragger_);
    drag_ = Drag{press.start, press.at, Minus(press.at, press.delivered)};
    press.delivered = press.at;
  }
  handedOver_ = backDown_ || wheel_ != 0 || !keys_.empty() || drag_;
  if (pendingTaps_.empty()) return {};
  std::vector<Vector2> taps = std::exchange(pendingTaps_, {});
  if (!multiTouch_ && taps.size() > 1) taps.resize(1);
  return taps;
}

void TouchArea::Awake() { first_ = gameObject().GetComponent<TouchArea>() == this; }

const SpriteRenderer* TouchArea::Renderer() const {
  if (renderer_ == nullptr) renderer_ = gameObject().GetComponent<SpriteRenderer>();
  return renderer_;
}

Bounds TouchArea::bounds() const {
  const GameObject& object = gameObject();
  if (!size_) {
    const SpriteRenderer* renderer = Renderer();
    return renderer != nullptr ? renderer->bounds() : Bounds{object.position(), {}};
  }
  const Vector3 scale = object.lossyScale();
  return {object.position(), {size_->x * scale.x, size_->y * scale.y, 0}};
}

GameObject* FrontmostAt(const Scene& scene, Vector2 worldPoint) {
  GameObject* best = nullptr;
  int bestOrder = 0;
  float bestZ = 0;
  for (TouchArea* area : scene.touchAreas()) {
    if (!area->first_) continue;
    const SpriteRenderer* renderer = area->Renderer();
    const int order = renderer != nullptr ? renderer->sortingOrder() : 0;
    // One drawn behind the best so far cannot win whatever its place or state: it is not looked
    // at further.
    if ((best != nullptr && order < bestOrder) || !area->isActiveAndEnabled()) continue;
    // Most areas are their picture's box, asked for straight.
    const Bounds box = area->size_ || renderer == nullptr ? area->bounds() : renderer->bounds();
    if (!box.Contains(worldPoint)) continue;
    GameObject& object = area->gameObject();
    const float z = object.position().z;
    // In a full tie the object created last wins.
    if (best == nullptr || order > bestOrder ||
        (order == bestOrder &&
         (z < bestZ || (z == bestZ && object.creationIndex() > best->creationIndex())))) {
      best = &object;
      bestOrder = order;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace phom::engine
