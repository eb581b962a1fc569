// Tweens: a value of an object moved from where it is now to a target over game seconds.
//
// Conventions: the start value is read when the tween is made; the first step is taken in the
// next frame, so a tween of d seconds ends at the first frame at which d game seconds have
// passed since it was made, with the value set exactly to the target and then `done` called.
// Every tween uses one easing, ease-out quadratic (fast start, soft landing). Time scale 0
// freezes tweens. A tween whose object is destroyed ends quietly: no more steps, no `done`.
// Several tweens on the same value all step; the last one made wins each frame. A move or a scale
// to where the value already is, with no `done` and no earlier tween on that value to outdo, is
// not made at all: it would change nothing (rows of cards lay out every card again when one
// changes, and most stay where they are).
//
// A tween is a plain record of what it moves (no closure of its own), so making one allocates
// nothing beyond the caller's `done` and the list's growth: cards start a few every move. It
// holds its object by plain pointer, not by a counted reference: the scene tells the tweens of
// each object it destroys (Forget), which is rarer by far than a tween's making and steps.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/vector.h"

namespace phom::engine {

class SpriteRenderer;

enum class Axis { kX, kY, kZ };

enum class RotateMode {
  kShortest,   // each angle turns the short way round to the target (at most 180 degrees)
  kBeyond360,  // angles move straight from start to target: 0 to 360 is one full turn
};

float Ease(float t);

class Tweens {
 public:
  using Done = std::function<void()>;

  explicit Tweens(const Time& time) : time_(time) {}

  void Move(GameObject& object, Vector3 worldTarget, double seconds, Done done = {});
  void MoveLocal(GameObject& object, Axis axis, float localTarget, double seconds, Done done = {});
  void Rotate(GameObject& object, Vector3 eulerTarget, double seconds,
              RotateMode mode = RotateMode::kShortest, Done done = {});
  void Scale(GameObject& object, float uniformTarget, double seconds, Done done = {});
  void Fade(SpriteRenderer& sprite, float alphaTarget, double seconds, Done done = {});
  // Any other float owned by an object (the alpha of a UI image, a counter): `set` receives
  // the eased value each step.
  void Value(GameObject& owner, float from, float to, double seconds,
             std::function<void(float)> set, Done done = {});

  int count() const;
  // Steps the tweens; says whether any moved.
  bool Tick();
  // The object is being destroyed: its tweens end quietly.
  void Forget(const GameObject& object);

 private:
  enum class Kind { kMove, kMoveLocal, kRotate, kScale, kFade, kValue };
  struct Entry {
    // Made in place with what every tween has: the rest is set field by field by each kind, not
    // by clearing the whole record first.
    Entry(GameObject& object, double duration, std::int64_t frame, Kind made, Done call)
        : target(&object),
          seconds(duration),
          madeAtFrame(frame),
          kind(made),
          done(std::move(call)) {}
    GameObject* target;
    double seconds;
    double elapsed = 0;
    std::int64_t madeAtFrame = 0;
    Kind kind = Kind::kMove;
    bool live = true;  // false once ended
    Axis axis = Axis::kX;
    Vector3 from;  // one float (x) for a single value
    Vector3 to;
    // kRotate: where a finished turn lands (the target as given, not the short way's end).
    Vector3 end;
    SpriteRenderer* sprite = nullptr;  // kFade
    std::function<void(float)> set;    // kValue
    Done done;
  };
  Entry& Add(GameObject& object, double seconds, Kind kind, Done done);
  // The object's count of live tweens of this kind, where one is kept.
  static int* LiveCount(GameObject& object, Kind kind);
  // Sets the value of the tween at this index to eased time t.
  void Step(std::size_t index, GameObject& object, float t);

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<Done> finished_;  // kept between frames for its storage
};

}  // namespace phom::engine
