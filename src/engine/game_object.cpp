/*
 * Keeps objects in a tree and works out where they are in the world. Each object stores its
 * position, rotation and scale relative to its parent; world values are computed on demand by
 * multiplying matrices up the parent chain, so nothing has to be refreshed when a parent moves.
 * Reparenting moves an object between sibling lists, which are a parent's children or the scene's
 * roots. Only the rotation about z enters the matrices.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/component.h"
#include "engine/scene.h"

namespace phom::engine {

// x' = a x + c y + tx, y' = b x + d y + ty, z' = sz z + tz.
struct GameObject::Affine {
  // (a, b) is where the x axis lands and (c, d) where the y axis lands; the defaults change
  // nothing.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;

  // The product applies o first and this matrix second, so a parent goes on the left of its child.
  Affine operator*(const Affine& o) const {
    return {
        a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, sz * o.sz,         sz * o.tz + tz};
  }
  Vector3 Apply(Vector3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
  }
  // A zero scale makes the plane map singular; points then keep their offset from the origin.
  Vector3 ApplyInverse(Vector3 p) const {
    const float det = a * d - b * c;
    const float x = p.x - tx, y = p.y - ty, z = p.z - tz;
    if (std::abs(det) < 1e-12f) return {x, y, z};
    return {(d * x - c * y) / det, (a * y - b * x) / det, sz == 0 ? z : z / sz};
  }
  // These are the lengths of the two transformed axes, so x and y are never negative, even for a
  // mirrored object.
  Vector3 Scale() const { return {std::hypot(a, b), std::hypot(c, d), sz}; }
};

GameObject* ObjectRef::get() const {
  std::shared_ptr<GameObject> object = object_.lock();
  // The memory may outlive the destruction, so a successful lock alone does not mean the object is
  // still in use.
  return object && !object->destroyed() ? object.get() : nullptr;
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_ || o->destroyed_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active || destroyed_) return;
  std::vector<Component*> live;
  // Gathered before the flag changes, while the components still count as running; OnDisable then
  // already sees the object as inactive.
  if (!active) scene_->CollectLive(*this, live);
  active_ = active;
  for (Component* component : live) component->OnDisable();
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this || destroyed_) return;
  if (parent != nullptr && parent->destroyed_) return;
  for (const GameObject* up = parent; up != nullptr; up = up->parent_) {
    if (up == this) return;  // would make a cycle
  }
  // Cards change rows all the time: each world matrix is worked out once here.
  const Affine world = keepWorld ? WorldMatrix() : Affine{};
  const Vector3 worldRotation = keepWorld ? eulerAngles() : Vector3{};
  Detach();
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  } else {
    scene_->AddRoot(*this);
  }
  if (!keepWorld) return;
  const Vector3 worldPosition = world.Apply({});
  const Vector3 worldScale = world.Scale();
  const Affine parentWorld = parent_ != nullptr ? parent_->WorldMatrix() : Affine{};
  localPosition_ = parent_ == nullptr ? worldPosition : parentWorld.ApplyInverse(worldPosition);
  SetEulerAngles(worldRotation);
  const Vector3 parentScale = parent_ != nullptr ? parentWorld.Scale() : Vector3{1, 1, 1};
  // World scale 2 under a parent of scale 4 becomes local 0.5; under a parent scale of zero no
  // local value would do, so the old one stays.
  auto divide = [](float value, float by, float keep) { return by == 0 ? keep : value / by; };
  localScale_ = {divide(worldScale.x, parentScale.x, localScale_.x),
                 divide(worldScale.y, parentScale.y, localScale_.y),
                 divide(worldScale.z, parentScale.z, localScale_.z)};
}

// Leaves the object in no sibling list, so the caller must put it into one straight away.
void GameObject::Detach() {
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  } else {
    scene_->RemoveRoot(*this);
  }
}

int GameObject::siblingIndex() const {
  const std::vector<GameObject*>& siblings = scene_->Siblings(const_cast<GameObject&>(*this));
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  std::vector<GameObject*>& siblings = scene_->Siblings(*this);
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // Clamped after the removal: with three siblings the list now holds two, so index 5 becomes 2,
  // the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

GameObject::Affine GameObject::LocalMatrix() const {
  const float cos = rotationCos_;
  const float sin = rotationSin_;
  // At 90 degrees and scale 2, a is 0 and b is 2, so local (1, 0) lands at (0, 2) before the
  // offset is added.
  return {cos * localScale_.x, sin * localScale_.x, -sin * localScale_.y, cos * localScale_.y,
          localPosition_.x,    localPosition_.y,    localScale_.z,        localPosition_.z};
}

GameObject::Affine GameObject::WorldMatrix() const {
  Affine m = LocalMatrix();
  for (const GameObject* up = parent_; up != nullptr; up = up->parent_) m = up->LocalMatrix() * m;
  return m;
}

Vector3 GameObject::position() const { return WorldMatrix().Apply({}); }

void GameObject::SetPosition(Vector3 world) {
  localPosition_ = parent_ == nullptr ? world : parent_->WorldMatrix().ApplyInverse(world);
}

Vector3 GameObject::eulerAngles() const {
  Vector3 sum = localRotation_;
  // Angles are added up rather than read back from the matrix, so turns beyond 360 degrees
  // survive.
  for (const GameObject* up = parent_; up != nullptr; up = up->parent_) {
    sum = sum + up->localRotation_;
  }
  return sum;
}

void GameObject::SetEulerAngles(Vector3 worldDegrees) {
  SetLocalEulerAngles(parent_ == nullptr ? worldDegrees : worldDegrees - parent_->eulerAngles());
}

void GameObject::SetLocalEulerAngles(Vector3 degrees) {
  // Sine and cosine are cached for LocalMatrix; changing localRotation_.z without this step would
  // leave them stale.
  if (degrees.z != localRotation_.z) {
    const double radians = degrees.z * std::numbers::pi / 180.0;
    rotationCos_ = static_cast<float>(std::cos(radians));
    rotationSin_ = static_cast<float>(std::sin(radians));
  }
  localRotation_ = degrees;
}

Vector3 GameObject::lossyScale() const { return WorldMatrix().Scale(); }

Vector3 GameObject::TransformPoint(Vector3 local) const { return WorldMatrix().Apply(local); }

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
  return WorldMatrix().ApplyInverse(world);
}

void GameObject::Attach(std::unique_ptr<Component> owned) {
  Component& component = *owned;
  // Set before Awake, which may already ask for the scene or the engine through the object.
  component.gameObject_ = this;
  components_.push_back(std::move(owned));
  scene_->Register(component);
  component.Awake();
}

}  // namespace phom::engine
