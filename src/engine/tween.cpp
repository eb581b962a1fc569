/*
 * Makers such as Move and Fade read the start value, capture it with the target in a closure that
 * maps eased progress to a setter call, and queue it through Add. Tick adds the frame's game time
 * to each entry from an earlier frame, calls its closure, and forgets entries that ended or whose
 * object is gone. Since closures and completion calls may queue further tweens, Tick walks by
 * index over the entries present at its start and leaves completions to the end.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/sprite.h"

namespace phom::engine {

// The same curve as 1 - (1 - t)^2: halfway through the time, t = 0.5 gives 0.75 of the way.
float Ease(float t) { return t >= 1 ? 1 : t * (2 - t); }

namespace {

float& AxisOf(Vector3& v, Axis axis) {
  return axis == Axis::kX ? v.x : axis == Axis::kY ? v.y : v.z;
}

// At t = 1 the target itself is returned, because a + (b - a) can miss b by a rounding error.
float LerpFloat(float a, float b, float t) { return t >= 1 ? b : a + (b - a) * t; }

// The turn from `from` to `to` the short way round, in (-180, 180].
float ShortTurn(float from, float to) {
  // fmod leaves a value strictly between -360 and 360, so one correction is enough: 350 to 10
  // gives -340, then 20. A half turn comes out as 180 from either side.
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  return turn;
}

}  // namespace

void Tweens::Add(GameObject& object, double seconds, std::function<void(GameObject&, float)> apply,
                 Done done) {
  entries_.push_back(
      Entry{object.ref(), seconds, 0, time_.frameCount, std::move(apply), std::move(done)});
}

void Tweens::Move(GameObject& object, Vector3 worldTarget, double seconds, Done done) {
  const Vector3 from = object.position();
  Add(
      object, seconds, [=](GameObject& o, float t) { o.SetPosition(Lerp(from, worldTarget, t)); },
      std::move(done));
}

void Tweens::MoveLocal(GameObject& object, Axis axis, float localTarget, double seconds,
                       Done done) {
  Vector3 start = object.localPosition();
  const float from = AxisOf(start, axis);
  Add(
      object, seconds,
      [=](GameObject& o, float t) {
        // The position is read afresh in each step and one axis replaced, so tweens on the other
        // axes can run alongside.
        Vector3 p = o.localPosition();
        AxisOf(p, axis) = LerpFloat(from, localTarget, t);
        o.SetLocalPosition(p);
      },
      std::move(done));
}

void Tweens::Rotate(GameObject& object, Vector3 eulerTarget, double seconds, RotateMode mode,
                    Done done) {
  const Vector3 from = object.eulerAngles();
  Vector3 to = eulerTarget;
  if (mode == RotateMode::kShortest) {
    to = {from.x + ShortTurn(from.x, eulerTarget.x), from.y + ShortTurn(from.y, eulerTarget.y),
          from.z + ShortTurn(from.z, eulerTarget.z)};
  }
  Add(
      object, seconds,
      [=](GameObject& o, float t) { o.SetEulerAngles(t >= 1 ? eulerTarget : Lerp(from, to, t)); },
      std::move(done));
}

void Tweens::Scale(GameObject& object, float uniformTarget, double seconds, Done done) {
  const Vector3 from = object.localScale();
  const Vector3 to{uniformTarget, uniformTarget, uniformTarget};
  Add(
      object, seconds, [=](GameObject& o, float t) { o.SetLocalScale(Lerp(from, to, t)); },
      std::move(done));
}

void Tweens::Fade(SpriteRenderer& sprite, float alphaTarget, double seconds, Done done) {
  const float from = sprite.color().a;
  SpriteRenderer* target = &sprite;
  Add(
      sprite.gameObject(), seconds,
      [=](GameObject&, float t) {
        // Only the alpha is replaced; a red, green or blue set by other code during the fade
        // stays.
        Color c = target->color();
        c.a = LerpFloat(from, alphaTarget, t);
        target->SetColor(c);
      },
      std::move(done));
}

void Tweens::Value(GameObject& owner, float from, float to, double seconds,
                   std::function<void(float)> set, Done done) {
  Add(
      owner, seconds, [=](GameObject&, float t) { set(LerpFloat(from, to, t)); }, std::move(done));
}

int Tweens::count() const {
  // An entry whose object is gone stays in the list until the next Tick, so it is left out here.
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const Entry& e) { return e.apply && e.target; }));
}

void Tweens::Tick() {
  const std::size_t count = entries_.size();
  std::vector<Done> finished;
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (!entry.apply || entry.madeAtFrame >= time_.frameCount) continue;
    GameObject* object = entry.target.get();
    if (object == nullptr) {
      entry.apply = nullptr;
      continue;
    }
    entry.elapsed += time_.deltaTime;
    // A tween of zero seconds ends at its first step, so the division below is not reached with a
    // zero divisor.
    const bool ends = entry.elapsed + kTimeEpsilon >= entry.seconds;
    const float t = ends ? 1.0f : static_cast<float>(entry.elapsed / entry.seconds);
    // Moved out first: the step may make new tweens, which moves the vector.
    auto apply = std::move(entry.apply);
    apply(*object, Ease(t));
    // `entry` may dangle after the call, but the index still holds: new tweens go to the back, and
    // erasing waits until the loop is over.
    Entry& same = entries_[i];
    if (ends) {
      if (same.done) finished.push_back(std::move(same.done));
    } else {
      same.apply = std::move(apply);
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.apply; });
  // Completion calls run after the step of every tween, so a chained tween made here first
  // steps in the next frame like any other.
  for (Done& done : finished) done();
}

}  // namespace phom::engine
