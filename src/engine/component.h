// Behaviour attached to a GameObject. The engine calls the moments a component overrides:
//
//   Awake        inside AddComponent (the object exists; other objects may not yet)
//   Start        once, at the beginning of the first frame in which the component runs
//   FixedUpdate  at each fixed step of game time (none while the time scale is 0)
//   Update       every frame
//   LateUpdate   every frame, after every Update, delayed call, routine and tween of the frame
//   OnDisable    when the component stops running: disabled, its object deactivated or
//                destroyed
//   OnDestroy    when its object is destroyed (after OnDisable)
//   OnTap        when a tap lands on its object (see Input)
//
// A component runs while it is enabled and its object is active in the hierarchy. Its timed
// routines and delayed calls end when its object is destroyed. The per-frame moments it does not
// override are called at most once: the first call tells the scene to leave it out of that
// moment (so an override must not call the base moment).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace phom::engine {

class Engine;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Scene& scene() const { return gameObject_->scene(); }
  Engine& engine() const { return gameObject_->scene().engine(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
  }
  bool destroyed() const { return destroyed_; }

  // Timed routines run on the main thread only (start them from other threads through the
  // main-thread queue).
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  int routineCount() const;

  void Invoke(std::string name, double seconds, std::function<void()> call);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

 protected:
  virtual void Awake() {}
  virtual void Start() {}
  virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
  virtual void Update() { skipsUpdate_ = true; }
  virtual void LateUpdate() { skipsLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTap() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  // The scene's count of components when this one was added: the order of the per-frame calls.
  std::uint64_t order_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  // In the scene's per-frame lists.
  bool listed_ = false;
  bool destroyed_ = false;
  bool skipsFixedUpdate_ = false;
  bool skipsUpdate_ = false;
  bool skipsLateUpdate_ = false;
};

}  // namespace phom::engine
