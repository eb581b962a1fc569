// The objects of the running scene and the order in which their components are called.
//
// Objects are made with Create or from a Template, destroyed at once or after game seconds,
// and found by name. A scene load (ReloadFirstScene on the Engine) destroys every root object
// not marked with DontDestroyOnLoad and runs the first scene's builder again. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/game_object.h"
#include "engine/vector.h"

namespace phom::engine {

class Component;
class Engine;
class TouchArea;

// What a template object is here: a name and a function that gives a fresh object its
// components and children. Instantiate runs it on a new object already at its place.
struct Template {
  std::string name;
  std::function<void(GameObject&)> build;
};

class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(engine) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& engine() const { return engine_; }

  GameObject& Create(std::string name, GameObject* parent = nullptr);
  GameObject& Instantiate(const Template& from, Vector3 position, Vector3 eulerAngles = {},
                          GameObject* parent = nullptr);
  // Destroys the object and its descendants now: OnDisable and OnDestroy run, their routines
  // and delayed calls end, and the object leaves its parent. Memory is freed at the frame end.
  void Destroy(GameObject& object);
  // Destroys the object after `seconds` of game time, unless it is gone by then.
  void Destroy(GameObject& object, double seconds);
  void DontDestroyOnLoad(GameObject& object);

  // The first active, non-hidden object of that name, in creation order.
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> RootObjects() const;  // without hidden objects
  std::vector<GameObject*> Objects() const;      // every live object, in creation order
  int objectCount() const;

  // What taps and the draw list look at, in the order the components were added, kept as they
  // are added so that neither searches every object: the touch areas, and the sprite renderers
  // and text labels. Destroyed ones stay until the end of their frame.
  const std::vector<TouchArea*>& touchAreas() const { return touchAreas_; }
  const std::vector<DrawItem>& drawables() const { return drawables_; }

  // For a loop that sleeps between frames: whether a running component waits for its Start,
  // and the game seconds until the nearest delayed destroy (infinity when none waits).
  bool HasStartsDue() const;
  // A component may have become able to start: one was added or enabled, an object activated,
  // or an object outside the active hierarchy moved. Until then the components that could not
  // start in the last frame still cannot, and the frames do not look through them again.
  void NoteActivation() { ++activations_; }
  double SecondsToNextDestroy() const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;

  struct PendingDestroy {
    ObjectRef object;
    double at;
  };
  // What a type of component is to taps and drawing, worked out once per type: a dynamic_cast
  // that fails walks the whole class tree, and most components are neither.
  struct Kinds {
    bool touchArea;
    bool sprite;
    bool label;
  };
  static Kinds KindsOf(const Component& component);

  void Register(Component& component);
  std::array<std::vector<Component*>*, 4> ComponentLists();
  void AddRoot(GameObject& object) { roots_.push_back(&object); }
  void RemoveRoot(GameObject& object);
  std::vector<GameObject*>& Siblings(GameObject& object);
  void DestroyTree(GameObject& object);
  void CollectLive(GameObject& object, std::vector<Component*>& out) const;
  // The running components of the object and its descendants, in a list that Recycle takes back:
  // a deactivation or destruction often stops a few, and allocating for them cost more than
  // walking to them.
  std::vector<Component*> LiveUnder(GameObject& object);
  void Recycle(std::vector<Component*> list);

  // Into each per-frame moment's list that it takes, at its place in the order the components
  // were added.
  void AddToPhases(Component& component);
  static bool ByOrder(const Component* a, const Component* b);
  // Out of the lists other than the one a phase has just walked (which it is taken out of).
  void Unlist(Component& component, const std::vector<Component*>& walked);
  // The object may have come to run, with what is under it: its started components that are
  // running and not in the lists go back in.
  void ListRunning(GameObject& object);
  template <bool Component::*skips, class Call>
  void RunPhase(std::vector<Component*>& components, Call call);

  // Frame phases, in the order Engine::Step calls them. The checks that most frames stop at are
  // here, where the frame's step sees them.
  bool RunStarts() {  // whether any started
    return startsLookedAt_ != activations_ && StartWaiting();
  }
  bool StartWaiting();
  void RunFixedUpdates();
  void DeliverTap(GameObject& object);
  void RunUpdates();
  void RunLateUpdates();
  // Says whether anything was destroyed or freed.
  bool EndFrame(double gameTime) {
    return (!pendingDestroys_.empty() || garbage_) && DestroyAndFree(gameTime);
  }
  bool DestroyAndFree(double gameTime);
  void DestroyRoots(bool keepMarked);

  Engine& engine_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  // Components in the order they were added: those not started yet, and those each per-frame
  // moment calls (every running started component until it shows that it does not override the
  // moment, and some that stopped running since the moment last came).
  std::vector<Component*> unstarted_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<TouchArea*> touchAreas_;
  std::vector<DrawItem> drawables_;
  std::vector<PendingDestroy> pendingDestroys_;
  // Empty lists with room, for LiveUnder: one each for the deactivations a deactivation causes.
  std::vector<std::vector<Component*>> spareLists_;
  // By the address of the component type's type_info: two addresses for one type only cost a
  // second entry.
  std::unordered_map<const std::type_info*, Kinds> kinds_;
  std::uint64_t created_ = 0;
  std::uint64_t registered_ = 0;
  // The list a phase walks and where it is, kept up to date as components come back into it.
  const std::vector<Component*>* phaseList_ = nullptr;
  std::size_t phaseCursor_ = 0;
  std::size_t phaseEnd_ = 0;
  bool garbage_ = false;
  std::uint64_t activations_ = 0;
  // activations_ when the components not started yet were last looked through.
  std::uint64_t startsLookedAt_ = ~std::uint64_t{0};
};

}  // namespace phom::engine
