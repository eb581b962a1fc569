#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/affine.h"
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

// One for each kind, so the count it keeps is known where it is made.
template <Tweens::Kind kind>
Tweens::Entry& Tweens::Add(GameObject& object, double seconds, Done* done) {
  if (int* live = LiveCount(object, kind)) ++*live;
  Entry& entry = entries_.emplace_back(object, seconds, time_.frameCount, kind);
  if (done != nullptr && *done) ExtraOf(entry).done = std::move(*done);
  return entry;
}

Tweens::Extra& Tweens::ExtraOf(Entry& entry) {
  if (entry.extra == kNoExtra) {
    if (freeExtras_.empty()) {
      entry.extra = static_cast<std::uint32_t>(extras_.size());
      extras_.emplace_back();
    } else {
      entry.extra = freeExtras_.back();
      freeExtras_.pop_back();
    }
  }
  return extras_[entry.extra];
}

int* Tweens::LiveCount(GameObject& object, Kind kind) {
  switch (kind) {
    case Kind::kMove:
    case Kind::kMoveLocal:
      return &object.liveMoves_;
    case Kind::kScale:
      return &object.liveScales_;
    case Kind::kRotate:
    case Kind::kFade:
    case Kind::kValue:
      return nullptr;
  }
  return nullptr;
}

void Tweens::MakeMove(GameObject& object, Vector3 worldTarget, double seconds, Done* done) {
  // Compared where the steps would set it, in the parent's space: the same world place may come
  // back from the parent's inverse a little off the local place the object has. The start is
  // the local place through the same parent map, read once: the object's own world transform
  // is usually stale here (its row laid it out a moment ago) and the steps replace it anyway.
  const bool outdoes = (done != nullptr && *done) || object.liveMoves_ != 0;
  Vector3 from = object.localPosition_;
  if (object.parent_ == nullptr) {
    if (!outdoes && worldTarget == from) return;
  } else {
    const Affine& parent = object.parent_->worldMatrix();
    if (!outdoes && parent.ApplyInverse(worldTarget) == from) return;
    from = parent.Apply(from);
  }
  Entry& entry = Add<Kind::kMove>(object, seconds, done);
  entry.from = from;
  entry.to = worldTarget;
}

void Tweens::MakeMoveLocal(GameObject& object, Axis axis, float localTarget, double seconds,
                           Done* done) {
  Vector3 start = object.localPosition();
  Entry& entry = Add<Kind::kMoveLocal>(object, seconds, done);
  entry.axis = axis;
  entry.from.x = AxisOf(start, axis);
  entry.to.x = localTarget;
}

void Tweens::Rotate(GameObject& object, Vector3 eulerTarget, double seconds, RotateMode mode,
                    Done done) {
  // The angles add up through the parents: worked out from the parent's, as the object's own
  // world transform is usually stale here (a card dealt is moved and turned at once).
  const Vector3 from = object.parent_ == nullptr
                           ? object.localRotation_
                           : object.localRotation_ + object.parent_->eulerAngles();
  Vector3 to = eulerTarget;
  if (mode == RotateMode::kShortest) {
    to = {from.x + ShortTurn(from.x, eulerTarget.x), from.y + ShortTurn(from.y, eulerTarget.y),
          from.z + ShortTurn(from.z, eulerTarget.z)};
  }
  Entry& entry = Add<Kind::kRotate>(object, seconds, &done);
  entry.from = from;
  entry.to = to;
  // A turn straight to its target lands on `to`; a record kept anyway holds the end too.
  if (mode == RotateMode::kShortest || entry.extra != kNoExtra) ExtraOf(entry).end = eulerTarget;
}

void Tweens::MakeScale(GameObject& object, float uniformTarget, double seconds, Done* done) {
  const Vector3 from = object.localScale();
  if ((done == nullptr || !*done) && AtScale(object, uniformTarget)) return;
  Entry& entry = Add<Kind::kScale>(object, seconds, done);
  entry.from = from;
  entry.to = {uniformTarget, uniformTarget, uniformTarget};
}

void Tweens::Fade(SpriteRenderer& sprite, float alphaTarget, double seconds, Done done) {
  const float from = sprite.color().a;
  Entry& entry = Add<Kind::kFade>(sprite.gameObject(), seconds, &done);
  ExtraOf(entry).sprite = &sprite;
  entry.from.x = from;
  entry.to.x = alphaTarget;
}

void Tweens::Value(GameObject& owner, float from, float to, double seconds,
                   std::function<void(float)> set, Done done) {
  Entry& entry = Add<Kind::kValue>(owner, seconds, &done);
  entry.from.x = from;
  entry.to.x = to;
  ExtraOf(entry).set = std::move(set);
}

void Tweens::Step(const Entry& entry, float t) {
  GameObject& object = *entry.target;
  switch (entry.kind) {
    case Kind::kMove:
      object.SetPosition(Lerp(entry.from, entry.to, t));
      return;
    case Kind::kMoveLocal: {
      Vector3 p = object.localPosition();
      AxisOf(p, entry.axis) = LerpFloat(entry.from.x, entry.to.x, t);
      object.SetLocalPosition(p);
      return;
    }
    case Kind::kRotate:
      if (t < 1) {
        object.SetEulerAngles(Lerp(entry.from, entry.to, t));
      } else {
        object.SetEulerAngles(entry.extra != kNoExtra ? extras_[entry.extra].end : entry.to);
      }
      return;
    case Kind::kScale:
      object.SetLocalScale(Lerp(entry.from, entry.to, t));
      return;
    case Kind::kFade: {
      SpriteRenderer& sprite = *extras_[entry.extra].sprite;
      Color c = sprite.color();
      c.a = LerpFloat(entry.from.x, entry.to.x, t);
      sprite.SetColor(c);
      return;
    }
    case Kind::kValue:
      StepValue(entry.extra, LerpFloat(entry.from.x, entry.to.x, t));
      return;
  }
}

void Tweens::StepValue(std::uint32_t extra, float value) {
  // Moved out for the call: it may make new tweens, which moves both lists. The index stays
  // this entry's until the list closes up behind the steps.
  std::function<void(float)> set = std::move(extras_[extra].set);
  set(value);
  extras_[extra].set = std::move(set);
}

void Tweens::HandBack(std::uint32_t extra) {
  // Emptied now, not when the record is next taken: a closure may hold on to what it refers to,
  // long after its tween ended.
  Extra& record = extras_[extra];
  record.sprite = nullptr;
  record.set = nullptr;
  record.done = nullptr;
  freeExtras_.push_back(extra);
}

int Tweens::count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

void Tweens::Forget(const GameObject& object) {
  for (Entry& entry : entries_) {
    if (entry.target == &object) entry.live = false;
  }
}

bool Tweens::Tick() {
  const std::int64_t frame = time_.frameCount;
  const std::size_t count = entries_.size();
  bool stepped = false;
  finished_.clear();
  // The list stands in the order the tweens were made, so the ones made this frame, which take
  // no step yet, are all at its end. The ones that stay close up behind the steps; a copy left
  // behind is marked ended, so that a setter's own calls see each tween once.
  std::size_t kept = 0;
  std::size_t i = 0;
  for (; i < count && entries_[i].madeAtFrame < frame; ++i) {
    if (entries_[i].live) {
      Entry& entry = entries_[i];
      GameObject* object = entry.target;
      entry.elapsed += time_.deltaTime;
      const bool ends = entry.elapsed + kTimeEpsilon >= entry.seconds;
      const float t = ends ? 1.0f : static_cast<float>(entry.elapsed / entry.seconds);
      Step(entry, Ease(t));
      // A frozen step (time scale 0) changes nothing.
      stepped = stepped || time_.deltaTime > 0 || ends;
      Entry& same = entries_[i];
      if (ends) {
        same.live = false;
        if (int* live = LiveCount(*object, same.kind)) --*live;
        if (same.extra != kNoExtra && extras_[same.extra].done) {
          finished_.push_back(std::move(extras_[same.extra].done));
        }
      }
    }
    Entry& entry = entries_[i];
    if (entry.live) {
      if (kept != i) {
        entries_[kept] = entry;
        entry.live = false;
      }
      ++kept;
    } else if (entry.extra != kNoExtra) {
      HandBack(entry.extra);
    }
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept),
                 entries_.begin() + static_cast<std::ptrdiff_t>(i));
  // Completion calls run after the step of every tween, so a chained tween made here first
  // steps in the next frame like any other.
  for (Done& done : finished_) done();
  finished_.clear();
  return stepped;
}

}  // namespace phom::engine
