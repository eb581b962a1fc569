/*
 * LateUpdate puts a decaying sine offset on the local x and remembers both the offset and the
 * resulting x; TakeBack uses that pair to undo it before the next one is added.
 */
#include "presentation/shake.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace phom {

void Shake::Restart() {
  restart_ = true;
  engine().WakeIn(0);
}

void Shake::Start() { Update(); }

void Shake::TakeBack() {
  engine::Vector3 local = gameObject().localPosition();
  // Exact equality shows that x is as LateUpdate left it; after a move by other code the offset is
  // dropped, not subtracted.
  if (applied_ != 0 && local.x == leftAt_) {
    local.x -= applied_;
    gameObject().SetLocalPosition(local);
  }
  applied_ = 0;
}

void Shake::Update() {
  TakeBack();
  const double now = engine().time().realTime;
  if (restart_) {
    restart_ = false;
    startedAt_ = now;
  }
  if (startedAt_ >= 0 && now - startedAt_ >= kSeconds) startedAt_ = -1;
}

void Shake::LateUpdate() {
  if (startedAt_ < 0) return;
  // Swings that die away, so the last frame of the shake is already near the resting place.
  const double t = (engine().time().realTime - startedAt_) / kSeconds;
  // At t = 1/12 the sine is 1, giving 0.1 * 11/12, about 0.092.
  applied_ =
      static_cast<float>(kAmplitude * (1 - t) * std::sin(2 * std::numbers::pi * kSwings * t));
  engine::Vector3 local = gameObject().localPosition();
  local.x += applied_;
  gameObject().SetLocalPosition(local);
  leftAt_ = local.x;
}

void ShakeObject(engine::GameObject& object) {
  if (Shake* shake = object.GetComponent<Shake>()) {
    shake->Restart();
    return;
  }
  object.AddComponent<Shake>();
}

}  // namespace phom
