// A scene object: a name, an active flag, a place in the parent/child tree and a transform,
// plus the components that give it behaviour.
//
// Conventions: the transform is that of a 2D table seen by an orthographic camera. A local
// transform is translate * rotate-about-z * scale; world positions and scales compose through
// the parents exactly in x and y, and z positions add up (scaled by the parents' z scale). Euler
// angles compose by adding up, which is exact for turns about z, the only ones the table makes
// visible. Objects are created, destroyed and looked up through the Scene; a destroyed object
// stays readable (destroyed() is true) until the end of its frame, and an ObjectRef tells
// whether an object still exists at any later time.
//
// The world transform is kept, not worked out up the parent chain at every call: each object
// caches its world matrix, rotation and scale, and a change of its own transform or of its
// parent marks it and everything below it stale, to be worked out again when next asked for.
// Whether an object is active in the hierarchy is kept the same way: a change of its active
// flag, its parent or its destruction marks it and everything below it to be looked up again.
// GetComponent remembers what it found for each type, as components are only ever added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/affine.h"
#include "engine/vector.h"

namespace phom::engine {

class Component;
class GameObject;
class Scene;

// A non-owning reference that turns empty when its object is destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(const std::shared_ptr<GameObject>& object) : object_(object) {}
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<GameObject> object_;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Scene& scene() const { return *scene_; }
  ObjectRef ref() { return ObjectRef(shared_from_this()); }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Inactive objects and all their descendants get no frame calls and no taps. Deactivating
  // calls OnDisable on the components that were running.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activityStale_ ? RefreshActivity() : activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  // Hidden objects are left out of Find and of the scene's root listing (the queue's executor
  // object uses this). Nothing is ever saved, so hidden implies "not saved".
  bool hidden() const { return hidden_; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  bool keptOnLoad() const { return keepOnLoad_; }

  // Tree. SetParent appends the object as the last child (nullptr: the scene root) and, with
  // keepWorld, keeps its world position, rotation and scale.
  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  int siblingIndex() const;
  void SetSiblingIndex(int index);

  // Transform.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkMoved();
  }
  Vector3 position() const { return worldMatrix().Apply({}); }
  void SetPosition(Vector3 world);
  // The local position SetPosition(world) would give.
  Vector3 LocalPositionOf(Vector3 world) const {
    return parent_ == nullptr ? world : parent_->worldMatrix().ApplyInverse(world);
  }
  Vector3 localEulerAngles() const { return localRotation_; }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 eulerAngles() const {
    Refresh();
    return worldRotation_;
  }
  void SetEulerAngles(Vector3 worldDegrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkMoved();
  }
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // The local-to-world map that TransformPoint applies.
  const Affine& worldMatrix() const {
    Refresh();
    return world_;
  }

  // Components. Awake runs inside AddComponent; Start before the component's first frame.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  // The first component that is a T, or nullptr.
  template <class T>
  T* GetComponent() const {
    // One tag per type: its address keys what was found for the type.
    static constexpr char kTag = 0;
    for (const auto& [tag, found] : found_) {
      if (tag == &kTag) return static_cast<T*>(found);
    }
    T* first = nullptr;
    for (const auto& component : components_) {
      if ((first = dynamic_cast<T*>(component.get())) != nullptr) break;
    }
    found_.emplace_back(&kTag, first);
    return first;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Increases with each object the scene creates: the creation order that ties are broken by.
  std::uint64_t creationIndex() const { return creationIndex_; }

 private:
  friend class Scene;
  friend class Tweens;
  Affine LocalMatrix() const;
  // The cached world transform is up to date (the parent's first).
  void Refresh() const {
    if (worldStale_) RefreshWorld();
  }
  void RefreshWorld() const;
  // This object's transform or an ancestor's changed.
  void MarkMoved() {
    if (!worldStale_) MarkSubtreeMoved();
  }
  void MarkSubtreeMoved();
  bool RefreshActivity() const;
  // This object's active flag, parent or destruction changed, or an ancestor's.
  void MarkActivityChanged();
  void Attach(std::unique_ptr<Component> component);
  void Detach();

  Scene* scene_;
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  bool hidden_ = false;
  bool keepOnLoad_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vector3 localPosition_;
  Vector3 localRotation_;
  // Of localRotation_.z, kept with it: every world position asks for them.
  float rotationCos_ = 1;
  float rotationSin_ = 0;
  Vector3 localScale_{1, 1, 1};
  // Stale means every descendant is stale too, so marking stops at a stale object.
  mutable bool worldStale_ = true;
  mutable Affine world_;
  mutable Vector3 worldRotation_;
  mutable Vector3 worldScale_;
  mutable bool scaleStale_ = true;
  // Stale means every descendant is stale too, as with the world transform.
  mutable bool activityStale_ = true;
  mutable bool activeInHierarchy_ = false;
  std::uint64_t creationIndex_ = 0;
  // The live tweens of this object that move it and that scale it, kept by Tweens: a tween that
  // would change nothing is told from one that outdoes another without a search of the list.
  int liveMoves_ = 0;
  int liveScales_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  // (type tag, first component of that type or nullptr); a nullptr is forgotten when a
  // component is added.
  mutable std::vector<std::pair<const void*, void*>> found_;
};

}  // namespace phom::engine
