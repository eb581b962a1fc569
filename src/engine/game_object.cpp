/*
 * Carries out tree moves, activity switches and transform changes for scene objects. Changes
 * travel down: a setter writes local state, and a mark spreads through children_ until it meets
 * objects already stale. Reads travel up: a refresh consults the parent where it needs to, stores
 * its own answer and clears its flag. SetActive, SetParent and Attach also tell the scene what may
 * now run.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/component.h"
#include "engine/scene.h"

namespace phom::engine {

GameObject* ObjectRef::get() const {
  std::shared_ptr<GameObject> object = object_.lock();
  return object && !object->destroyed() ? object.get() : nullptr;
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// An object switched off or destroyed answers false without asking its parent, so it may be fresh
// under a stale one. That stays right, as no change above can make it active.
bool GameObject::RefreshActivity() const {
  activeInHierarchy_ =
      active_ && !destroyed_ && (parent_ == nullptr || parent_->activeInHierarchy());
  activityStale_ = false;
  return activeInHierarchy_;
}

void GameObject::MarkActivityChanged() {
  if (activityStale_) return;
  activityStale_ = true;
  for (GameObject* child : children_) child->MarkActivityChanged();
}

void GameObject::SetActive(bool active) {
  if (active_ == active || destroyed_) return;
  std::vector<Component*> live;
  // Gathered while the flag is still set; OnDisable runs after it is cleared, so handlers see the
  // object already inactive.
  if (!active) live = scene_->LiveUnder(*this);
  active_ = active;
  MarkActivityChanged();
  if (active) {
    scene_->NoteActivation();
    scene_->ListRunning(*this);
  }
  for (Component* component : live) component->OnDisable();
  scene_->Recycle(std::move(live));
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this || destroyed_) return;
  if (parent != nullptr && parent->destroyed_) return;
  for (const GameObject* up = parent; up != nullptr; up = up->parent_) {
    if (up == this) return;  // would make a cycle
  }
  // Only a move from outside the active hierarchy can let something under the object run.
  const bool wasActive = activeInHierarchy();
  if (!wasActive) scene_->NoteActivation();
  const Affine world = keepWorld ? worldMatrix() : Affine{};
  const Vector3 worldRotation = keepWorld ? eulerAngles() : Vector3{};
  const Vector3 worldScale = keepWorld ? lossyScale() : Vector3{};
  Detach();
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  } else {
    scene_->AddRoot(*this);
  }
  MarkSubtreeMoved();
  MarkActivityChanged();
  if (!wasActive) scene_->ListRunning(*this);
  if (!keepWorld) return;
  const Vector3 worldPosition = world.Apply({});
  const Affine parentWorld = parent_ != nullptr ? parent_->worldMatrix() : Affine{};
  localPosition_ = parent_ == nullptr ? worldPosition : parentWorld.ApplyInverse(worldPosition);
  SetEulerAngles(worldRotation);
  const Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vector3{1, 1, 1};
  auto divide = [](float value, float by, float keep) { return by == 0 ? keep : value / by; };
  // Needs no mark: SetEulerAngles has just left this object stale, and the parent's lossyScale()
  // refreshes nothing below the parent. A world scale of 3 under a parent scale of 2 gives 1.5;
  // under 0 the old local scale stays.
  localScale_ = {divide(worldScale.x, parentScale.x, localScale_.x),
                 divide(worldScale.y, parentScale.y, localScale_.y),
                 divide(worldScale.z, parentScale.z, localScale_.z)};
}

void GameObject::Detach() {
  if (parent_ != nullptr) {
    // Searched from the end: rows let their cards go from the last to the first.
    std::vector<GameObject*>& siblings = parent_->children_;
    // A reverse iterator's base() is the element after it: with B leaving {A, B, C}, the found
    // base() is C and the next one's is B. The object must be in the list.
    siblings.erase(std::next(std::find(siblings.rbegin(), siblings.rend(), this)).base());
    parent_ = nullptr;
  } else {
    scene_->RemoveRoot(*this);
  }
  MarkMoved();
}

int GameObject::siblingIndex() const {
  const std::vector<GameObject*>& siblings = scene_->Siblings(const_cast<GameObject&>(*this));
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

// The index counts the siblings without this object, which is taken out before the clamp: in {A,
// B, C}, moving A to 1 gives {B, A, C}, and 9 becomes 2, the last place.
void GameObject::SetSiblingIndex(int index) {
  std::vector<GameObject*>& siblings = scene_->Siblings(*this);
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// The first two pairs are where the local x and y axes land: a 90 degree turn with scale (2, 1)
// gives (0, 2) and (-1, 0).
Affine GameObject::LocalMatrix() const {
  const float cos = rotationCos_;
  const float sin = rotationSin_;
  return {cos * localScale_.x, sin * localScale_.x, -sin * localScale_.y, cos * localScale_.y,
          localPosition_.x,    localPosition_.y,    localScale_.z,        localPosition_.z};
}

void GameObject::MarkSubtreeMoved() {
  worldStale_ = true;
  for (GameObject* child : children_) child->MarkMoved();
}

void GameObject::RefreshWorld() const {
  if (parent_ == nullptr) {
    world_ = LocalMatrix();
    worldRotation_ = localRotation_;
  } else {
    // The parent's cached fields are read directly, so it must be fresh. Clearing this flag under
    // a stale parent would also let later marks stop above this object.
    parent_->Refresh();
    world_ = parent_->world_ * LocalMatrix();
    worldRotation_ = localRotation_ + parent_->worldRotation_;
  }
  worldStale_ = false;
  scaleStale_ = true;
}

void GameObject::SetPosition(Vector3 world) {
  localPosition_ = LocalPositionOf(world);
  MarkMoved();
}

void GameObject::SetEulerAngles(Vector3 worldDegrees) {
  SetLocalEulerAngles(parent_ == nullptr ? worldDegrees : worldDegrees - parent_->eulerAngles());
}

void GameObject::SetLocalEulerAngles(Vector3 degrees) {
  // Compared before localRotation_ is overwritten; afterwards the two would match and the old sine
  // and cosine would stay.
  if (degrees.z != localRotation_.z) {
    const double radians = degrees.z * std::numbers::pi / 180.0;
    rotationCos_ = static_cast<float>(std::cos(radians));
    rotationSin_ = static_cast<float>(std::sin(radians));
  }
  localRotation_ = degrees;
  MarkMoved();
}

Vector3 GameObject::lossyScale() const {
  Refresh();
  // Asked for far less often than the place, and dearer to work out.
  if (scaleStale_) {
    worldScale_ = world_.Scale();
    scaleStale_ = false;
  }
  return worldScale_;
}

Vector3 GameObject::TransformPoint(Vector3 local) const { return worldMatrix().Apply(local); }

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
  return worldMatrix().ApplyInverse(world);
}

void GameObject::Attach(std::unique_ptr<Component> owned) {
  Component& component = *owned;
  component.gameObject_ = this;
  components_.push_back(std::move(owned));
  std::erase_if(found_, [](const auto& entry) { return entry.second == nullptr; });
  scene_->Register(component);
  // Comes last so that Awake can reach its object and find itself through GetComponent, as
  // TouchArea does.
  component.Awake();
}

}  // namespace phom::engine
