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
// nothing beyond the caller's `done` and the lists' growth: cards start a few every move. What
// only turns, fades, values and completions need sits in a second list of records that are
// reused, so the list every tween is in holds small plain records and closes up cheaply. A
// tween holds its object by plain pointer, not by a counted reference: the scene tells the
// tweens of each object it destroys (Forget), which is rarer by far than a tween's making and
// steps.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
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

  // Moves, local moves and scales come without a completion by the thousand: those pass no
  // closure at all.
  void Move(GameObject& object, Vector3 worldTarget, double seconds) {
    MakeMove(object, worldTarget, seconds, nullptr);
  }
  void Move(GameObject& object, Vector3 worldTarget, double seconds, Done done) {
    MakeMove(object, worldTarget, seconds, &done);
  }
  void MoveLocal(GameObject& object, Axis axis, float localTarget, double seconds) {
    MakeMoveLocal(object, axis, localTarget, seconds, nullptr);
  }
  void MoveLocal(GameObject& object, Axis axis, float localTarget, double seconds, Done done) {
    MakeMoveLocal(object, axis, localTarget, seconds, &done);
  }
  void Rotate(GameObject& object, Vector3 eulerTarget, double seconds,
              RotateMode mode = RotateMode::kShortest, Done done = {});
  void Scale(GameObject& object, float uniformTarget, double seconds) {
    MakeScale(object, uniformTarget, seconds, nullptr);
  }
  void Scale(GameObject& object, float uniformTarget, double seconds, Done done) {
    MakeScale(object, uniformTarget, seconds, &done);
  }
  // The object stands at this uniform scale with no scale of it under way, so a scale to it
  // without a completion would not be made: a caller may skip working out its duration.
  static bool AtScale(const GameObject& object, float uniform) {
    return object.liveScales_ == 0 && object.localScale_ == Vector3{uniform, uniform, uniform};
  }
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
  enum class Kind : std::uint8_t { kMove, kMoveLocal, kRotate, kScale, kFade, kValue };
  static constexpr std::uint32_t kNoExtra = ~std::uint32_t{0};
  // What only some tweens need, kept out of the record every tween has: cards make moves and
  // scales by the thousand, and the list closes up over the ended ones every frame.
  struct Extra {
    // kRotate the short way: where a finished turn lands (the target as given, not the short
    // way's end).
    Vector3 end;
    SpriteRenderer* sprite = nullptr;  // kFade
    std::function<void(float)> set;    // kValue
    Done done;
  };
  struct Entry {
    // Made in place with what every tween has: the rest is set field by field by each kind, not
    // by clearing the whole record first.
    Entry(GameObject& object, double duration, std::int64_t frame, Kind made)
        : target(&object), seconds(duration), madeAtFrame(frame), kind(made) {}
    GameObject* target;
    double seconds;
    double elapsed = 0;
    std::int64_t madeAtFrame = 0;
    Vector3 from;  // one float (x) for a single value
    Vector3 to;
    std::uint32_t extra = kNoExtra;  // index in extras_
    Kind kind = Kind::kMove;
    Axis axis = Axis::kX;
    bool live = true;  // false once ended
  };
  // Plain bytes, so closing up the list copies them without running any member's move.
  static_assert(std::is_trivially_copyable_v<Entry>);

  // `done` may be missing or empty.
  void MakeMove(GameObject& object, Vector3 worldTarget, double seconds, Done* done);
  void MakeMoveLocal(GameObject& object, Axis axis, float localTarget, double seconds, Done* done);
  void MakeScale(GameObject& object, float uniformTarget, double seconds, Done* done);
  template <Kind kind>
  Entry& Add(GameObject& object, double seconds, Done* done);
  // The entry's extra record, taken from the free ones the first time it is asked for.
  Extra& ExtraOf(Entry& entry);
  // The object's count of live tweens of this kind, where one is kept.
  static int* LiveCount(GameObject& object, Kind kind);
  // Sets the value of the tween to eased time t.
  void Step(const Entry& entry, float t);
  // The setter of a value tween, given its record, called with the value.
  void StepValue(std::uint32_t extra, float value);
  // The extra record of an ended entry is free again.
  void HandBack(std::uint32_t extra);

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<Extra> extras_;
  std::vector<std::uint32_t> freeExtras_;  // indices in extras_ that no entry holds
  std::vector<Done> finished_;             // kept between frames for its storage
};

}  // namespace phom::engine
