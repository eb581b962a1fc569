// MainThreadQueue: hands work from any thread to the main thread of one engine.
//
// Three lanes, one per tick moment: the frame lane runs at each frame (Update), the late-frame
// lane after the frame's other per-frame work (LateUpdate), the fixed-step lane at each fixed
// step (FixedUpdate). Each post takes the lane's next number. The main thread, which posts
// nearly every action (every card event is one), appends to a list of its own without a lock;
// another thread appends to the lane's pending list under the lane's lock and clears its
// "nothing pending" flag. A tick takes the main thread's list, and when the flag is clear also
// the pending list under the lock, runs the two in the order of their numbers after releasing
// it. So each lane runs its actions in the order they were posted, an action posted while a
// batch runs waits for the lane's next tick, and actions never run concurrently.
//
// Each queue owns its lanes, and each engine has at most one queue (Of): what is posted to it
// runs in that engine's frames and is destroyed with it, never in another engine's. The class
// functions post to the queue created last (`instance`), for callers that hold no queue; with
// none, or once it is disabled, their posts are dropped, as the work of a table that is gone.
//
// Threads: the post operations may be called from any thread (each leaves the engine woken:
// Engine::Wake, called once for a burst of the main thread's posts); the ticks, the creation and
// every action run on the main thread, the one that woke the queue (Awake). The flags are
// std::atomic, read without the lock and written under it, so a post is seen no later than the next
// frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/task.h"

namespace phom {

class MainThreadQueue : public engine::Component {
 public:
  // Moved, never copied, and made without allocating for the closures the table posts.
  using Action = engine::Task;
  // What an action may be bound to: it runs only while the ticket's owner still lives.
  using Ticket = std::weak_ptr<const void>;

  // The queue of the scene's engine: the enabled component on its hidden or visible
  // "MainThreadExecuter" object, kept across scene loads, created when there is none.
  static MainThreadQueue& Of(engine::Scene& scene, bool visible = false);
  // Of the engine alive now; nothing when a queue exists or no engine is playing.
  static void initMainThreadQueue(bool visible);

  // An empty action throws std::invalid_argument naming "action"; nothing is queued then.
  void PostInFrame(Action&& action);
  // Bound to a ticket, the action is dropped when its turn comes after the ticket expired.
  void PostInFrame(Action&& action, Ticket&& ticket);
  // The same, bound to a ticket of `owner`. The table's posts nearly all come this way, from the
  // main thread: inline, the action (a closure, or a task) built in its place in the lane.
  template <class F, class T>
  void PostInFrame(F&& action, const std::shared_ptr<T>& owner) {
    Lane& lane = frame_;
    if (!OnMainThread()) {
      Post(Action(std::forward<F>(action)), Ticket(owner), true, lane);
      return;
    }
    if constexpr (std::is_constructible_v<bool, const std::decay_t<F>&>) {
      if (!static_cast<bool>(action)) ThrowEmpty();
    }
    // As in Post: the frame lane's list, when it holds posts, was emptied within this frame
    // and its first post woke the engine after the frame began.
    const bool woken = !lane.own.empty();
    lane.own.emplace_back(std::forward<F>(action), Ticket(owner),
                          lane.posts.fetch_add(1, std::memory_order_relaxed), true);
    if (!woken) WakeEngine();
  }
  void PostInLateFrame(Action&& action);
  void PostInFixedStep(Action&& action);
  // Starts the routine on this component at its next frame.
  void PostRoutine(engine::Routine routine);
  // Called on the main thread: the frame lane's latest post, when it is bound to a ticket of
  // this owner, is the main thread's own, and nothing has been posted to the lane since (from any
  // thread), so that what the caller adds to it runs just as a post made now would. Nothing
  // otherwise, and nothing on another thread.
  template <class T>
  Action* LastInFrame(const std::shared_ptr<T>& owner) {
    // Asked at nearly every card event: inline, and the thread told first, as only the main
    // thread may look at its own list.
    Lane& lane = frame_;
    if (!OnMainThread() || lane.own.empty()) return nullptr;
    Entry& last = lane.own.back();
    // A post from another thread after it took the next number: the latest is not ours.
    if (last.number + 1 != lane.posts.load(std::memory_order_relaxed) || !last.bound ||
        last.ticket.owner_before(owner) || owner.owner_before(last.ticket)) {
      return nullptr;
    }
    return &last.action;
  }

  // The same, on `instance`; dropped without one.
  static void executeInFrame(Action action);
  static void executeInLateFrame(Action action);
  static void executeInFixedStep(Action action);
  static void executeRoutine(engine::Routine routine);

  // The queue created last; absent until one is created and once it is disabled.
  static inline std::atomic<MainThreadQueue*> instance{nullptr};

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  struct Entry {
    // Spelled out so that a post builds its entry in place with every standard library the game
    // is built with (the browser's does not build aggregates from parentheses), from a task or
    // straight from a closure.
    template <class F>
    Entry(F&& a, Ticket&& t, std::uint64_t n, bool b)
        : action(std::forward<F>(a)), ticket(std::move(t)), number(n), bound(b) {}

    Action action;
    Ticket ticket;
    std::uint64_t number = 0;  // the post's place in the lane's order
    bool bound = false;
  };
  struct Lane {
    explicit Lane(bool runsEachFrame) : eachFrame(runsEachFrame) {}

    std::atomic<std::uint64_t> posts{0};
    std::vector<Entry> pending;  // other threads' posts
    std::mutex lock;
    std::atomic<bool> noneToExecute{true};
    // Runs at every frame, so that its own list is empty at some point of each (see Post).
    const bool eachFrame;
    // Main thread only: its own posts, the batch that runs and, when other threads posted
    // too, the two merged.
    std::vector<Entry> own;
    std::vector<Entry> batch;
    std::vector<Entry> others;
    std::vector<Entry> merged;
  };
  // The action is moved once, into its place in the lane: a card event posts several a frame.
  void Post(Action&& action, Ticket&& ticket, bool bound, Lane& lane);
  [[noreturn]] static void ThrowEmpty();
  void WakeEngine();
  // Another thread's post, kept out of the main thread's path.
  void PostPending(Action&& action, Ticket&& ticket, bool bound, std::uint64_t number, Lane& lane);
  // A lane's tick: the batch runs when there is one, and the check is inline, as most ticks of
  // the late-frame and fixed-step lanes find nothing.
  static void Tick(Lane& lane) {
    const bool othersPosted = !lane.noneToExecute.load();
    if (!lane.own.empty() || othersPosted) Run(lane, othersPosted);
  }
  static void Run(Lane& lane, bool othersPosted);
  using LaneOf = Lane MainThreadQueue::*;
  static void PostToInstance(Action action, LaneOf lane);

  Lane frame_{true};
  Lane lateFrame_{true};
  Lane fixedStep_{false};
  // Woken by the posts, for a loop asleep between frames; set at Awake, before any post.
  engine::Engine* engine_ = nullptr;
  // The main thread, told by the address of its `threadMark_`: a thread's id costs a call, and
  // the posts and the latest-post check ask at every card event. Like an id, a mark may be
  // reused once its thread has ended; the main thread outlives its queue, so a live queue's mark
  // is its main thread's.
  static inline thread_local char threadMark_ = 0;
  const char* mainThread_ = nullptr;
  bool OnMainThread() const { return &threadMark_ == mainThread_; }
};

}  // namespace phom
