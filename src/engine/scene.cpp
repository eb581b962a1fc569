/*
 * Keeps the objects of a scene alive and calls their components phase by phase. The scene holds
 * the objects through objects_, while the roots and the component lists are plain pointers, so a
 * destroyed object is only marked at first and is let go in DestroyAndFree, after those lists have
 * dropped its components. A component enters through Register and waits in unstarted_ until
 * StartWaiting starts it and puts it in the phase lists. RunPhase takes out those that no longer
 * run, and ListRunning puts them back when they can run again.
 */
#include "engine/scene.h"

#include <algorithm>
#include <limits>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/text_label.h"

namespace phom::engine {

Scene::~Scene() { DestroyRoots(false); }

GameObject& Scene::Create(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  object->creationIndex_ = ++created_;
  objects_.push_back(object);
  roots_.push_back(object.get());
  if (parent != nullptr) object->SetParent(parent, false);
  return *object;
}

GameObject& Scene::Instantiate(const Template& from, Vector3 position, Vector3 eulerAngles,
                               GameObject* parent) {
  GameObject& object = Create(from.name, parent);
  object.SetPosition(position);
  object.SetEulerAngles(eulerAngles);
  // A template without a build function gives a bare object.
  if (from.build) from.build(object);
  return object;
}

void Scene::Destroy(GameObject& object) {
  // Makes a repeated call harmless, such as one from an OnDestroy within the same tree.
  if (object.destroyed()) return;
  DestroyTree(object);
  object.Detach();
  garbage_ = true;
}

void Scene::Destroy(GameObject& object, double seconds) {
  if (object.destroyed()) return;
  // Held by reference object, not by pointer, because the target may be destroyed and freed before
  // its time. At game time 20 a delay of 3 seconds is stored as 23.
  pendingDestroys_.push_back({object.ref(), engine_.time().gameTime + seconds});
}

void Scene::DestroyTree(GameObject& object) {
  // Collected before anything is marked: these are the components that were running until now, and
  // only they get OnDisable.
  std::vector<Component*> live = LiveUnder(object);
  // Marked first, so that OnDisable and OnDestroy see the whole tree as gone.
  std::vector<GameObject*> tree{&object};
  // Walked by index because the loop appends to the vector it reads; parents come before their
  // children.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    tree[i]->destroyed_ = true;
    for (GameObject* child : tree[i]->children_) tree.push_back(child);
  }
  object.MarkActivityChanged();
  for (Component* component : live) component->OnDisable();
  Recycle(std::move(live));
  for (GameObject* member : tree) {
    engine_.tweens().Forget(*member);
    for (const auto& component : member->components_) {
      component->destroyed_ = true;
      component->OnDestroy();
      // After OnDestroy, so that routines the component starts there are ended too.
      engine_.routines().StopAll(component.get());
      engine_.delayedCalls().Cancel(component.get());
    }
  }
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  if (object.destroyed()) return;
  // DestroyRoots looks at the mark on roots only; under a parent the object would be destroyed
  // along with it.
  object.SetParent(nullptr);
  object.keepOnLoad_ = true;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (!object->hidden_ && object->name_ == name && object->activeInHierarchy()) {
      return object.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (GameObject* root : roots_) {
    if (!root->hidden_) roots.push_back(root);
  }
  return roots;
}

std::vector<GameObject*> Scene::Objects() const {
  // Sized once and cut back: a scene is looked through for a service now and then, and most of
  // its objects are live.
  std::vector<GameObject*> live(objects_.size());
  // Each object is written at end, but end moves on only past a live one, so the next object
  // overwrites a destroyed one. Live a, destroyed b and live c leave a and c, and the third slot
  // is cut off.
  auto end = live.begin();
  for (const auto& object : objects_) {
    *end = object.get();
    end += object->destroyed_ ? 0 : 1;
  }
  live.erase(end, live.end());
  return live;
}

int Scene::objectCount() const {
  return static_cast<int>(std::count_if(objects_.begin(), objects_.end(),
                                        [](const auto& o) { return !o->destroyed_; }));
}

bool Scene::HasStartsDue() const {
  // Nothing has been activated since the last look, so no waiting component can have become able
  // to start.
  if (startsLookedAt_ == activations_) return false;
  return std::any_of(unstarted_.begin(), unstarted_.end(),
                     [](const Component* c) { return !c->started_ && c->isActiveAndEnabled(); });
}

double Scene::SecondsToNextDestroy() const {
  double next = std::numeric_limits<double>::infinity();
  for (const PendingDestroy& p : pendingDestroys_) {
    if (p.object) next = std::min(next, p.at - engine_.time().gameTime);
  }
  return next;
}

void Scene::RemoveRoot(GameObject& object) {
  // Searched from the end: a card passes through the roots on its way between rows, and leaves
  // them soon after it came.
  auto it = std::find(roots_.rbegin(), roots_.rend(), &object);
  // The base of a reverse iterator is one past the element it refers to, so it is advanced once to
  // erase the element itself.
  if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

std::vector<GameObject*>& Scene::Siblings(GameObject& object) {
  return object.parent_ != nullptr ? object.parent_->children_ : roots_;
}

void Scene::CollectLive(GameObject& object, std::vector<Component*>& out) const {
  // An inactive object cuts off its whole subtree, whatever the components below have enabled.
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components_) {
    if (component->enabled_) out.push_back(component.get());
  }
  for (GameObject* child : object.children_) CollectLive(*child, out);
}

std::vector<Component*> Scene::LiveUnder(GameObject& object) {
  std::vector<Component*> live;
  if (!spareLists_.empty()) {
    live = std::move(spareLists_.back());
    spareLists_.pop_back();
  }
  CollectLive(object, live);
  return live;
}

void Scene::Recycle(std::vector<Component*> list) {
  if (list.capacity() == 0) return;
  list.clear();
  spareLists_.push_back(std::move(list));
}

std::array<std::vector<Component*>*, 4> Scene::ComponentLists() {
  return {&unstarted_, &fixedUpdaters_, &updaters_, &lateUpdaters_};
}

void Scene::Register(Component& component) {
  NoteActivation();
  // The rising number is the sort key of the phase lists; the binary searches in AddToPhases and
  // Unlist depend on it.
  component.order_ = ++registered_;
  unstarted_.push_back(&component);
  // This is the type of the complete object, so the component must be fully constructed before it
  // is registered.
  const std::type_info* type = &typeid(component);
  auto known = kinds_.find(type);
  if (known == kinds_.end()) known = kinds_.emplace(type, KindsOf(component)).first;
  const Kinds kinds = known->second;
  // The static casts here and below rest on the dynamic_cast results that KindsOf gave for this
  // same type.
  if (kinds.touchArea) touchAreas_.push_back(static_cast<TouchArea*>(&component));
  if (kinds.sprite) {
    drawables_.push_back({static_cast<const SpriteRenderer*>(&component), nullptr});
  } else if (kinds.label) {
    drawables_.push_back({nullptr, static_cast<const TextLabel*>(&component)});
  }
}

Scene::Kinds Scene::KindsOf(const Component& component) {
  return {dynamic_cast<const TouchArea*>(&component) != nullptr,
          dynamic_cast<const SpriteRenderer*>(&component) != nullptr,
          dynamic_cast<const TextLabel*>(&component) != nullptr};
}

// A component joins the phase lists when it starts and leaves them at the end of a phase in
// which it was found not running; it comes back when it may run again (ListRunning). A phase
// walks its list by index and to its end, which grows only by such a return: one placed before
// the cursor has its turn in the next frame, as it would have had in a list of every component.
template <bool Component::*skips, class Call>
void Scene::RunPhase(std::vector<Component*>& components, Call call) {
  // Published so that AddToPhases can correct the cursor and the end when a call brings a
  // component back into this list.
  phaseList_ = &components;
  phaseEnd_ = components.size();
  bool leaving = false;
  for (phaseCursor_ = 0; phaseCursor_ < phaseEnd_; ++phaseCursor_) {
    Component* component = components[phaseCursor_];
    if (component->isActiveAndEnabled()) {
      call(*component);
    } else {
      leaving = true;
    }
    // Read after the call, since the call itself may be what sets the flag.
    leaving = leaving || component->*skips;
  }
  phaseList_ = nullptr;
  if (!leaving) return;
  // Removal waits until the walk is over, so the cursor stays right. A component that skips this
  // moment leaves this list only and stays listed for the others; one that is not running leaves
  // them all and is marked unlisted.
  std::erase_if(components, [&](Component* c) {
    if (c->*skips) return true;
    if (c->isActiveAndEnabled()) return false;
    Unlist(*c, components);
    return true;
  });
}

bool Scene::ByOrder(const Component* a, const Component* b) { return a->order_ < b->order_; }

void Scene::AddToPhases(Component& component) {
  component.listed_ = true;
  auto add = [&](std::vector<Component*>& list, bool skips) {
    if (skips) return;
    const auto at = std::upper_bound(list.begin(), list.end(), &component, ByOrder);
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &component);
    if (&list != phaseList_) return;
    ++phaseEnd_;
    // With the cursor at 3, an insertion at index 1 shifts the current component to 4, and the
    // cursor follows so that it is not called twice. An insertion at 5 leaves the cursor alone and
    // is reached in this same phase.
    if (index <= phaseCursor_) ++phaseCursor_;
  };
  add(fixedUpdaters_, component.skipsFixedUpdate_);
  add(updaters_, component.skipsUpdate_);
  add(lateUpdaters_, component.skipsLateUpdate_);
}

void Scene::Unlist(Component& component, const std::vector<Component*>& walked) {
  component.listed_ = false;
  for (std::vector<Component*>* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) {
    // The walked list is in the middle of an erase_if, which removes the component itself; erasing
    // here would upset it.
    if (list == &walked) continue;
    const auto at = std::lower_bound(list->begin(), list->end(), &component, ByOrder);
    // The search gives only the place where it would be: a component that skips a moment may not
    // be in that list.
    if (at != list->end() && *at == &component) list->erase(at);
  }
}

void Scene::ListRunning(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components_) {
    // The listed_ check keeps a component from entering the lists twice.
    if (component->started_ && !component->listed_ && component->isActiveAndEnabled()) {
      AddToPhases(*component);
    }
  }
  for (GameObject* child : object.children_) ListRunning(*child);
}

bool Scene::StartWaiting() {
  // Taken before the starts: one that adds or enables a component has it looked at next frame.
  startsLookedAt_ = activations_;
  // A Start that adds components appends them beyond this count, and nothing is erased until the
  // loop is done.
  const std::size_t count = unstarted_.size();
  bool started = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = unstarted_[i];
    if (component->started_ || !component->isActiveAndEnabled()) continue;
    // Marked and listed before Start runs, so that if Start disables and enables the component
    // again, it is not listed a second time.
    component->started_ = true;
    started = true;
    AddToPhases(*component);
    component->Start();
  }
  if (started) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
  return started;
}

void Scene::RunFixedUpdates() {
  RunPhase<&Component::skipsFixedUpdate_>(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
}

void Scene::DeliverTap(GameObject& object) {
  // A copy, because OnTap may add components to the object and move its list. The pointers outlive
  // a destruction during the tap, as memory is freed only at the frame end, and the check before
  // each call skips those destroyed by an earlier one.
  std::vector<Component*> targets;
  for (const auto& component : object.components_) targets.push_back(component.get());
  for (Component* component : targets) {
    if (!component->destroyed_ && component->isActiveAndEnabled()) component->OnTap();
  }
}

void Scene::RunUpdates() {
  RunPhase<&Component::skipsUpdate_>(updaters_, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdates() {
  RunPhase<&Component::skipsLateUpdate_>(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

bool Scene::DestroyAndFree(double gameTime) {
  if (!pendingDestroys_.empty()) {
    // Gathered first and destroyed afterwards: OnDestroy may ask for further delayed destroys,
    // which would change pendingDestroys_ while erase_if walks it.
    std::vector<PendingDestroy> due;
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
      if (!p.object) return true;
      if (gameTime + kTimeEpsilon < p.at) return false;
      due.push_back(p);
      return true;
    });
    for (const PendingDestroy& p : due) {
      // Looked up again, since destroying an earlier object in the list may have taken this one
      // with it.
      if (GameObject* object = p.object.get()) Destroy(*object);
    }
  }
  if (!garbage_) return false;
  garbage_ = false;
  // The pointer lists are cleared before objects_ lets go of the objects, because these checks
  // still read the components.
  for (std::vector<Component*>* list : ComponentLists()) {
    std::erase_if(*list, [](const Component* c) { return c->destroyed(); });
  }
  std::erase_if(touchAreas_, [](const TouchArea* a) { return a->destroyed(); });
  std::erase_if(drawables_, [](const DrawItem& d) {
    // Register sets exactly one of the two pointers, so without a sprite there is a label.
    return d.sprite != nullptr ? d.sprite->destroyed() : d.label->destroyed();
  });
  std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
  return true;
}

void Scene::DestroyRoots(bool keepMarked) {
  // Copied because destroying a root changes roots_. A root already destroyed by another's
  // OnDestroy is still in memory here, and Destroy returns at once for it.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* root : roots) {
    if (!(keepMarked && root->keepOnLoad_)) Destroy(*root);
  }
  // At a game time of -1, a delayed destroy set for 5.0 is not due and keeps waiting; entries
  // whose object is gone are dropped, and the destroyed objects are let go now.
  EndFrame(-1);
}

}  // namespace phom::engine
